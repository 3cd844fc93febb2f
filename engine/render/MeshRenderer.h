#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Shows the mesh of its object's MeshFilter.
class MeshRenderer final : public Renderer {
public:
    static constexpr bool cDisallowMultiple = true;

protected:
    Bounds localBounds() const override;
};

}  // namespace engine
