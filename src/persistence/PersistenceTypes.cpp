/*
 * Enters the save, mode and reward records and the components of this folder in the registry, each
 * under a string name.
 */
#include "persistence/PersistenceTypes.h"

#include "persistence/DailyReward_Manager.h"
#include "persistence/FreeGift.h"
#include "persistence/General_Manager.h"
#include "persistence/MenuScreen_Handler.h"
#include "persistence/Modes_Data.h"
#include "persistence/SaveData.h"
#include "persistence/ShopManager.h"

namespace tc {

// Records before the components that hold them.
void RegisterPersistenceTypes() {
    // The name is a separate string, so renaming a class does not change what it is registered as;
    // the string has to be changed as well.
    Registry::AddRecord<SaveData>("SaveData");
    Registry::AddRecord<Modes_Data>("Modes_Data");
    Registry::AddRecord<ClaimedData>("ClaimedData");
    Registry::AddRecord<FreeGift_ui>("FreeGift_ui");
    Registry::AddComponent<General_Manager>("General_Manager");
    Registry::AddComponent<DailyReward_Manager>("DailyReward_Manager");
    Registry::AddComponent<FreeGift>("FreeGift");
    Registry::AddComponent<MenuScreen_Handler>("MenuScreen_Handler");
    Registry::AddComponent<ShopManager>("ShopManager");
}

}  // namespace tc
