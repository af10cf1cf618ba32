// Must not build: a room may not see a room above it.
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
