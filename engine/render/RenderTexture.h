#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

/// A texture a camera renders into (a scope's view). Opaque: only its size is read, by the
/// cameras that target it.
class RenderTexture final : public Texture {
public:
    /// Sizes below 1 become 1; depth is the depth-buffer bits (0, 16, 24).
    static std::unique_ptr<RenderTexture> Create(std::string name, int width, int height, int depth = 24);
    /// A ".rendertexture.json" record: {"width": px, "height": px, "depth": bits}. Null after one log line.
    static std::unique_ptr<RenderTexture> Load(const std::filesystem::path& file);

    int depth() const { return depth_; }

private:
    RenderTexture() = default;
    int depth_ = 24;
};

}  // namespace engine
