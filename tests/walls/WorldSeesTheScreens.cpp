// Must not build: the world reports to the screens through its events.
#include "world/MountainManager.h"
#include "ui/UIManager.h"
