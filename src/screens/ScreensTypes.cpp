#include "screens/ScreensTypes.h"

#include "screens/GP_UI_Manager.h"

namespace tc {

void RegisterScreensTypes() { Registry::AddComponent<GP_UI_Manager>("GP_UI_Manager"); }

}  // namespace tc
