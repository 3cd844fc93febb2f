/*
 * Writes a small project to disk, loads its scene and checks that components come back by their
 * registered names with settings and resource references filled in. The fixture registers the
 * types first, the test then writes resources and scene, loads, and steps the world once before
 * looking anything up. Values are read from the live components, and for the physics helpers from
 * the physics state they changed, so both the loading and the start-up work are covered.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputActionReference.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/ProjectFolder.h"
#include "tests/support/WorldFixture.h"
#include "tovek/grab/CustomCenterOfMass.h"
#include "tovek/grab/GrabTypes.h"
#include "tovek/grab/GrabbableAudio.h"
#include "tovek/grab/GrabbableHighlight.h"
#include "tovek/grab/GrabbableHighlightMaterial.h"
#include "tovek/grab/Grabber.h"
#include "tovek/grab/IgnoreColliders.h"
#include "tovek/grab/PlaySoundOnGrab.h"
#include "tovek/ui/UITrigger.h"
#include "tovek/ui/UiTypes.h"

namespace Tovek {
namespace {

using engine::GameObject;

/// Scene and resource files in a temporary project folder, loaded by the types' registered names.
class GrabSceneFileTest : public engine::testing::WorldFixture {
protected:
    // The scene file names its components as plain strings, so every type it uses has to be in the
    // registry before the load. The registry is global rather than owned by this fixture.
    GrabSceneFileTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterDataTypes(registry);
        engine::RegisterAudioTypes(registry);
        engine::RegisterInputTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterRenderTypes(registry);
        RegisterGrabTypes(registry);
        Tovek::RegisterUiTypes(registry);
    }
    // The world is released here because members are destroyed before the base class. Left to the
    // base, it would outlive `project` and its folder.
    ~GrabSceneFileTest() override { world.reset(); }

    engine::testing::ProjectFolder project{"tovek-grab-"};
};

TEST_F(GrabSceneFileTest, ListenersHandsAndMarkersLoadByNameWithTheirSettingKeys) {
    project.Write("resources/Pick.clip.json", R"({"length": 0.2})");
    project.Write("resources/Glow.material.json", R"({"color": [1, 1, 0, 1]})");
    // The scene reaches the input action in two hops: its "Grab" names the reference file below,
    // which points to this asset and to the path "Hands/Grab", map first and action second.
    project.Write("resources/Hands.inputactions.json",
                  R"({"maps": [{"name": "Hands", "actions": [{"name": "Grab", "type": "Value",
              "bindings": ["<XRController>{RightHand}/{trigger}"]}]}]})");
    project.Write("resources/Grab.inputactionref.json",
                  R"({"asset": "Hands.inputactions.json", "action": "Hands/Grab"})");
    // Keys must match the field names letter for letter, "Minimun" included. Resources are named
    // without folder or extension, so "Pick" finds Pick.clip.json, and "Shelf#BoxCollider" selects
    // a component on another object.
    project.Write("scenes/Bench.json", R"({"objects": [
        {"name": "Shelf", "components": [{"type": "BoxCollider"}]},
        {"name": "Hand", "components": [{"type": "Grabber", "fields": {"HandSide": 1, "GrabAction": "Grab"}}]},
        {"name": "Fingertip", "components": [{"type": "UITrigger"}]},
        {"name": "Mug", "position": [0, 3, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}},
            {"type": "Rigidbody", "fields": {"useGravity": false}},
            {"type": "GrabbableAudio", "fields": {"OnGrabClip": "Pick", "OnReleaseClip": "Pick",
                "OnGrabRandomizePitchMinimun": 0.8, "OnGrabRandomizePitchMaximum": 1.2,
                "OnReleaseRandomizePitchMinimun": 0.7, "OnReleaseRandomizePitchMaximum": 1.3,
                "OnGrabVolume": 0.4, "OnReleaseSpatialBlend": 0.5}},
            {"type": "PlaySoundOnGrab", "fields": {"SoundToPlay": "Pick", "RandomizePitchMinimun": 0.9,
                "RandomizePitchMaximum": 1.1, "SpatialBlend": 0}},
            {"type": "GrabbableHighlight", "fields": {"HighlightOnRemoteGrabbable": false}},
            {"type": "GrabbableHighlightMaterial", "fields": {"HighlightMaterials": ["Glow"],
                "HighlightOnGrabbable": false}},
            {"type": "CustomCenterOfMass", "fields": {"CenterOfMass": [0, 0.1, 0], "ShowGizmo": false}},
            {"type": "IgnoreColliders", "fields": {"CollidersToIgnore": ["Shelf#BoxCollider"]}},
            {"type": "Grabbable"}
        ]}
    ]})");
    // A failed load stops the test here, as the lookups below would have no objects to work on.
    ASSERT_TRUE(world->GetSystem<engine::SceneManager>().LoadNow("Bench"));
    // This step lets the components start, which the centre of mass and ignored collision checks
    // depend on.
    world->Step(0.02f);

    GameObject* mug = GameObject::Find("Mug");
    ASSERT_NE(mug, nullptr);
    auto* audio = mug->GetComponent<GrabbableAudio>();
    ASSERT_NE(audio, nullptr);
    // The reference is tested before its name is read, because a clip that was not found would
    // leave nothing to dereference.
    ASSERT_TRUE(audio->OnGrabClip);
    EXPECT_EQ(audio->OnGrabClip->name(), "Pick");
    EXPECT_EQ(audio->OnReleaseClip, audio->OnGrabClip);
    // The four pitch limits all differ, so two settings stored in each other's fields would show
    // up.
    EXPECT_FLOAT_EQ(audio->OnGrabRandomizePitchMinimun, 0.8f);
    EXPECT_FLOAT_EQ(audio->OnGrabRandomizePitchMaximum, 1.2f);
    EXPECT_FLOAT_EQ(audio->OnReleaseRandomizePitchMinimun, 0.7f);
    EXPECT_FLOAT_EQ(audio->OnReleaseRandomizePitchMaximum, 1.3f);
    EXPECT_FLOAT_EQ(audio->OnGrabVolume, 0.4f);
    EXPECT_FLOAT_EQ(audio->OnReleaseSpatialBlend, 0.5f);

    auto* sound = mug->GetComponent<PlaySoundOnGrab>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->SoundToPlay);
    EXPECT_FLOAT_EQ(sound->RandomizePitchMinimun, 0.9f);
    EXPECT_FLOAT_EQ(sound->RandomizePitchMaximum, 1.1f);
    EXPECT_FLOAT_EQ(sound->SpatialBlend, 0.0f);

    auto* plain = mug->GetComponent<GrabbableHighlight>();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->HighlightOnRemoteGrabbable);
    auto* material = mug->GetComponent<GrabbableHighlightMaterial>();
    ASSERT_NE(material, nullptr);
    EXPECT_FALSE(material->HighlightOnGrabbable);
    // The size check has to stop the test on failure, since the next lines index element 0.
    ASSERT_EQ(material->HighlightMaterials.size(), 1u);
    ASSERT_TRUE(material->HighlightMaterials[0]);
    EXPECT_EQ(material->HighlightMaterials[0]->color(), (engine::Color{1, 1, 0, 1}));

    // The utilities did their work at start.
    EXPECT_EQ(mug->GetComponent<engine::Rigidbody>()->centerOfMass(), (engine::Vector3{0, 0.1f, 0}));
    // Asking the physics system instead of the component shows that the collider reference was
    // resolved and that the pair was really registered.
    EXPECT_TRUE(
        engine::Physics::GetIgnoreCollision(GameObject::Find("Shelf")->GetComponent<engine::BoxCollider>(),
                                            mug->GetComponent<engine::BoxCollider>()));

    auto* grabber = GameObject::Find("Hand")->GetComponent<Grabber>();
    ASSERT_NE(grabber, nullptr);
    // A loaded reference alone is not enough: the next check also needs the action inside the
    // asset to be found.
    ASSERT_TRUE(grabber->GrabAction);
    EXPECT_NE(grabber->GrabAction->action(), nullptr);
    EXPECT_NE(GameObject::Find("Fingertip")->GetComponent<UITrigger>(), nullptr);
}

}  // namespace
}  // namespace Tovek
