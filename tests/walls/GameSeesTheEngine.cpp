// Must build: the game sees every room of the engine.
#include "crow/CrowController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
