#pragma once
// The folder of the running program, so that what ships beside it (the assets) is found wherever
// it was installed or built.
#include <optional>
#include <string>

namespace Platform {

// Nothing where the system does not say.
std::optional<std::string> ExecutableDirectory();

}  // namespace Platform
