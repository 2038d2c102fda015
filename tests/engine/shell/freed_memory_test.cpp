#include "engine/shell/freed_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

// A table of a few megabytes, as a calculation's hourly tables are, comes from the process's reused heap
// once the programs' start-up setting is made: it is not given a mapping of its own (which would be handed
// back to the system, page clearing and all, when it is freed).
TEST(FreedMemory, TablesOfAFewMegabytesComeFromTheReusedHeap) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the setting is made for the GNU C library only";
#else
    if (kOwnAllocator) GTEST_SKIP() << "the address sanitizer brings its own allocator";
    pdc::keepFreedMemoryForReuse();
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    constexpr std::size_t size = 4u << 20;
    auto* table = static_cast<char*>(std::malloc(size));
    ASSERT_NE(table, nullptr);
    std::memset(table, 1, size);
    const std::size_t mappedWith = mallinfo2().hblkhd;
    std::free(table);
    EXPECT_EQ(mappedWith, mappedBefore) << "a 4 MB table was given a mapping of its own";
#endif
}

} // namespace
