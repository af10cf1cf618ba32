// Must not build: the game may not see a backend.
#include "crow/CrowController.h"
#include "backends/gl/GlRenderer.h"
