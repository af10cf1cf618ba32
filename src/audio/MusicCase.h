/*
 * Names the two tracks that SoundManager::PlayMusic can choose between.
 */
#pragma once
#include <cstdint>

namespace Quillfen::GameLogic {

enum class MusicCase : std::int32_t { Home = 0, Game = 1 };

}  // namespace Quillfen::GameLogic
