/*
 * Enters the screen components in the Registry, each under a text name equal to its C++ type name.
 */
#include "screens/ScreensTypes.h"

#include "screens/GP_UI_Manager.h"
#include "screens/LevelSelection_Manager.h"
#include "screens/MainLoading.h"
#include "screens/MenuUI_Manager.h"
#include "screens/Panel_FunCall.h"
#include "screens/Splash.h"
#include "screens/TextTyper.h"
#include "screens/UI_Character_Anim.h"

namespace tc {

// Type and string belong together: if a class is renamed and its string changes too, data that
// uses the old name no longer matches. LevelsUI is registered as a record, unlike the components
// around it.
void RegisterScreensTypes() {
    Registry::AddComponent<GP_UI_Manager>("GP_UI_Manager");
    Registry::AddComponent<MenuUI_Manager>("MenuUI_Manager");
    Registry::AddComponent<Panel_FunCall>("Panel_FunCall");
    Registry::AddRecord<LevelsUI>("LevelsUI");
    Registry::AddComponent<LevelSelection_Manager>("LevelSelection_Manager");
    Registry::AddComponent<Splash>("Splash");
    Registry::AddComponent<MainLoading>("MainLoading");
    Registry::AddComponent<UI_Character_Anim>("UI_Character_Anim");
    Registry::AddComponent<TextTyper>("TextTyper");
}

}  // namespace tc
