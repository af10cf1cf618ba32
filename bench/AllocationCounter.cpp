#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace {
// Per thread: a frame's count must not take in what a helper thread (the save writer) allocates.
thread_local std::uint64_t allocations = 0;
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

void* Allocate(std::size_t size) {
    ++allocations;
    if (printingStacks) PrintStack();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::uint64_t Bench::AllocationCount() { return allocations; }

void Bench::PrintAllocationStacks(bool on) { printingStacks = on; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
