// Must not build: a test of the engine may not see the game.
#include "platform/engine/Engine.h"
#include "crow/CrowController.h"
