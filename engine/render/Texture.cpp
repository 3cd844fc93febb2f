/*
 * Creates named textures and keeps both sides at 1 pixel or more.
 */
#include "engine/render/Texture.h"

namespace engine {

std::unique_ptr<Texture> Texture::Create(std::string name, int width, int height) {
    std::unique_ptr<Texture> texture(new Texture());
    texture->SetName(std::move(name));
    texture->SetSize(width, height);
    return texture;
}

// Each side is corrected separately: (0, 64) becomes 1 by 64.
void Texture::SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

}  // namespace engine
