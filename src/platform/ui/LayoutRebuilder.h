#pragma once
// Runs layout groups now instead of waiting for the next automatic pass.
namespace tc {

class RectTransform;

class LayoutRebuilder {
public:
    // Rebuilds every active layout group in the tree under `root` (itself
    // included), parents before children.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The automatic pass: rebuilds what changed, in every loaded scene.
    static void RebuildDirty();
};

}  // namespace tc
