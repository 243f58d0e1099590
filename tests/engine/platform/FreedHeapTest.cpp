#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/platform/FreedHeap.h"

namespace {

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;  // the address sanitizer's heap stands in for glibc's
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(FreedHeap, PagesFreedInTheMiddleOfTheHeapGoBackToTheSystem) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc's heap is handed back";
#else
    if (kOwnAllocator) GTEST_SKIP() << "under the address sanitizer, blocks come from its heap";
    // 24 MiB of small blocks, written so they are resident, then one block after them that
    // stays: freeing the rest leaves a hole in the heap's middle, which free() keeps.
    constexpr size_t kBlock = 8 * 1024, kCount = 3072;
    std::vector<char*> blocks;
    for (size_t i = 0; i < kCount; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
        std::memset(blocks.back(), 1, kBlock);
    }
    char* pin = static_cast<char*>(std::malloc(64));
    for (char* b : blocks) std::free(b);
    const long freed = residentKiB();
    engine::handBackFreedHeap();
    const long handedBack = residentKiB();
    std::free(pin);
    EXPECT_GT(freed - handedBack, 16 * 1024) << "KiB resident: " << freed << " -> " << handedBack;
#endif
}

}  // namespace
