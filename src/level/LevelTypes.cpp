/*
 * Enters the level's enums, one record and its components into the Registry, the record and
 * components under the names given as strings. The enums and TrayObject go in ahead of Step, whose
 * reflected fields use them.
 */
#include "level/LevelTypes.h"

#include "level/Camera_Manager.h"
#include "level/Character_Manager.h"
#include "level/DragItemHandler.h"
#include "level/GameManager.h"
#include "level/HelpingHand.h"
#include "level/Level_Manager.h"
#include "level/Step.h"
#include "level/SubStep.h"
#include "level/TaskBar.h"

namespace tc {

void RegisterLevelTypes() {
    Registry::AddEnum<InputType>();
    Registry::AddEnum<EyeStatus>();
    Registry::AddEnum<FaceStatus>();
    // A plain struct without a Component base, held by value inside Step, hence a record.
    Registry::AddRecord<TrayObject>("TrayObject");
    Registry::AddComponent<SubStep>("SubStep");
    Registry::AddComponent<Character_Manager>("Character_Manager");
    Registry::AddComponent<Camera_Manager>("Camera_Manager");
    Registry::AddComponent<HelpingHand>("HelpingHand");
    Registry::AddComponent<DragItemHandler>("DragItemHandler");
    Registry::AddComponent<TaskBar>("TaskBar");
    Registry::AddComponent<Step>("Step");
    Registry::AddComponent<Level_Manager>("Level_Manager");
    Registry::AddComponent<GameManager>("GameManager");
}

}  // namespace tc
