/*
 * Exercises mesh combining, index limits, rejection of bad input, and loading materials and meshes
 * from JSON files. The combine tests build small quads, merge them through a list of parts and
 * compare the vertex and index data with values worked out by hand. Failures are expected to show
 * as logged errors, so a LogCapture is opened before the faulty calls and its running count is
 * compared after them. The file tests write their JSON into a temporary folder that lives for one
 * test.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A unit quad in the XY plane facing -Z, with a slanted normal so the inverse transpose shows.
std::unique_ptr<Mesh> Quad(const char* name) {
    auto quad = Mesh::Create(name);
    quad->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const Vector3 slanted = Vector3(1.0f, 1.0f, 0.0f).normalized();
    quad->SetNormals({slanted, slanted, slanted, slanted});
    quad->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Two triangles share the diagonal from vertex 0 to vertex 2, giving the six indices that
    // later tests count.
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    return quad;
}

TEST(MeshTest, CombineTransformsPositionsNormalsAndOffsetsIndices) {
    auto a = Quad("A");
    auto b = Quad("B");
    // Each part names a mesh, a submesh index and the matrix that places it. The pointers are
    // borrowed, so a and b must live until the last CombineMeshes call.
    const CombineInstance parts[] = {
        {a.get(), 0, Matrix4x4::Translate({10.0f, 0.0f, 0.0f})},
        {b.get(), 0, Matrix4x4::Scale({2.0f, 1.0f, 1.0f})},
    };
    auto combined = Mesh::Create("Batch");
    combined->CombineMeshes(parts);

    ASSERT_EQ(combined->vertexCount(), 8);
    // Parts are appended in order: a fills vertices 0 to 3 and b fills 4 to 7. Index 2 is a's
    // corner (1, 1, 0) moved by 10, and index 6 is b's same corner with x doubled.
    EXPECT_EQ(combined->vertices()[2], Vector3(11.0f, 1.0f, 0.0f));
    EXPECT_EQ(combined->vertices()[6], Vector3(2.0f, 1.0f, 0.0f));
    // Scale x by 2: the inverse transpose halves the normal's x, (0.5, 1, 0) / |..| = (0.447, 0.894, 0).
    EXPECT_NEAR(combined->normals()[5].x, 0.4472136f, 1e-5f);
    EXPECT_NEAR(combined->normals()[5].y, 0.8944272f, 1e-5f);
    // Translation must not touch a normal, so a's keeps 1 / √2 = 0.7071.
    EXPECT_NEAR(combined->normals()[0].x, 0.7071068f, 1e-5f);
    EXPECT_EQ(combined->uv()[6], Vector2(1.0f, 1.0f));
    EXPECT_EQ(combined->subMeshCount(), 1);
    // The second part's indices are raised by the 4 vertices before it: 0, 1, 2 becomes 4, 5, 6.
    EXPECT_EQ(combined->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // The bounds join both placed quads: b covers x from 0 to 2 and a covers 10 to 11.
    EXPECT_EQ(combined->bounds().min(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(combined->bounds().max(), Vector3(11.0f, 1.0f, 0.0f));

    // With both flags false the parts stay separate submeshes and their matrices are ignored. The
    // call also replaces the earlier result, so vertex 2 is back at the quad's own corner.
    combined->CombineMeshes(parts, false, false);
    EXPECT_EQ(combined->subMeshCount(), 2);
    // Submeshes share one vertex list, so the offset of 4 applies here too.
    EXPECT_EQ(combined->GetTriangles(1), (std::vector<int>{4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(combined->vertices()[2], Vector3(1.0f, 1.0f, 0.0f));
}

TEST(MeshTest, CombineNeedsWideIndicesBeyond65535Vertices) {
    // One copy of 40000 vertices fits 16-bit indices, but two make 80000, which is past 65535. The
    // limit therefore has to be checked on the sum.
    std::vector<Vector3> many(40000, Vector3::one);
    auto big = Mesh::Create("Big");
    big->SetVertices(many);
    const CombineInstance parts[] = {{big.get(), 0, Matrix4x4::identity},
                                     {big.get(), 0, Matrix4x4::identity}};

    LogCapture log;
    auto narrow = Quad("Narrow");
    narrow->CombineMeshes(parts);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The combine is refused as a whole: the quad keeps its own 4 vertices instead of receiving
    // the first part.
    EXPECT_EQ(narrow->vertexCount(), 4);

    auto wide = Mesh::Create("Wide");
    wide->SetIndexFormat(IndexFormat::UInt32);
    wide->CombineMeshes(parts);
    EXPECT_EQ(wide->vertexCount(), 80000);
    // Narrowing the format with 80000 vertices in place is refused and logged, and the mesh stays
    // at 32 bits.
    wide->SetIndexFormat(IndexFormat::UInt16);
    EXPECT_EQ(wide->indexFormat(), IndexFormat::UInt32);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(MeshTest, BadInputIsLoggedAndLeavesTheMesh) {
    LogCapture log;
    auto quad = Quad("Quad");
    // A null mesh and a submesh index the quad does not have are skipped with one error each,
    // while the valid third part still contributes its 4 vertices.
    const CombineInstance parts[] = {{nullptr, 0, Matrix4x4::identity},
                                     {quad.get(), 3, Matrix4x4::identity},
                                     {quad.get(), 0, Matrix4x4::identity}};
    auto combined = Mesh::Create();
    combined->CombineMeshes(parts);
    EXPECT_EQ(combined->vertexCount(), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    quad->SetTriangles({0, 1, 4});  // no vertex 4
    quad->SetTriangles({0, 1});     // not a triangle
    EXPECT_EQ(quad->triangles().size(), 6u);
    // Asking for a missing submesh gives an empty list and logs as well. The total is 2 from
    // combining, 2 from the rejected triangle lists and 1 from here.
    EXPECT_TRUE(quad->GetTriangles(2).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

// Gives each test a folder named after it, so tests with different names do not overwrite each
// other's files. The folder and its contents are removed afterwards.
class RenderAssetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("tovek-render-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
        RegisterRenderTypes(TypeRegistry::Global());
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(folder / name) << text;
        return folder / name;
    }
    fs::path folder;
};

TEST_F(RenderAssetFiles, MaterialLoadsItsPropertiesAndSkipsABadOne) {
    LogCapture log;
    const AssetTypes::Entry* entry = AssetTypes::FindForFile(typeid(Material), "Glass.material.json");
    ASSERT_NE(entry, nullptr);
    std::unique_ptr<Object> loaded = entry->load(Write("Glass.material.json", R"({
        "renderQueue": 3000, "color": [1, 0, 0, 0.5], "mainTextureScale": [2, 2],
        "floats": {"_WobbleX": 0.1, "_Broken": "x"}, "colors": {"_Tint": [0, 1, 0]}})"));
    // The loader hands back a base Object, so the cast proves the concrete type. Ownership stays
    // with loaded, and material is just a view of it.
    auto* material = dynamic_cast<Material*>(loaded.get());
    ASSERT_NE(material, nullptr);
    // The whole ".material.json" ending is dropped, not just the last extension.
    EXPECT_EQ(material->name(), "Glass");
    EXPECT_EQ(material->renderQueue, 3000);
    EXPECT_EQ(material->color(), Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(material->mainTextureScale(), Vector2(2.0f, 2.0f));
    EXPECT_FLOAT_EQ(material->GetFloat("_WobbleX"), 0.1f);
    // The file gives three numbers for this colour, and the missing alpha becomes 1.
    EXPECT_EQ(material->GetColor("_Tint"), Color(0.0f, 1.0f, 0.0f, 1.0f));
    // A string stands where a float belongs. That entry is dropped with one error naming it, while
    // its neighbour _WobbleX in the same group still loads.
    EXPECT_FALSE(material->HasProperty("_Broken"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("_Broken"), 1);
}

TEST_F(RenderAssetFiles, MeshFilesLoadOrFailWithOneLine) {
    std::unique_ptr<Mesh> mesh = Mesh::Load(
        Write("Tri.mesh.json", R"({"vertices": [[0,0,0],[1,0,0],[0,2,0]], "triangles": [0,1,2]})"));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "Tri");
    EXPECT_EQ(mesh->vertexCount(), 3);
    // The file holds no bounds, so they come from the vertices: the largest x is 1 and the largest
    // y is 2.
    EXPECT_EQ(mesh->bounds().max(), Vector3(1.0f, 2.0f, 0.0f));

    // In order: an index past the single vertex, a vertex with two numbers, more uvs than
    // vertices, an index format that is not accepted, and a root that is an array.
    const char* broken[] = {
        R"({"vertices": [[0,0,0]], "triangles": [0,0,1]})",
        R"({"vertices": [[0,0]]})",
        R"({"vertices": [[0,0,0]], "normals": []  , "uv": [[0,0],[1,1]]})",
        R"({"indexFormat": 7})",
        "[1, 2]",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // A new capture for each text keeps the expected count at one. The file name is reused
        // because opening the stream for writing truncates the old content.
        LogCapture log;
        EXPECT_EQ(Mesh::Load(Write("Bad.mesh.json", text)), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

}  // namespace
}  // namespace engine
