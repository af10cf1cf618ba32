// Any stored status text: parsing never crashes, and what Format writes parses back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "progress/StatusMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Quillfen::GameLogic::StatusMap;
    const StatusMap parsed = StatusMap::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (StatusMap::Parse(parsed.Format()) != parsed) std::abort();
    return 0;
}
