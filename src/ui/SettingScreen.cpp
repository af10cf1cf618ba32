#include "ui/SettingScreen.h"

namespace Quillfen::UI {

void SettingScreen::InitSetting() {}

}  // namespace Quillfen::UI
