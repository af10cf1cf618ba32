// Must not build: saved progress sits below every other room of the game.
#include "progress/DataManager.h"
#include "camera/CameraController.h"
