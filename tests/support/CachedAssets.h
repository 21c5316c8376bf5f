#pragma once
// Assets made in memory and put in the asset cache under a resource path, so that
// templates can name them without a file behind them.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/base/Math.h"
#include "platform/graphics/ImageHeader.h"
#include "platform/graphics/Sprite.h"

namespace tc::test {

// A square sprite of `side` pixels.
inline std::shared_ptr<Sprite> CacheSprite(const std::string& path, int side = 16) {
    ImageHeader h;
    h.width = h.height = side;
    auto s = Sprite::Create(path, h, Rect{0, 0, static_cast<float>(side), static_cast<float>(side)});
    s->path = path;
    Assets::Add(typeid(Sprite), s);
    return s;
}

// A clip of `seconds` length.
inline std::shared_ptr<AudioClip> CacheClip(const std::string& path, float seconds = 0.1f) {
    auto c = std::make_shared<AudioClip>();
    c->path = path;
    c->length = seconds;
    Assets::Add(typeid(AudioClip), c);
    return c;
}

}  // namespace tc::test
