#pragma once
// Counts the heap allocations the calling thread makes in this benchmark binary (every operator new, and
// the malloc, calloc, realloc and aligned forms called from the program's own code, not those a shared
// library such as the GL driver makes inside its calls), so a benchmark can show that a per-frame path
// allocates nothing in steady state.
#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();
// Every thread's together (the save writer's included), so another thread's share can be shown apart.
std::uint64_t AllocationCountAllThreads();
// While on, each allocation of the calling thread prints its stack to stderr (symbols need -rdynamic).
void PrintAllocationStacks(bool on);

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace Bench
