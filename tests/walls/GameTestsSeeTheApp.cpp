// Must not build: a test of the game may not see the front ends.
#include "crow/CrowController.h"
#include "app/GameSession.h"
