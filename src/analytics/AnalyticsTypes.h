#pragma once
namespace tc {
// Registers the components of src/analytics/; the app calls it once.
void RegisterAnalyticsTypes();
}  // namespace tc
