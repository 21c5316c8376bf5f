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
    Registry::AddEnum<InputType>("InputType", {{"Auto", 0}, {"Click", 1}, {"Drag", 2}});
    Registry::AddEnum<EyeStatus>("EyeStatus", {{"close", 0}, {"blink", 1}});
    Registry::AddEnum<FaceStatus>("FaceStatus", {{"normal", 0}, {"smile", 1}, {"angry", 2}, {"confuse", 3}});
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
