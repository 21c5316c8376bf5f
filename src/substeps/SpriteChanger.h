#pragma once
// A looping flip-book on one sprite renderer, for as long as its object is active.
// Not a sub-step: it never ends. A frame change waits timeDelay scaled seconds;
// the time over that is dropped, so it never changes faster than once per frame.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/core/Reflection.h"

namespace tc {

class SpriteChanger : public Component {
public:
    Ref<SpriteRenderer> spriteRenderer;
    std::vector<std::shared_ptr<Sprite>> spriteSheet;  // an empty slot clears the sprite
    float timeDelay = 0;                               // scaled s per frame

    float time = 0;  // scaled s since the last change
    int index = 0;   // next frame to show
    int totalSprites = 0;

    void OnFirstFrame() override;
    void OnFrame() override;

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<SpriteChanger>& t);
};

}  // namespace tc
