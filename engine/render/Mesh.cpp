/*
 * Holds a mesh as parallel per-vertex arrays plus one index list per sub-mesh, and checks, merges
 * and loads them on the CPU. Index lists are checked against the vertex count when they are set,
 * so vertices must be set before triangles. A UInt16 mesh refuses more than 65535 vertices on
 * every path that sets them. Setting vertices, combining and loading recompute the bounds.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/RenderAssetFiles.h"

namespace engine {

namespace {

// GetTriangles returns a reference, so it needs a list that outlives the call when there is no
// sub-mesh to refer to.
const std::vector<int> cNoIndices;

// Appends exactly vertexCount entries whatever the source holds, which keeps the merged attributes
// in step with the merged vertices. A list of the wrong length isn't used in part: 3 normals for 4
// vertices append 4 pads.
template <class T>
void AppendOrPad(std::vector<T>& out, const std::vector<T>& source, size_t vertexCount, const T& pad) {
    if (source.size() == vertexCount) {
        out.insert(out.end(), source.begin(), source.end());
    } else {
        out.insert(out.end(), vertexCount, pad);
    }
}

}  // namespace

std::unique_ptr<Mesh> Mesh::Create(std::string name) {
    std::unique_ptr<Mesh> mesh(new Mesh());
    mesh->SetName(std::move(name));
    return mesh;
}

// Copies member by member, so a new data member must be added here too. The bounds are copied, not
// recomputed, which preserves a box given to SetBounds.
std::unique_ptr<Mesh> Mesh::Clone() const {
    std::unique_ptr<Mesh> copy = Create(name() + " Instance");
    copy->vertices_ = vertices_;
    copy->normals_ = normals_;
    copy->tangents_ = tangents_;
    copy->uv_ = uv_;
    copy->colors_ = colors_;
    copy->subMeshes_ = subMeshes_;
    copy->indexFormat_ = indexFormat_;
    copy->bounds_ = bounds_;
    return copy;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // 65535 vertices pass and 65536 are refused before anything changes. To store more, switch the
    // format to UInt32 first.
    if (indexFormat_ == IndexFormat::UInt16 && vertices.size() > static_cast<size_t>(cMaxUInt16Vertices)) {
        Debug::LogError("Mesh '" + name() + "': " + std::to_string(vertices.size()) +
                            " vertices need 32-bit indices (IndexFormat UInt32); the vertices were not set.",
                        this);
        return;
    }
    vertices_ = std::move(vertices);
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
}
void Mesh::SetTangents(std::vector<Vector4> tangents) {
    tangents_ = std::move(tangents);
}
void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
}
void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
}

// Builds a new vector on each call, so keep the result when looping over it; triangleIndexCount
// gives the total without copying.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& subMesh : subMeshes_) {
        all.insert(all.end(), subMesh.begin(), subMesh.end());
    }
    return all;
}

std::size_t Mesh::triangleIndexCount() const {
    std::size_t count = 0;
    for (const auto& subMesh : subMeshes_) {
        count += subMesh.size();
    }
    return count;
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh, bool resetSubMeshCount) {
    // With resetSubMeshCount any index from 0 up passes, since the list is rebuilt with a single
    // sub-mesh and the index forced to 0 below.
    if (subMesh < 0 || (!resetSubMeshCount && subMesh >= subMeshCount())) {
        Debug::LogError("Mesh '" + name() + "': sub-mesh " + std::to_string(subMesh) + " does not exist.",
                        this);
        return;
    }
    // The checks all come before the first write, so a refused call keeps the old triangles. With
    // 4 vertices the valid indices are 0..3. An empty list passes and empties the sub-mesh.
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Mesh '" + name() + "': the index count " + std::to_string(triangles.size()) +
                            " is not a multiple of 3; the triangles were not set.",
                        this);
        return;
    }
    const int count = vertexCount();
    if (std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i < 0 || i >= count; })) {
        Debug::LogError("Mesh '" + name() + "': an index is outside the " + std::to_string(count) +
                            " vertices; the triangles were not set.",
                        this);
        return;
    }
    if (resetSubMeshCount) {
        subMeshes_.assign(1, std::vector<int>());
        subMesh = 0;
    }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Mesh '" + name() + "': sub-mesh " + std::to_string(subMesh) + " does not exist.",
                        this);
        return cNoIndices;
    }
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetSubMeshCount(int count) {
    // A negative count becomes 0, as casting it to size_t would ask for a huge list. At 0 the
    // single-list SetTriangles still works because it rebuilds the list, while one that names a
    // sub-mesh is refused.
    subMeshes_.resize(static_cast<size_t>(std::max(count, 0)));
}

void Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16 && vertexCount() > cMaxUInt16Vertices) {
        Debug::LogError("Mesh '" + name() + "' has " + std::to_string(vertexCount()) +
                            " vertices, too many for 16-bit indices; the format stays UInt32.",
                        this);
        return;
    }
    indexFormat_ = format;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: vertices at x 2 and 5 give
    // 2..5, not 0..5.
    Vector3 lo = vertices_.front();
    Vector3 hi = lo;
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Goes back to the one empty sub-mesh of a new mesh, but keeps the name and the index format.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.assign(1, std::vector<int>());
    bounds_ = Bounds();
}

// Works in two passes: the first totals the vertices and notes which attributes occur, the second
// fills local arrays. The members are replaced only at the end, so this mesh may itself be one of
// the sources, and a refusal changes nothing.
void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes, bool useMatrices) {
    // Any attribute one source has, the result has for every vertex (zeros where a source lacks it).
    bool anyNormals = false, anyTangents = false, anyUv = false, anyColors = false;
    size_t total = 0;
    for (size_t i = 0; i < instances.size(); ++i) {
        const Mesh* source = instances[i].mesh.Get();
        if (source == nullptr) {
            Debug::LogError("CombineMeshes: instance " + std::to_string(i) + " has no mesh and was skipped.",
                            this);
            continue;
        }
        total += source->vertices_.size();
        anyNormals = anyNormals || !source->normals_.empty();
        anyTangents = anyTangents || !source->tangents_.empty();
        anyUv = anyUv || !source->uv_.empty();
        anyColors = anyColors || !source->colors_.empty();
    }
    if (indexFormat_ == IndexFormat::UInt16 && total > static_cast<size_t>(cMaxUInt16Vertices)) {
        Debug::LogError("CombineMeshes: " + std::to_string(total) +
                            " vertices need 32-bit indices on mesh '" + name() +
                            "' (IndexFormat UInt32); the mesh is unchanged.",
                        this);
        return;
    }
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    // A merged result has its one list from the start; otherwise each instance that is kept adds
    // its own. A skipped instance adds none and later ones move down: without instance 1 of 0..2,
    // instance 2 becomes sub-mesh 1.
    std::vector<std::vector<int>> subMeshes(mergeSubMeshes ? 1 : 0);
    vertices.reserve(total);
    for (size_t i = 0; i < instances.size(); ++i) {
        const Mesh* source = instances[i].mesh.Get();
        if (source == nullptr) {
            continue;
        }
        const int subMesh = instances[i].subMeshIndex;
        if (subMesh < 0 || subMesh >= source->subMeshCount()) {
            Debug::LogError("CombineMeshes: instance " + std::to_string(i) + " names sub-mesh " +
                                std::to_string(subMesh) + " of mesh '" + source->name() +
                                "', which does not exist; it was skipped.",
                            this);
            continue;
        }
        const Matrix4x4& m = instances[i].transform;
        // Normals follow the inverse transpose so they stay perpendicular under non-uniform scale.
        const Matrix4x4 normalMatrix = m.inverse().transpose();
        // Taken before this source's vertices are appended, so it is the position of its first
        // one. After a source of 4 vertices the offset is 4, and index 2 of the next source
        // becomes 6.
        const int offset = static_cast<int>(vertices.size());
        const size_t count = source->vertices_.size();
        // Copying all vertices, even those the chosen sub-mesh doesn't use, means the indices need
        // only an offset and no remapping. Two instances of one mesh each bring a full copy.
        for (const Vector3& v : source->vertices_) {
            vertices.push_back(useMatrices ? m.MultiplyPoint3x4(v) : v);
        }
        if (anyNormals) {
            // Marks where this source's entries begin, so that the loop below doesn't transform
            // the normals of earlier sources a second time.
            const size_t start = normals.size();
            AppendOrPad(normals, source->normals_, count, Vector3::zero);
            if (useMatrices) {
                for (size_t n = start; n < normals.size(); ++n) {
                    normals[n] = normalMatrix.MultiplyVector(normals[n]).normalized();
                }
            }
        }
        if (anyTangents) {
            const size_t start = tangents.size();
            AppendOrPad(tangents, source->tangents_, count, Vector4());
            if (useMatrices) {
                for (size_t t = start; t < tangents.size(); ++t) {
                    const Vector3 d =
                        normalMatrix.MultiplyVector({tangents[t].x, tangents[t].y, tangents[t].z})
                            .normalized();
                    tangents[t] = {d.x, d.y, d.z, tangents[t].w};
                }
            }
        }
        if (anyUv) {
            AppendOrPad(uv, source->uv_, count, Vector2::zero);
        }
        if (anyColors) {
            // The pad here is white, unlike the zeros of the other attributes.
            AppendOrPad(colors, source->colors_, count, Color::white);
        }
        std::vector<int>& target = mergeSubMeshes ? subMeshes.front() : subMeshes.emplace_back();
        for (int index : source->subMeshes_[static_cast<size_t>(subMesh)]) {
            target.push_back(index + offset);
        }
    }
    // Reached with no lists when sub-meshes are kept apart and no instance was usable; the mesh
    // then gets one empty sub-mesh, like a new one.
    if (subMeshes.empty()) {
        subMeshes.emplace_back();
    }
    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    tangents_ = std::move(tangents);
    uv_ = std::move(uv);
    colors_ = std::move(colors);
    subMeshes_ = std::move(subMeshes);
    RecalculateBounds();
}

// Reads into local lists, checks them against each other and only then fills the mesh. One bad
// value ends the whole load with null, where Material::Load would skip it and go on.
std::unique_ptr<Mesh> Mesh::Load(const std::filesystem::path& file) {
    nlohmann::json data;
    if (!render_files::ReadObject(file, "Mesh", data)) {
        return nullptr;
    }
    // The returned nullptr converts to the unique_ptr result, so each failure is a single return,
    // and the unfinished mesh is freed on the way out.
    auto fail = [&](const std::string& what) {
        Debug::LogError("Mesh file " + file.string() + ": " + what);
        return nullptr;
    };
    std::unique_ptr<Mesh> mesh = Create(render_files::AssetName(file, ".mesh.json"));
    if (auto format = data.find("indexFormat"); format != data.end()) {
        if (!format->is_number_integer() || (format->get<int>() != 0 && format->get<int>() != 1)) {
            return fail("\"indexFormat\" must be 0 (UInt16) or 1 (UInt32).");
        }
        mesh->indexFormat_ = static_cast<IndexFormat>(format->get<int>());
    }
    // A missing key leaves the list empty and counts as success; a value that isn't an array, or
    // an element that read refuses, fails. The list is sized first so that each element is read
    // straight into its place.
    auto readList = [&](const char* key, auto& out, auto read) {
        auto list = data.find(key);
        if (list == data.end()) {
            return true;
        }
        if (!list->is_array()) {
            return false;
        }
        out.resize(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            if (!read((*list)[i], out[i])) {
                return false;
            }
        }
        return true;
    };
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    if (!readList("vertices", vertices, render_files::ReadVector3)) {
        return fail("\"vertices\" must be [x, y, z] points.");
    }
    if (!readList("normals", normals, render_files::ReadVector3)) {
        return fail("\"normals\" must be [x, y, z] vectors.");
    }
    if (!readList("uv", uv, render_files::ReadVector2)) {
        return fail("\"uv\" must be [u, v] pairs.");
    }
    if (!readList("triangles", triangles, [](const nlohmann::json& v, int& out) {
            if (!v.is_number_integer()) {
                return false;
            }
            out = v.get<int>();
            return true;
        })) {
        return fail("\"triangles\" must be whole vertex indices.");
    }
    // An empty list means the attribute is absent, so only a non-empty one has to match the vertex
    // count.
    if ((!normals.empty() && normals.size() != vertices.size()) ||
        (!uv.empty() && uv.size() != vertices.size())) {
        return fail("\"normals\" and \"uv\" must have one entry per vertex.");
    }
    if (mesh->indexFormat_ == IndexFormat::UInt16 &&
        vertices.size() > static_cast<size_t>(cMaxUInt16Vertices)) {
        return fail("more than 65535 vertices need \"indexFormat\": 1.");
    }
    const int count = static_cast<int>(vertices.size());
    // Without vertices count is 0 and no index can pass, so such a file loads, as an empty mesh,
    // only when it has no triangles either.
    if (triangles.size() % 3 != 0 ||
        std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i < 0 || i >= count; })) {
        return fail("\"triangles\" must come in threes and address existing vertices.");
    }
    // The members are filled directly because the checks above cover what the setters would test.
    // That bypasses SetVertices, so the bounds must be recomputed here.
    mesh->vertices_ = std::move(vertices);
    mesh->normals_ = std::move(normals);
    mesh->uv_ = std::move(uv);
    mesh->subMeshes_.assign(1, std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
