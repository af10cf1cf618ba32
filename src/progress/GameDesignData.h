#pragma once
// A configuration asset with no settings yet; nothing in the game reads it.

namespace Quillfen::Data {

struct GameDesignData {};

}  // namespace Quillfen::Data
