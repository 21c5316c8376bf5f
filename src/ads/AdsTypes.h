#pragma once
namespace tc {
// Registers the components and enums of src/ads/; the app calls it once.
void RegisterAdsTypes();
}  // namespace tc
