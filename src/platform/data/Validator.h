#pragma once
// The data check run in CI (tiny-clinic --validate): loads every scene and template
// under a resource root the way the game would, attaches nothing and runs no hook.
//
// What is checked:
//   - scenes/build.json, the build list;
//   - every scene it lists, and every other *.json under scenes/ as a scene;
//   - every other *.json under the root as a template, except settings.json at the
//     root, files whose name carries the kind in a second extension
//     ("anim/wave.clip.json", "sprites/hand.sprite.json") and the files of any folder
//     (with its subfolders) that holds a file named ".not-templates".
#include <filesystem>
#include <ostream>

namespace tc {

// Writes one line per bad file ("file: $.json.path: what") and returns how many
// files were bad. Uses the current Engine, or a scratch one when none runs. The
// asset cache is cleared before and after, and the resource root restored.
int ValidateAssets(const std::filesystem::path& root, std::ostream& out);

}  // namespace tc
