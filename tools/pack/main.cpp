#include "pack/Step.h"
#include "pack/Steps.h"

#include <fmt/core.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        fmt::print(stderr, "usage: plumvista-pack SOURCE OUTPUT CACHE\n");
        return 2;
    }
    // The packer removes from its output whatever it did not write, so it refuses a folder that is not its own.
    const std::filesystem::path output = argv[2];
    constexpr const char* kMark = ".packed";
    if (exists(output) && !is_empty(output) && !exists(output / kMark)) {
        fmt::print(stderr, "plumvista-pack: {} holds other files; name a new or empty folder\n", output.string());
        return 2;
    }

    const char* sharedCache = std::getenv("PLUMVISTA_PACK_CACHE");
    Pack pack{argv[1], output, sharedCache && *sharedCache ? sharedCache : argv[3]};
    pack.Run([&](Pack& run) { run.Write(kMark, ""); });
    PackEverything(pack);

    const auto problems = pack.Problems();
    for (const std::string& problem : problems)
        fmt::print(stderr, "error: content/{}\n", problem);
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
