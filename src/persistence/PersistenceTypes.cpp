#include "persistence/PersistenceTypes.h"

#include "persistence/General_Manager.h"

namespace tc {

void RegisterPersistenceTypes() { Registry::AddComponent<General_Manager>("General_Manager"); }

}  // namespace tc
