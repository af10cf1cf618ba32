// Must not build: the sound listens to the crow, not the other way round.
#include "crow/CrowController.h"
#include "audio/SoundManager.h"
