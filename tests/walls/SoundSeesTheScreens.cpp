// Must not build: the sound sits below the screens that start it.
#include "audio/SoundManager.h"
#include "ui/UIManager.h"
