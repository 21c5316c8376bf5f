#include "promotion/PromotionTypes.h"

#include "promotion/CrossPromitionAD.h"
#include "promotion/UTM_Class.h"
#include "promotion/UTM_Handler.h"

namespace tc {

void RegisterPromotionTypes() {
    using namespace UTM;
    Registry::AddEnum<UTM_Type>("UTM_Type", {{"icon", 0}, {"smartBanner", 1}, {"native", 2}, {"interstitial", 3},
                                             {"videoNative", 4}, {"videoFullScreen", 5}});
    Registry::AddEnum<Screen_Name>("Screen_Name", {{"MainMenu", 0}, {"LevelSelection", 1}, {"CompletePanel", 2},
                                                   {"FailPanel", 3}, {"PausePanel", 4}, {"SettingPanel", 5}});
    Registry::AddEnum<User_Account>("User_Account",
                                    {{"Account0", 0}, {"Account1", 1}, {"Account2", 2}, {"Account3", 3}});
    Registry::AddRecord<Variables>("Variables");
    Registry::AddRecord<UTM_Obj_Class>("UTM_Obj_Class");
    Registry::AddComponent<UTM_Handler>("UTM_Handler");
    Registry::AddComponent<UTM_Class>("UTM_Class");
    Registry::AddComponent<CrossPromitionAD>("CrossPromitionAD");
}

}  // namespace tc
