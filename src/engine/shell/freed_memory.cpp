#include "engine/shell/freed_memory.h"

// Any C library header tells which C library this is (__GLIBC__); without one the test below is never true.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pdc {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Setting the trim threshold also fixes the size above which blocks get their own mapping; both are
    // set, so that tables of up to 16 MB come from the reused heap rather than being mapped and unmapped.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
#endif
}

} // namespace pdc
