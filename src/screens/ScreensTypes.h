#pragma once
namespace tc {
// Registers the components of src/screens/; the app calls it once.
void RegisterScreensTypes();
}  // namespace tc
