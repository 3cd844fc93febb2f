/*
 * Runs the components that react to an item being hovered, grabbed or released, and two item
 * utilities, in the grab rig's simulated world. An item with listeners is built inactive, gets its
 * listeners, and is then given its Grabbable and activated, so the listeners are in place when it
 * starts. Tests drive the hand or call a hook directly and read the result from what the world
 * keeps: recorded sounds, the renderer's materials, haptic impulses or physics state. The table
 * tests run one body over rows of settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/CustomCenterOfMass.h"
#include "tovek/grab/GrabbableAudio.h"
#include "tovek/grab/GrabbableHaptics.h"
#include "tovek/grab/GrabbableHighlightMaterial.h"
#include "tovek/grab/IgnoreColliders.h"
#include "tovek/grab/PlaySoundOnGrab.h"

namespace Tovek {
namespace {

using engine::AudioEvent;
using engine::GameObject;
using engine::Vector3;
using testing::ExpectNear;

class ListenersTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        hand = MakeHand(ControllerHand::Right, {0, 1, 0});
        // Squeezed long enough to be stale: the hand keeps what a test gives it and grabs nothing itself.
        SetGrip(ControllerHand::Right, 1.0f);
        // Thirty steps of 0.02 s make 0.6 s of squeezing before a test body starts.
        Frames(30);
    }

    /// An inactive 10 cm box at `position`, so listeners added next exist before the item's creation.
    GameObject* MakeItemObject(const char* name, const Vector3& position) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        return object;
    }

    // Adds the Grabbable last and then activates the object, so it must be given an object that is
    // still inactive and already has its listeners. Callers run a frame afterwards before they use
    // the item.
    Grabbable* Finish(GameObject* object) {
        auto* item = object->AddComponent<Grabbable>();
        object->SetActive(true);
        return item;
    }

    // The list grows over the whole test, so a count covers all sounds since the start. It is a
    // reference to the recorder's own events; references to single entries should be taken after
    // the last sound has been played.
    const std::vector<AudioEvent>& Played() {
        return world->GetSystem<engine::AudioSystem>().recorder().events();
    }

    Grabber* hand = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Sounds

TEST_F(ListenersTest, GrabbableAudioPlaysEachClipWithItsOwnSettingsAtTheItem) {
    auto grabClip = engine::AudioClip::Create("Pick", 0.3f);
    auto releaseClip = engine::AudioClip::Create("Drop", 0.4f);
    GameObject* object = MakeItemObject("Mug", {0, 1, 0.05f});
    auto* audio = object->AddComponent<GrabbableAudio>();
    audio->OnGrabClip = grabClip.get();
    audio->OnReleaseClip = releaseClip.get();
    audio->OnGrabVolume = 0.5f;
    audio->OnGrabSpatialBlend = 0.25f;
    // Equal bounds give an exact pitch: time scale 1 x 1.5.
    audio->OnGrabRandomizePitchMinimun = 1.5f;
    audio->OnGrabRandomizePitchMaximum = 1.5f;
    audio->OnReleaseVolume = 0.75f;
    audio->OnReleaseSpatialBlend = 0.0f;
    Grabbable* mug = Finish(object);
    Frames(1);

    hand->GrabGrabbable(mug);
    // Moved between grab and release without a frame in between, so the hold has no chance to pull
    // the mug back. The two events must then differ in height, 1 against 1.2, which shows that a
    // sound takes the item's position at the moment it plays.
    mug->transform()->SetPosition({0, 1.2f, 0.05f});
    hand->TryRelease();

    ASSERT_EQ(Played().size(), 2u);
    const AudioEvent& grabbed = Played()[0];
    EXPECT_EQ(grabbed.clipName, "Pick");
    ExpectNear(grabbed.position, {0, 1, 0.05f});
    EXPECT_FLOAT_EQ(grabbed.volume, 0.5f);
    EXPECT_FLOAT_EQ(grabbed.spatialBlend, 0.25f);
    EXPECT_FLOAT_EQ(grabbed.pitch, 1.5f);
    const AudioEvent& released = Played()[1];
    EXPECT_EQ(released.clipName, "Drop");
    ExpectNear(released.position, {0, 1.2f, 0.05f});
    EXPECT_FLOAT_EQ(released.volume, 0.75f);
    EXPECT_FLOAT_EQ(released.spatialBlend, 0.0f);
    // The grab's pitch range of 1.5 must not leak into the release, which plays at the plain time
    // scale of 1.
    EXPECT_FLOAT_EQ(released.pitch, 1.0f);
}

TEST_F(ListenersTest, PlaySoundOnGrabPlaysOnlyOnGrabAndUnsetClipsAreSilent) {
    auto clip = engine::AudioClip::Create("Click", 0.1f);
    GameObject* object = MakeItemObject("Switch", {0, 1, 0.05f});
    auto* sound = object->AddComponent<PlaySoundOnGrab>();
    sound->SoundToPlay = clip.get();
    sound->Volume = 0.3f;
    // A listener with no clips set at all.
    object->AddComponent<GrabbableAudio>();
    Grabbable* item = Finish(object);
    Frames(1);

    hand->GrabGrabbable(item);
    hand->TryRelease();
    // One event after a grab and a release covers both claims: the release added nothing, and
    // neither did the listener without clips.
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clipName, "Click");
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.3f);

    // A clip destroyed since it was set is skipped the same way.
    clip.reset();
    hand->GrabGrabbable(item);
    EXPECT_EQ(Played().size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Highlights

class HighlightTest : public ListenersTest {
protected:
    // The highlight list, the child renderer and its materials are all set while the crate is
    // inactive, because the start materials are collected when it starts. The final frame lets
    // that happen before the test body runs.
    void SetUp() override {
        ListenersTest::SetUp();
        standard->SetColor({0.2f, 0.4f, 0.6f, 1});
        GameObject* object = MakeItemObject("Crate", {0, 1, 0.05f});
        highlight = object->AddComponent<GrabbableHighlightMaterial>();
        highlight->HighlightMaterials = {glow.get()};
        // The renderer sits on a child and is found at start.
        GameObject* mesh = GameObject::Create("Mesh");
        mesh->transform()->SetParent(object->transform(), false);
        renderer = mesh->AddComponent<engine::MeshRenderer>();
        renderer->sharedMaterials = {standard.get()};
        crate = Finish(object);
        // Away from the hand until a test brings it near.
        hand->transform()->SetPosition({0, 1, 2});
        Frames(1);
    }

    engine::Material* Shown() const { return renderer->sharedMaterial(); }

    // The fixture owns both materials, while the renderer and the highlight list receive plain
    // pointers. As members they outlive the test body and TearDown.
    std::unique_ptr<engine::Material> standard = engine::Material::Create("Wood");
    std::unique_ptr<engine::Material> glow = engine::Material::Create("Glow");
    GrabbableHighlightMaterial* highlight = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    Grabbable* crate = nullptr;
};

TEST_F(HighlightTest, ACandidateGlowsAndGetsItsStartMaterialsBackWhenLeftOrGrabbed) {
    ASSERT_EQ(highlight->StandardMaterials.size(), 1u);
    // Compared with the start material by colour and not by address, so the listener is free to
    // hold an instance other than the one in the fixture. Later checks compare with this pointer.
    engine::Material* atStart = highlight->StandardMaterials[0].Get();
    ASSERT_NE(atStart, nullptr);
    EXPECT_EQ(atStart->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));

    hand->transform()->SetPosition({0, 1, 0});
    Frames(2);
    ASSERT_EQ(hand->GrabsInTrigger()->ClosestGrabbable, crate);
    EXPECT_EQ(Shown(), glow.get());

    hand->transform()->SetPosition({0, 1, 2});
    Frames(2);
    EXPECT_EQ(Shown(), atStart);

    hand->transform()->SetPosition({0, 1, 0});
    Frames(2);
    ASSERT_EQ(Shown(), glow.get());
    hand->GrabGrabbable(crate);
    // No frame runs between the grab and this check, so the start materials must come back within
    // the grab call itself.
    EXPECT_EQ(Shown(), atStart);
}

// Fields left out of a row are false. Both rows that expect no glow switch the other setting on,
// so code that mixed up the two settings would glow and fail.
struct HighlightSettingCase {
    const char* what;
    bool nearby;  // HighlightOnGrabbable
    bool remote;  // HighlightOnRemoteGrabbable
    bool remoteHook;
    bool glows;
};
const HighlightSettingCase cHighlightSettingCases[] = {
    {.what = "nearby, on", .nearby = true, .glows = true},
    {.what = "nearby, off", .remote = true},
    {.what = "remote, on", .remote = true, .remoteHook = true, .glows = true},
    {.what = "remote, off", .nearby = true, .remoteHook = true},
};
using HighlightSettingTest = engine::testing::TableTest<HighlightTest, HighlightSettingCase>;

// Calls the hooks directly while the hand stays 2 m away, so the setting alone decides the outcome
// and no trigger detection takes part.
TEST_P(HighlightSettingTest, EachSettingGatesItsOwnKindOfCandidate) {
    const HighlightSettingCase& c = GetParam();
    highlight->HighlightOnGrabbable = c.nearby;
    highlight->HighlightOnRemoteGrabbable = c.remote;
    if (c.remoteHook) {
        highlight->OnBecomesClosestRemoteGrabbable(ControllerHand::Right);
    } else {
        highlight->OnBecomesClosestGrabbable(ControllerHand::Right);
    }
    EXPECT_EQ(Shown() == glow.get(), c.glows);
}
INSTANTIATE_TEST_SUITE_P(Highlight, HighlightSettingTest, ::testing::ValuesIn(cHighlightSettingCases),
                         engine::testing::RowName{});

TEST_F(HighlightTest, AnEmptyHighlightListLeavesTheRendererAlone) {
    highlight->HighlightMaterials.clear();
    // Copying the empty list to the renderer would leave the crate with no material at all, so
    // both the list's size and its entry are checked.
    highlight->HighlightItem();
    ASSERT_EQ(renderer->sharedMaterials.size(), 1u);
    EXPECT_EQ(Shown(), highlight->StandardMaterials[0].Get());
}

// ---------------------------------------------------------------------------------------------
// Haptics

TEST_F(ListenersTest, HapticsPulseAFixedTenthOnContactOnlyWhileHeld) {
    GameObject* object = MakeItemObject("Bat", {0, 1, 0.05f});
    auto* haptics = object->AddComponent<GrabbableHaptics>();
    // Both settings differ from the expected 0.1, so a contact pulse that used 0.6 or 0.3 would be
    // noticed.
    haptics->VibrateAmplitude = 0.6f;
    haptics->VibrateDuration = 0.3f;
    haptics->HapticsOnValidPickup = false;
    Grabbable* bat = Finish(object);
    Frames(1);
    hand->GrabGrabbable(bat);
    Frames(1);
    ASSERT_EQ(xr.sim.HapticImpulsesOf(xr.right).size(), 1u);  // the grab's own pulse

    // The wall is 0.1 m thick around z 0.12, so its near face is at 0.07. A bat centred at z 0.05
    // reaches to 0.1 and overlaps it by 3 cm. Two frames let the contact be reported; removing the
    // wall and running one more frame ends it, so the next strike counts as a new contact.
    auto strike = [&] {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({0, 1, 0.12f});
        wall->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
        Frames(2);
        engine::DestroyImmediate(wall);
        Frames(1);
    };
    strike();
    auto pulses = xr.sim.HapticImpulsesOf(xr.right);
    // The impulses add up over the test: index 0 is the grab's pulse and index 1 is the contact's.
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_FLOAT_EQ(pulses[1].amplitude, 0.1f);
    EXPECT_FLOAT_EQ(pulses[1].duration, 0.1f);

    hand->TryRelease();
    // Puts the bat back where the wall overlaps it, since the first strike may have pushed it
    // away. Otherwise an unchanged count could simply mean that the wall had missed.
    bat->transform()->SetPosition({0, 1, 0.05f});
    strike();
    EXPECT_EQ(xr.sim.HapticImpulsesOf(xr.right).size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Item utilities

struct CenterOfMassCase {
    const char* what;
    // Adds a child object as marker. The vector is set in both rows, so the marker row proves
    // precedence and not just a fallback.
    bool marker;
    Vector3 expected;
};
const CenterOfMassCase cCenterOfMassCases[] = {
    {.what = "vector only", .expected = {0.2f, 0, 0}},
    {.what = "marker wins", .marker = true, .expected = {0, -0.1f, 0.05f}},
};
using CenterOfMassTest = engine::testing::TableTest<ListenersTest, CenterOfMassCase>;

TEST_P(CenterOfMassTest, CustomCenterOfMassTakesTheMarkersLocalPositionOverTheVector) {
    const CenterOfMassCase& c = GetParam();
    GameObject* pistol = GameObject::Create("Pistol");
    // Away from the origin, so that local and world coordinates differ: the marker's world
    // position is (3, 0.9, 0.05), while the expected centre is its local (0, -0.1, 0.05).
    pistol->transform()->SetPosition({3, 1, 0});
    pistol->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.3f};
    pistol->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* center = pistol->AddComponent<CustomCenterOfMass>();
    center->CenterOfMass = {0.2f, 0, 0};
    if (c.marker) {
        GameObject* grip = GameObject::Create("Grip");
        grip->transform()->SetParent(pistol->transform(), false);
        grip->transform()->SetLocalPosition({0, -0.1f, 0.05f});
        center->CenterOfMassTransform = grip->transform();
    }
    Frames(1);
    ExpectNear(pistol->GetComponent<engine::Rigidbody>()->centerOfMass(), c.expected, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(Listeners, CenterOfMassTest, ::testing::ValuesIn(cCenterOfMassCases),
                         engine::testing::RowName{});

TEST_F(ListenersTest, CustomCenterOfMassWithoutABodyHasNothingToSet) {
    // Nothing to set, and nothing breaks.
    GameObject::Create("Loose")->AddComponent<CustomCenterOfMass>()->CenterOfMass = {1, 0, 0};
    Frames(1);
}

TEST_F(ListenersTest, IgnoreCollidersLetsTheItemFallThroughListedEnabledColliders) {
    auto makeShelf = [](const char* name, float height) {
        GameObject* shelf = GameObject::Create(name);
        shelf->transform()->SetPosition({5, height, 0});
        return shelf->AddComponent<engine::BoxCollider>();
    };
    // The shelves are 1 m boxes, so the upper one spans heights 0.5 to 1.5. The box starts at 1.6
    // with its underside at 1.5, right on that shelf, and would stay there if the pair were not
    // ignored.
    engine::BoxCollider* upper = makeShelf("Upper", 1.0f);
    engine::BoxCollider* lower = makeShelf("Lower", 0.0f);
    engine::BoxCollider* disabled = makeShelf("Disabled", -3.0f);
    disabled->SetEnabled(false);
    engine::BoxCollider* gone = makeShelf("Gone", -4.0f);

    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({5, 1.6f, 0});
    auto* own = box->AddComponent<engine::BoxCollider>();
    own->size = {0.2f, 0.2f, 0.2f};
    box->AddComponent<engine::Rigidbody>();
    auto* ignore = box->AddComponent<IgnoreColliders>();
    ignore->CollidersToIgnore = {upper, disabled, gone};
    // Destroyed after it was listed but before the first frame, so the component meets a dead
    // entry when it goes through its list.
    engine::DestroyImmediate(gone->gameObject());

    Frames(100);  // 2 s: long enough to land on either shelf
    // Resting on the lower shelf: its top at 0.5, the box's half size 0.1.
    EXPECT_NEAR(box->transform()->position().y, 0.6f, 0.02f);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(upper, own));
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(lower, own));
    // Listed, yet not ignored, because the collider was disabled when the list was applied.
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(disabled, own));
}

}  // namespace
}  // namespace Tovek
