#pragma once
namespace tc {
// Registers the components, records and enums of src/level/; the app calls it
// once. Needs the engine's own types (physics, graphics, ui, audio) registered first.
void RegisterLevelTypes();
}  // namespace tc
