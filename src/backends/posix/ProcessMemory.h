#pragma once
// What this process holds in memory, for long runs that look for leaks: the resident set as the
// system counts it, and the heap in use as the allocator counts it (freed blocks the allocator
// keeps are resident but not in use). -1 where the system does not tell.
namespace Platform {

long ResidentKilobytes();
long HeapInUseKilobytes();

}  // namespace Platform
