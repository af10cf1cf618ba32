// Must not build: the crow reports to the screens through its events.
#include "crow/CrowController.h"
#include "ui/UIManager.h"
