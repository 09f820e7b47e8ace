# shellcheck shell=bash
# What ./run and ./check share. They source it from the repository's root.

# The names in tools/packages.txt for "run" or for "check".
needed_packages() {
    local last='/^\[check\]/'
    [ "$1" = check ] && last='$'
    sed -n "1,${last}p" tools/packages.txt | grep -v '^[#[]' | xargs -n 1
}

is_debian_12() {
    # shellcheck source=/dev/null
    [ -r /etc/os-release ] && (. /etc/os-release && [ "${ID-}" = debian ] && [ "${VERSION_ID-}" = 12 ])
}

# Installs what is missing on Debian 12. Elsewhere it can only name it, and lets the build try.
install_packages() {
    local needed missing as_root=()
    mapfile -t needed < <(needed_packages "$1")
    if ! command -v dpkg-query >/dev/null; then
        [ -d build ] || echo "Plum Vista needs the equivalents of these Debian 12 packages: ${needed[*]}" >&2
        return
    fi
    mapfile -t missing < <(printf '%s\n' "${needed[@]}" | grep -vxFf <(
        dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${needed[@]}" 2>/dev/null | sed -n 's/^installed //p'))
    [ ${#missing[@]} -gt 0 ] || return 0
    if ! is_debian_12; then
        echo "These packages (by their Debian 12 names) are missing: ${missing[*]}" >&2
        return
    fi
    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "There is no sudo here. As root, run: apt-get install ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq || echo "The package lists could not be refreshed; trying the present ones." >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [options of cmake --build]
build() {
    local preset=$1
    shift
    [ "build/$preset/build.ninja" -nt CMakePresets.json ] || cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" "$@"
}
