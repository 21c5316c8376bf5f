/*
 * Enters the analytics component in the Registry under its class name.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/FBAManager.h"

namespace tc {

void RegisterAnalyticsTypes() { Registry::AddComponent<FBAManager>("FBAManager"); }

}  // namespace tc
