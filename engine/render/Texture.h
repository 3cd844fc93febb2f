#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

/// An opaque image asset: only its size is known, no pixels are kept.
class Texture : public Object {
public:
    static std::unique_ptr<Texture> Create(std::string name, int width, int height);

    /// Pixels.
    int width() const { return width_; }
    int height() const { return height_; }

protected:
    Texture() = default;
    void SetSize(int width, int height);

private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
