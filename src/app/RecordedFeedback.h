#pragma once
// The sounds and vibrations of a run for its state dump, as the headless recording devices (or
// the forwarding devices of a page opened for tests) kept them; empty when other devices play.
#include "game/StateDump.h"

namespace Quillfen::App {

GameLogic::PlayedFeedback RecordedFeedback();

}  // namespace Quillfen::App
