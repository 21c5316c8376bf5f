#pragma once
namespace tc {
// Registers the components, records and enums of src/promotion/; the app calls it once.
void RegisterPromotionTypes();
}  // namespace tc
