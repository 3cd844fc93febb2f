#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine {

/// A region of a texture shown by an Image. Opaque: nothing reads its pixels.
class Sprite final : public Object {
public:
    static std::unique_ptr<Sprite> Create(std::string name, Texture* texture = nullptr, Rect rect = {});

    Ref<Texture> texture;
    /// Pixels within the texture.
    Rect rect;

private:
    Sprite() = default;
};

/// A typeface for Text. Opaque; a Text with no font uses the default one.
class Font final : public Object {
public:
    static std::unique_ptr<Font> Create(std::string name);

private:
    Font() = default;
};

}  // namespace engine
