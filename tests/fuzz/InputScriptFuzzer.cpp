// Any script file: parsing never crashes, and a refused script yields no events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Quillfen::App::ScriptResult result =
        Quillfen::App::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.error.empty() && !result.events.empty()) std::abort();
    return 0;
}
