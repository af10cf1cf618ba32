// Must build: the screens see every room below them.
#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "crow/CrowController.h"
#include "progress/DataManager.h"
#include "ui/UIManager.h"
#include "world/MountainManager.h"
