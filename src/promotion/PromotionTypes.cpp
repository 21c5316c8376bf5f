/*
 * Enters the module's enums in the Registry, then its two records and three components, each of
 * these under a text name equal to its C++ type name.
 */
#include "promotion/PromotionTypes.h"

#include "promotion/CrossPromitionAD.h"
#include "promotion/UTM_Class.h"
#include "promotion/UTM_Handler.h"

namespace tc {

void RegisterPromotionTypes() {
    using namespace UTM;
    Registry::AddEnum<UTM_Type>();
    Registry::AddEnum<Screen_Name>();
    Registry::AddEnum<User_Account>();
    Registry::AddRecord<Variables>("Variables");
    Registry::AddRecord<UTM_Obj_Class>("UTM_Obj_Class");
    Registry::AddComponent<UTM_Handler>("UTM_Handler");
    Registry::AddComponent<UTM_Class>("UTM_Class");
    Registry::AddComponent<CrossPromitionAD>("CrossPromitionAD");
}

}  // namespace tc
