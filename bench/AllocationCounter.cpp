#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

// Under AddressSanitizer malloc is the sanitizer's: only operator new is counted there.
#if defined(__SANITIZE_ADDRESS__)
#define DUSKCROW_COUNT_C_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUSKCROW_COUNT_C_ALLOCATIONS 0
#endif
#endif
#ifndef DUSKCROW_COUNT_C_ALLOCATIONS
#define DUSKCROW_COUNT_C_ALLOCATIONS 1
#endif

#if DUSKCROW_COUNT_C_ALLOCATIONS
// glibc's own allocator under the names the program would otherwise reach through malloc.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
// The linker's bounds of this program's own code (the game, the engine and the libraries built into it).
extern const char __executable_start[];
extern const char etext[];
}
#endif

namespace {
// Per thread: a frame's count must not take in what a helper thread (the save writer) allocates.
thread_local std::uint64_t allocations = 0;
std::atomic<std::uint64_t> allThreadsAllocations{0};
thread_local bool printingStacks = false;
thread_local bool insideStack = false;

// backtrace() may allocate the first time it runs; the guard keeps that from recursing.
void PrintStack() {
    if (insideStack) return;
    insideStack = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    static const char KRule[] = "---- allocation\n";
    (void)!write(STDERR_FILENO, KRule, sizeof KRule - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    insideStack = false;
}

void Counted() {
    ++allocations;
    allThreadsAllocations.fetch_add(1, std::memory_order_relaxed);
    if (printingStacks) PrintStack();
}

#if DUSKCROW_COUNT_C_ALLOCATIONS
// A C allocation counts when this program's code makes it. What a shared library takes for itself
// (the GL driver inside a draw call) is not the game's to avoid.
void CountedIfOurs(const void* caller) {
    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    if (address >= reinterpret_cast<std::uintptr_t>(__executable_start) && address < reinterpret_cast<std::uintptr_t>(etext))
        Counted();
}

void* Uncounted(std::size_t size) { return __libc_malloc(size); }
void* UncountedAligned(std::size_t alignment, std::size_t size) { return __libc_memalign(alignment, size); }
#else
void* Uncounted(std::size_t size) { return std::malloc(size); }
void* UncountedAligned(std::size_t alignment, std::size_t size) {
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
#endif

void* Allocate(std::size_t size) {
    Counted();
    if (void* p = Uncounted(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Counted();
    if (void* p = UncountedAligned(static_cast<std::size_t>(alignment), size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::uint64_t Bench::AllocationCount() { return allocations; }
std::uint64_t Bench::AllocationCountAllThreads() { return allThreadsAllocations.load(std::memory_order_relaxed); }

void Bench::PrintAllocationStacks(bool on) { printingStacks = on; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// The nothrow forms too: under a sanitizer they would otherwise be its own, freed here by ours.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, alignment, nothrow);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

#if DUSKCROW_COUNT_C_ALLOCATIONS
// The C allocations of the program's own code count too (stb, any direct malloc).
extern "C" {
void* malloc(std::size_t size) noexcept {
    CountedIfOurs(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    CountedIfOurs(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) noexcept {
    CountedIfOurs(__builtin_return_address(0));
    return __libc_realloc(memory, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    CountedIfOurs(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** memory, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    CountedIfOurs(__builtin_return_address(0));
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *memory = p;
    return 0;
}
}
#endif
