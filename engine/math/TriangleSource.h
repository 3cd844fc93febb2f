#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// A triangle surface in local space, for modules that read geometry without depending on where
/// it comes from: the mesh collider reads the render mesh through this.
class TriangleSource {
public:
    virtual const std::vector<Vector3>& vertices() const = 0;
    /// Three vertex indices per triangle, every part's in order.
    virtual std::vector<int> triangles() const = 0;
    /// The length of triangles(), without the copy.
    virtual std::size_t triangleIndexCount() const = 0;

protected:
    TriangleSource() = default;
    TriangleSource(const TriangleSource&) = default;
    TriangleSource& operator=(const TriangleSource&) = default;
    virtual ~TriangleSource() = default;
};

}  // namespace engine
