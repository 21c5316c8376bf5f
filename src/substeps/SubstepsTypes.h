#pragma once
// Registers the sub-step base, every sub-step kind, their helpers, records and
// enums with the type registry. The app calls it once; again does nothing more.
namespace tc {

void RegisterSubstepsTypes();

}  // namespace tc
