// Must not build: the world knows the crow only as what takes its light.
#include "world/LightCollector.h"
#include "crow/CrowController.h"
