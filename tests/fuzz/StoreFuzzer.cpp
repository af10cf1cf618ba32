// The save file as a damaged disk or a curious player may leave it: loading never crashes, and
// what the store saves reads back as the same store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/store/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::LogCapture quiet;
    Platform::PreferenceStore store(
        std::make_unique<Platform::MemoryPreferenceStorage>(std::string(reinterpret_cast<const char*>(data), size)));
    const std::string saved = store.ToJson().dump();
    Platform::PreferenceStore again(std::make_unique<Platform::MemoryPreferenceStorage>(saved));
    if (again.ToJson() != store.ToJson()) std::abort();
    return 0;
}
