#pragma once
namespace tc {
// Registers the components and records of src/persistence/; the app calls it once.
void RegisterPersistenceTypes();
}  // namespace tc
