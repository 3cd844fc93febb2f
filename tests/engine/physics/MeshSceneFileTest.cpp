/*
 * Writes a mesh file and a scene file into a project folder, loads the scene by name and checks
 * that a collider and a filter on one object end up holding the same mesh. The fixture registers
 * the component types first, because the scene names them as text, and a ray then shows that the
 * loaded mesh works as a physics surface.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/ProjectFolder.h"

namespace engine {
namespace {

class MeshSceneFileTest : public testing::PhysicsScene {
protected:
    MeshSceneFileTest() {
        TypeRegistry& registry = TypeRegistry::Global();
        RegisterDataTypes(registry);
        RegisterPhysicsTypes(registry);
        RegisterRenderTypes(registry);
    }
    // Ends the inherited world while the project folder still exists. Members of this class are
    // destroyed before those of the base, so without the reset the folder would go first.
    ~MeshSceneFileTest() override { world.reset(); }

    testing::ProjectFolder project{"tovek-mesh-scene-"};
};

// The collider names its mesh as a surface, the filter as a render mesh: one asset serves both.
TEST_F(MeshSceneFileTest, ColliderAndFilterShareTheMeshTheyName) {
    project.Write("resources/Quad.mesh.json",
                  R"({"vertices": [[-5,0,-5],[5,0,-5],[5,0,5],[-5,0,5]], "triangles": [0,2,1,0,3,2]})");
    project.Write("scenes/Ground.json", R"({"objects": [{"name": "Ground", "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": "Quad"}},
        {"type": "MeshCollider", "fields": {"sharedMesh": "Quad"}}]}]})");
    LogCapture log;
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Ground"));
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
    GameObject* ground = GameObject::Find("Ground");
    auto* collider = ground->GetComponent<MeshCollider>();
    ASSERT_TRUE(collider->sharedMesh);
    EXPECT_EQ(collider->sharedMesh.GetObject(), ground->GetComponent<MeshFilter>()->sharedMesh.Get());
    RaycastHit hit;
    // The quad lies at y = 0, so a ray from y = 8 travels 8 m. The point x = z = 4 is on the
    // diagonal that the two triangles share.
    ASSERT_TRUE(Physics::Raycast({4, 8, 4}, Vector3::down, hit, 100.0f));
    EXPECT_EQ(hit.collider(), collider);
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
