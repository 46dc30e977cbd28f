/*
 * Replaces the global operator new and delete and, on glibc without the address sanitizer, the C
 * allocation functions too, so that requests for memory raise a running count before they are
 * served. There one operator new raises both counts, because it takes its block through malloc.
 * The blocks come from glibc's own __libc_ entry points, which do not lead back into the counters.
 * The counts never go down, so a caller reads one before and after a stretch of work and
 * subtracts.
 */
#include "bench/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <execinfo.h>
#include <unistd.h>
#endif

#include "engine/core/Sanitized.h"

namespace {
std::atomic<std::size_t> gAllocations{0};
std::atomic<std::size_t> gMallocs{0};
std::atomic<bool> gTrace{false};
// Set while a trace is being written, so the tracer's own allocations are not traced.
thread_local bool tTracing = false;

void countMalloc() {
    gMallocs.fetch_add(1, std::memory_order_relaxed);
#if defined(__GLIBC__)
    // The count above rises even for the tracer's own mallocs; only the printing is skipped, which
    // also stops malloc, countMalloc and backtrace from calling each other without end.
    if (!gTrace.load(std::memory_order_relaxed) || tTracing) return;
    tTracing = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    static const char Header[] = "--- malloc\n";
    // Written straight to descriptor 2, since buffered output could allocate; a failed write is
    // ignored.
    if (write(2, Header, sizeof Header - 1) < 0) {
    }
    backtrace_symbols_fd(frames, n, 2);
    tTracing = false;
#endif
}
}  // namespace

namespace bench {
std::size_t allocationCount() { return gAllocations.load(std::memory_order_relaxed); }
#if CITYROAM_ADDRESS_SANITIZED
std::size_t mallocCount() { return allocationCount(); }
bool countsMalloc() { return false; }
#else
std::size_t mallocCount() { return gMallocs.load(std::memory_order_relaxed); }
bool countsMalloc() { return true; }
#endif

void traceMallocs(bool on) {
#if defined(__GLIBC__) && !CITYROAM_ADDRESS_SANITIZED
    if (on) {
        // The first backtrace loads the unwinder, which allocates: done here, untraced.
        void* frame[1];
        tTracing = true;
        backtrace(frame, 1);
        tTracing = false;
    }
    // Raised only after the warm-up, and for all threads at once.
    gTrace.store(on, std::memory_order_relaxed);
#else
    (void)on;
#endif
}
}  // namespace bench

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so an empty request
    // takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#if !CITYROAM_ADDRESS_SANITIZED && defined(__GLIBC__)
// The executable's definitions win over libc's for every shared library too, so this sees the
// allocations of Bullet, SQLite and SDL as well as our own.
extern "C" {
void* __libc_malloc(std::size_t) noexcept;
void* __libc_calloc(std::size_t, std::size_t) noexcept;
void* __libc_realloc(void*, std::size_t) noexcept;
void* __libc_memalign(std::size_t, std::size_t) noexcept;
void __libc_free(void*) noexcept;

void* malloc(std::size_t size) noexcept {
    countMalloc();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
    countMalloc();
    return __libc_calloc(n, size);
}
// Adds one per call, whether the block grows in place, moves or shrinks.
void* realloc(void* p, std::size_t size) noexcept {
    countMalloc();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    countMalloc();
    return __libc_memalign(alignment, size);
}
// Counted inside memalign; counting here as well would make it two.
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    void* p = memalign(alignment, size);
    // The error is returned and *out keeps its old value.
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#endif
