#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EnumValues.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/TriangleSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class IndexFormat { UInt16 = 0, UInt32 = 1 };
ENGINE_ENUM_VALUES(IndexFormat, 0, 1)

class Mesh;

/// One source of CombineMeshes: a sub-mesh of a mesh placed by a matrix.
struct CombineInstance {
    Ref<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform;
};

/// Vertex and index data only; nothing is uploaded or drawn.
class Mesh final : public Object, public TriangleSource {
public:
    /// The largest vertex count 16-bit indices can address.
    static constexpr int cMaxUInt16Vertices = 65535;

    static std::unique_ptr<Mesh> Create(std::string name = "");
    /// A copy of every array, named after the source + " Instance".
    std::unique_ptr<Mesh> Clone() const;
    /// A ".mesh.json" record: {"vertices": [[x,y,z]...], "normals", "uv", "triangles": [i...],
    /// "indexFormat": 0|1}. Null after one log line.
    static std::unique_ptr<Mesh> Load(const std::filesystem::path& file);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const override { return vertices_; }
    /// Recomputes the bounds. More vertices than 16-bit indices address is refused with a log line.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    /// xyz direction, w = ±1 handedness.
    const std::vector<Vector4>& tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

    /// Every sub-mesh's indices, in sub-mesh order.
    std::vector<int> triangles() const override;
    std::size_t triangleIndexCount() const override;
    /// Makes a single sub-mesh.
    void SetTriangles(std::vector<int> triangles) { SetTriangles(std::move(triangles), 0, true); }
    /// Indices must come in threes and address existing vertices; otherwise a log line and no change.
    /// Sub-mesh indices beyond the count are refused too.
    void SetTriangles(std::vector<int> triangles, int subMesh, bool resetSubMeshCount = false);
    /// An empty list (with a log line) for an index out of range.
    const std::vector<int>& GetTriangles(int subMesh) const;
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// New sub-meshes are empty; removed ones drop their indices.
    void SetSubMeshCount(int count);

    IndexFormat indexFormat() const { return indexFormat_; }
    /// UInt16 on a mesh with more vertices than it can address is refused with a log line.
    void SetIndexFormat(IndexFormat format);

    /// Local axis-aligned box of the vertices.
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    void Clear();

    /// Replaces this mesh with the instances' meshes: positions × matrix, normals and tangents ×
    /// its inverse transpose (when useMatrices), every vertex of each source mesh, and the chosen
    /// sub-mesh's indices offset to the merged vertices. mergeSubMeshes makes one sub-mesh, else
    /// one per instance. Null meshes and bad sub-mesh indices are logged and skipped; a result
    /// beyond 16-bit indices on a UInt16 mesh is logged and leaves the mesh unchanged.
    void CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true,
                       bool useMatrices = true);

private:
    Mesh() = default;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_{std::vector<int>()};
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    Bounds bounds_;
};

}  // namespace engine
