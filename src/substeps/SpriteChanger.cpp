#include "substeps/SpriteChanger.h"

#include "platform/base/EngineError.h"
#include "platform/core/Time.h"

namespace tc {

void SpriteChanger::OnFirstFrame() {
    time = 0;
    totalSprites = static_cast<int>(spriteSheet.size());
}

void SpriteChanger::OnFrame() {
    time += Time::deltaTime();
    if (time < timeDelay) return;
    time = 0;
    if (totalSprites <= 0) return;  // load rejects an empty sheet; one made in code shows nothing
    if (index < 0 || index >= totalSprites) index = 0;
    if (index >= static_cast<int>(spriteSheet.size())) throw EngineError("SpriteChanger: the sheet shrank while playing");
    spriteRenderer->sprite = spriteSheet[static_cast<size_t>(index)];
    if (++index >= totalSprites) index = 0;
}

void SpriteChanger::ValidateData(DataCheck& check) const {
    if (spriteSheet.empty()) check.Fail("spriteSheet", "needs at least one frame");
}

void SpriteChanger::Reflect(TypeBuilder<SpriteChanger>& t) {
    t.field("spriteRenderer", &SpriteChanger::spriteRenderer)
        .field("spriteSheet", &SpriteChanger::spriteSheet)
        .field("timeDelay", &SpriteChanger::timeDelay)
        .runtime("time", &SpriteChanger::time)
        .runtime("index", &SpriteChanger::index)
        .runtime("totalSprites", &SpriteChanger::totalSprites);
}

}  // namespace tc
