find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(Media REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer pangocairo libpng16)
pkg_check_modules(System REQUIRED IMPORTED_TARGET sqlite3 libcurl libcrypto zlib libzip pugixml re2 libnotify)
pkg_check_modules(Svg REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(HttpServer REQUIRED IMPORTED_TARGET cpp-httplib)

# The C library needs neither -pthread nor these packages' feature macros. Without them every target compiles with
# the same options, and one precompiled header serves them all.
set_target_properties(PkgConfig::Media PkgConfig::System PkgConfig::Svg PROPERTIES INTERFACE_COMPILE_OPTIONS "")
