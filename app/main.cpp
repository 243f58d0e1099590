#include <cstdlib>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/OneLine.h"

namespace {
// glibc gives every thread that allocates a heap of its own, up to eight a core, and each keeps
// what its thread freed: the renderer's threads and the workers that bake fonts and sounds at
// start left about 4 MiB resident that way. Two heaps cost no frame time here. A value in the
// environment wins.
void shareHeapsBetweenThreads() {
#if defined(__GLIBC__)
    if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 2);
#endif
}

// glibc serves a large block by mapping it, and gives it back whole when freed; but each such
// block freed raises the size it maps from, up to 32 MiB. After the sound mixer's 8 MiB table
// went, every block below that came from the shared heap instead, and the ones freed in its
// middle (start-up's scratch, a level's loading) stayed resident: 2 MiB in the menu, 7-10 in a
// mission. A fixed threshold keeps large blocks mapped; nothing of that size is made each frame, so
// it costs no frame time.
void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 128 * 1024;
    if (!std::getenv("MALLOC_MMAP_THRESHOLD_")) mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}
}  // namespace

int main(int argc, char** argv) {
    shareHeapsBetweenThreads();
    keepLargeBlocksMapped();
    app::AppOptions options;
    const auto parsed = app::parseCommandLine(argc, argv, options);
    if (parsed.status == app::ParseResult::Status::ExitOk) {
        std::cout << parsed.message;
        return 0;
    }
    if (parsed.status == app::ParseResult::Status::Error) {
        std::cerr << engine::oneLine(parsed.message) << '\n';
        return 2;
    }
    app::GameApp game(std::move(options));
    if (!game.setUp()) return 2;
    return game.run();
}
