#pragma once
namespace tc::app {
// Registers every engine and game type, enum, record and asset loader; idempotent.
void RegisterAllTypes();
}  // namespace tc::app
