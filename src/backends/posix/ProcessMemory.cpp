/*
 * Reads the resident size from the proc file system and the heap size from glibc's allocator, each
 * call afresh, with -1 as the answer for no figure.
 */
#include "backends/posix/ProcessMemory.h"

#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // Past the six characters of "VmRSS:", stol skips the blanks and stops at the unit.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

long HeapInUseKilobytes() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

}  // namespace Platform
