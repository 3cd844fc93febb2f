/*
 * Builds sprites and fonts on the heap and hands ownership to the caller; the factories use new
 * because std::make_unique cannot reach the private constructors.
 */
#include "engine/ui/UiAssets.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(std::string name, Texture* texture, Rect rect) {
    std::unique_ptr<Sprite> sprite(new Sprite());
    sprite->SetName(std::move(name));
    sprite->texture = texture;
    sprite->rect = rect;
    return sprite;
}

std::unique_ptr<Font> Font::Create(std::string name) {
    std::unique_ptr<Font> font(new Font());
    font->SetName(std::move(name));
    return font;
}

}  // namespace engine
