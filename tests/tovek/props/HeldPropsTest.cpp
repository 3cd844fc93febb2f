/*
 * Tests props that act while held or when they hit something: a laser sword, a marker, a
 * flashlight and impact sounds. Each fixture builds on PropsRig, wires up the prop's parts and
 * hands the object to Finish before frames run. Grip and trigger values set on the simulated
 * controller reach the prop as frames pass, and the results are read from transforms, lines, the
 * light, recorded audio events and haptic pulses. Some marker tests hold the marker out of reach
 * of the board and call DrawPoint themselves, so that only chosen points are drawn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/props/PropsRig.h"
#include "tovek/props/CollisionSound.h"
#include "tovek/props/Flashlight.h"
#include "tovek/props/LaserSword.h"
#include "tovek/props/Marker.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::cStep;
using testing::ExpectNear;

// The rays of the sword and the marker are masked to this one layer, so a surface counts as hit
// only after it is put there, as WallAt and the marker's board are.
constexpr int cWallLayer = 8;

// ---------------------------------------------------------------------------------------------
// Laser sword

class LaserSwordTest : public testing::PropsRig {
protected:
    // Hand at the origin of the item, hilt at z = 0.05, blade and ray along +Z. Tests place walls
    // relative to that hilt, so its position and the 0.05 in WallAt have to change together.
    void SetUp() override {
        PropsRig::SetUp();
        hand = StaleHand({0, 1, 0});
        GameObject* object = ItemObject("Sword", {0, 1, 0.05f});
        sword = object->AddComponent<LaserSword>();

        GameObject* bladeObject = GameObject::Create("Blade");
        bladeObject->transform()->SetParent(object->transform(), false);
        // Zero length means switched off. The sword grows the blade by its Y scale, where 1 is
        // full length.
        bladeObject->transform()->SetLocalScale({1, 0, 1});
        blade = bladeObject->transform();
        // The ray starts at the hilt and runs along +Z (the ray object's up is turned onto +Z).
        GameObject* ray = GameObject::Create("Ray");
        ray->transform()->SetParent(object->transform(), false);
        ray->transform()->SetLocalEulerAngles({90, 0, 0});
        // The sparks need a parent: the sword places and turns that holder at the point of
        // contact, and the tests read the pose from it.
        GameObject* sparkHolder = GameObject::Create("SparkHolder");
        GameObject* sparkObject = GameObject::Create("Sparks");
        sparkObject->transform()->SetParent(sparkHolder->transform(), false);
        sparks = sparkObject->AddComponent<engine::ParticleSystem>();
        hum = object->AddComponent<engine::AudioSource>();

        sword->BladeTransform = blade;
        sword->RaycastTransform = ray->transform();
        sword->CollisionParticle = sparks;
        sword->CollisionAudio = hum;
        sword->LaserCollision = engine::LayerMask(1 << cWallLayer);
        item = Finish(object);
        Frames(1);
    }

    /// A wall whose near face is `distance` metres along the blade from the hilt.
    GameObject* WallAt(float distance) {
        // The centre is half the 0.1 m thickness behind the near face: for a distance of 0.4 the
        // centre is at z = 0.5 and the face at 0.45.
        GameObject* wall = Wall("Wall", {0, 1, 0.05f + distance + 0.05f}, {1, 1, 0.1f});
        wall->SetLayer(cWallLayer);
        return wall;
    }

    Grabber* hand = nullptr;
    LaserSword* sword = nullptr;
    Grabbable* item = nullptr;
    engine::Transform* blade = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    engine::AudioSource* hum = nullptr;
};

TEST_F(LaserSwordTest, TriggerAboveATenthOfFullSwitchesTheBladeAndReleaseKeepsIt) {
    hand->GrabGrabbable(item);
    SetGrip(ControllerHand::Right, 1.0f);
    SetTrigger(ControllerHand::Right, 0.2f);
    // Twenty frames rule out a mere delay: a trigger of 0.2 leaves the blade off however long it
    // is held, while 0.5 below turns it on.
    Frames(20);
    EXPECT_FALSE(sword->BladeEnabled);
    EXPECT_FALSE(blade->gameObject()->activeSelf());  // never grew past 0.01

    SetTrigger(ControllerHand::Right, 0.5f);
    Frames(1);
    EXPECT_TRUE(sword->BladeEnabled);
    // The item hands the trigger on after the sword's own update; the next frame eases at 10/s: 0.2.
    Frames(1);
    // Each frame covers 10 × 0.02 = 0.2 of what is left, so the scale runs 0.2, 0.36, 0.488 and so
    // on. After 60 more frames the rest is far below the tolerance.
    EXPECT_NEAR(blade->localScale().y, 0.2f, 1e-4f);
    EXPECT_TRUE(blade->gameObject()->activeSelf());
    Frames(60);
    EXPECT_NEAR(blade->localScale().y, 1.0f, 1e-4f);

    // The trigger is still pulled, so this shows that losing the hand does not switch the blade
    // off.
    hand->TryRelease();
    Frames(30);
    EXPECT_TRUE(sword->BladeEnabled);
    EXPECT_NEAR(blade->localScale().y, 1.0f, 1e-4f);
}

TEST_F(LaserSwordTest, ABladeTouchingAWallIsCutThereSparksHumsAndPulsesOnlyTheHoldingHand) {
    WallAt(0.4f);
    hand->GrabGrabbable(item);
    SetGrip(ControllerHand::Right, 1.0f);
    SetTrigger(ControllerHand::Right, 1.0f);
    Frames(30);
    EXPECT_TRUE(sword->Colliding);
    // Scale and metres agree along the blade, so a wall 0.4 m from the hilt cuts it to a scale of
    // 0.4.
    EXPECT_NEAR(blade->localScale().y, 0.4f, 1e-3f);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_NEAR(sparks->transform()->parent()->position().z, 0.05f + 0.4f, 1e-3f);
    // The sparks point back along the wall's normal, towards the hilt.
    ExpectNear(sparks->transform()->parent()->up(), {0, 0, -1});
    // Twice the pitch of 1 that the hum has when nothing is touched.
    EXPECT_FLOAT_EQ(hum->pitch(), 2.0f);
    const size_t pulsesWhileHeld = xr.sim.HapticImpulsesOf(xr.right).size();
    // More than 20 pulses in 30 frames: they repeat for as long as the blade touches, not just
    // once at first contact.
    EXPECT_GT(pulsesWhileHeld, 20u);

    // Dropped with the blade still on: it keeps cutting, but the last holder's hand feels nothing.
    hand->TryRelease();
    // Puts the sword back in the pose the wall was placed for and stops it, so whatever motion the
    // release gave it cannot take the blade off the wall.
    item->transform()->SetPosition({0, 1, 0.05f});
    item->transform()->SetRotation(engine::Quaternion::identity);
    item->rigid()->SetVelocity(Vector3::zero);
    Frames(5);
    EXPECT_TRUE(sword->Colliding);
    // The count must not grow although the blade still touches, which shows that pulses need a
    // current holder.
    EXPECT_EQ(xr.sim.HapticImpulsesOf(xr.right).size(), pulsesWhileHeld);
}

TEST_F(LaserSwordTest, WithoutSparksTheBladeIsNeverCutShort) {
    // Taken away after SetUp. With no particle system the contact handling as a whole stays out:
    // no cut, no Colliding flag and no raised pitch, even with a wall in the way.
    sword->CollisionParticle = nullptr;
    WallAt(0.4f);
    hand->GrabGrabbable(item);
    SetGrip(ControllerHand::Right, 1.0f);
    SetTrigger(ControllerHand::Right, 1.0f);
    // Long enough for the blade to reach full length, so a blade that is still growing is not
    // mistaken for one that was cut.
    Frames(60);
    EXPECT_FALSE(sword->Colliding);
    EXPECT_NEAR(blade->localScale().y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hum->pitch(), 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Marker

class MarkerTest : public testing::PropsRig {
protected:
    // With the item at z = 0 the tip is at 0.05 and the board's face at 0.1. The reach is 0.1, so
    // the marker can touch the board from there; tests move the item to change the distance.
    void SetUp() override {
        PropsRig::SetUp();
        hand = StaleHand({0, 1, 0});
        GameObject* object = ItemObject("Marker", {0, 1, 0});
        marker = object->AddComponent<Marker>();
        GameObject* tip = GameObject::Create("Tip");
        tip->transform()->SetParent(object->transform(), false);
        // At the front face, turned so the ray runs along +Z.
        tip->transform()->SetLocalPositionAndRotation({0, 0, 0.05f}, engine::Quaternion::Euler(90, 0, 0));
        marker->RaycastStart = tip->transform();
        marker->DrawingLayers = engine::LayerMask(1 << cWallLayer);
        marker->RaycastLength = 0.1f;
        item = Finish(object);
        // The board's face is at z = 0.1.
        board = Wall("Board", {0, 1, 0.15f}, {2, 2, 0.1f});
        board->SetLayer(cWallLayer);
        Frames(1);
    }

    engine::LineRenderer* Line() const { return marker->CurrentLine(); }
    // Each line is a child of the holder, so the child count is the number of lines; without a
    // holder the answer is 0.
    int Lines() const { return marker->LineHolder() != nullptr ? marker->LineHolder()->childCount() : 0; }

    Grabber* hand = nullptr;
    Marker* marker = nullptr;
    Grabbable* item = nullptr;
    GameObject* board = nullptr;
};

TEST_F(MarkerTest, DrawsOnlyWhileHeldAndWiderWhenPressedHarder) {
    // Tip at z 0.075, 0.025 m from the board: a quarter of the reach used, three quarters of the width.
    item->transform()->SetPosition({0, 1, 0.025f});
    Frames(5);
    EXPECT_EQ(Lines(), 0) << "not held: nothing is drawn";

    hand->GrabGrabbable(item);
    ASSERT_NE(Line(), nullptr) << "the first ray runs inside the grab";
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(marker->LineHolder()->gameObject()->name(), "MarkerLineHolder");
    EXPECT_EQ(Line()->gameObject()->name(), "DrawLine");
    // The width is the unused share of the reach times the full 0.02: (1 - 0.025 / 0.1) × 0.02 =
    // 0.015.
    EXPECT_NEAR(Line()->startWidth, 0.75f * 0.02f, 1e-5f);
    // The first point is stored twice, so a stroke is a valid line before the tip has moved.
    EXPECT_EQ(Line()->positionCount(), 2);
    // Half a millimetre in front of the board, so the stroke does not lie in the same plane as its
    // surface.
    EXPECT_NEAR(Line()->GetPosition(0).z, 0.1f - 0.0005f, 1e-5f);
    EXPECT_EQ(Line()->alignment, engine::LineAlignment::TransformZ);
    EXPECT_EQ(Line()->numCapVertices, 5);

    hand->TryRelease();
    // Moved half a metre sideways but still in reach of the board: a held marker would add a point
    // here.
    item->transform()->SetPosition({0.5f, 1, 0.025f});
    Frames(5);
    EXPECT_EQ(Line()->positionCount(), 2);
}

TEST_F(MarkerTest, StrokesSkipNearPointsSplitOnWidthChangesAndRestartAfterALift) {
    item->transform()->SetPosition({0, 1, -0.5f});  // out of reach: only the points given here are drawn
    hand->GrabGrabbable(item);
    const engine::Quaternion facing = engine::Quaternion::identity;
    marker->DrawPoint({0, 1, 0.05f}, facing, 0.01f, marker->DrawColor);
    // Kept because CurrentLine moves on to the new line after a split, and the old one still has
    // to be checked.
    engine::LineRenderer* first = Line();
    marker->DrawPoint({0.01f, 1, 0.05f}, facing, 0.01f, marker->DrawColor);  // within 0.02: skipped
    EXPECT_EQ(first->positionCount(), 2);
    // The distance is measured from the last point that was kept, x = 0, and not from the skipped
    // one at 0.01. 0.03 is more than 0.02, so it is added.
    marker->DrawPoint({0.03f, 1, 0.05f}, facing, 0.01f, marker->DrawColor);
    EXPECT_EQ(first->positionCount(), 3);

    // A width change of more than a millimetre continues the stroke from the last point in a new line.
    marker->DrawPoint({0.06f, 1, 0.05f}, facing, 0.012f, marker->DrawColor);
    ASSERT_NE(Line(), first);
    EXPECT_EQ(first->positionCount(), 3) << "the finished line stays as it was";
    // The new line begins at the last point of the old one, so the change of width leaves no gap.
    ExpectNear(Line()->GetPosition(0), {0.03f, 1, 0.05f});
    ExpectNear(Line()->GetPosition(1), {0.06f, 1, 0.05f});
    EXPECT_EQ(Lines(), 2);
}

// The first call gives two positions and each later one adds one, so the loop's 98th point fills
// the line and the 99th opens the second. The points are 0.03 apart, so none is skipped as too
// near.
TEST_F(MarkerTest, ALineHoldsAtMostAHundredPoints) {
    item->transform()->SetPosition({0, 1, -0.5f});
    hand->GrabGrabbable(item);
    marker->DrawPoint({0, 1, 0.05f}, engine::Quaternion::identity, 0.01f, marker->DrawColor);
    for (int i = 1; i <= 120; ++i) {
        marker->DrawPoint({0.03f * i, 1, 0.05f}, engine::Quaternion::identity, 0.01f, marker->DrawColor);
    }
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(marker->LineHolder()
                  ->GetChild(0)
                  ->gameObject()
                  ->GetComponent<engine::LineRenderer>()
                  ->positionCount(),
              100);
}

// Lifting depends on the ray losing the board, not on the hand letting go. The release half keeps
// the line, the second half starts a new one.
TEST_F(MarkerTest, ATipThatLeavesTheBoardLiftsThePenAndAReleaseDoesNot) {
    item->transform()->SetPosition({0, 1, 0.025f});
    hand->GrabGrabbable(item);
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(1);
    engine::LineRenderer* first = Line();
    ASSERT_NE(first, nullptr);

    // Released and grabbed again while touching: the stroke goes on in the same line.
    hand->TryRelease();
    item->transform()->SetPosition({0.05f, 1, 0.025f});
    // Stops any motion left from the release, so the tip stays at the same distance from the
    // board. A changed distance would change the width and split the line for another reason.
    item->rigid()->SetVelocity(Vector3::zero);
    Frames(1);
    hand->GrabGrabbable(item);
    EXPECT_EQ(Line(), first);
    // Two positions from the first grab and one from the second, 0.05 m away.
    EXPECT_EQ(first->positionCount(), 3);

    // Off the board and back: a new stroke starts where the tip lands.
    marker->DrawPoint({0.3f, 1, 0.05f}, engine::Quaternion::identity, 0.015f, marker->DrawColor);
    // One frame with the board gone makes the ray miss, and that lifts the pen. The width stays at
    // 0.015 on both sides of it, so a width change cannot be what starts the new line.
    board->SetActive(false);
    Frames(1);
    board->SetActive(true);
    marker->DrawPoint({0.4f, 1, 0.05f}, engine::Quaternion::identity, 0.015f, marker->DrawColor);
    ASSERT_NE(Line(), first);
    ExpectNear(Line()->GetPosition(0), {0.4f, 1, 0.05f});
    // Equal to the first position: the new stroke holds its landing point twice and is not joined
    // to the point at 0.3.
    ExpectNear(Line()->GetPosition(1), {0.4f, 1, 0.05f});
}

// ---------------------------------------------------------------------------------------------
// Flashlight

TEST_F(LaserSwordTest, FlashlightFollowsTheTriggerAndGoesDarkOnRelease) {
    GameObject* object = ItemObject("Torch", {0.5f, 1, 0});
    auto* torch = object->AddComponent<Flashlight>();
    GameObject* lamp = GameObject::Create("Lamp");
    auto* light = lamp->AddComponent<engine::Light>();
    // Starts dark, so the later check proves that the trigger turned it on.
    light->SetEnabled(false);
    GameObject* lightSwitch = GameObject::Create("Switch");
    lightSwitch->transform()->SetLocalPosition({0.02f, 0.01f, 0.03f});
    torch->SpotLight = light;
    torch->LightSwitch = lightSwitch->transform();
    Grabbable* torchItem = Finish(object);
    Frames(1);

    hand->GrabGrabbable(torchItem);
    SetGrip(ControllerHand::Right, 1.0f);
    SetTrigger(ControllerHand::Right, 0.5f);
    Frames(2);
    EXPECT_TRUE(light->enabled());
    // Half a trigger pull moves the switch from 0.02 to 0.01 along X; Y and Z keep their values.
    ExpectNear(lightSwitch->transform()->localPosition(), {0.01f, 0.01f, 0.03f}, 1e-5f);

    // In the frame of the release; later frames place the switch by the trigger value again.
    SetTrigger(ControllerHand::Right, 0.0f);
    Frames(1);
    EXPECT_FALSE(light->enabled());
    ExpectNear(lightSwitch->transform()->localPosition(), {0.02f, 0.01f, 0.03f}, 1e-5f);
}

// ---------------------------------------------------------------------------------------------
// Impact sounds

class CollisionSoundTest : public testing::PropsRig {
protected:
    void SetUp() override {
        PropsRig::SetUp();
        // The fixture owns the clip and the sound components get a plain pointer, so it has to
        // live as long as they are in use. Its name is what Plays searches for.
        clip = engine::AudioClip::Create("Clack", 0.3f);
        Wall("Floor", {0, -0.5f, 0}, {10, 1, 10});
    }

    /// A 10 cm box with the sound, `height` metres above the floor.
    GameObject* SoundingBox(const char* name, float height) {
        // The object's position is its centre, half a box above its lower face. Finish is left to
        // the caller, who can still change the object.
        GameObject* object = ItemObject(name, {0, height + 0.05f, 0});
        object->AddComponent<CollisionSound>()->CollisionAudio = clip.get();
        return object;
    }

    // Goes through all recorded audio events in order and copies those that started this clip.
    // Nothing is cleared between calls, so a test counts every play since it began.
    std::vector<engine::AudioEvent> Plays() const {
        std::vector<engine::AudioEvent> plays;
        for (const auto& event : world->GetSystem<engine::AudioSystem>().recorder().events()) {
            if (event.kind == engine::AudioEventKind::Play && event.clipName == "Clack") {
                plays.push_back(event);
            }
        }
        return plays;
    }

    std::unique_ptr<engine::AudioClip> clip;
};

// `what` labels the row and also names the box; `volume` is what the first contact at `speed` m/s
// should play.
struct ImpactCase {
    const char* what;
    float speed;
    float volume;
};
// Volume is speed / 10 held between 0.25 and 1: 30 m/s gives 3 and is cut to 1, 5 gives 0.5, and 1
// gives 0.1 and is raised to 0.25.
const ImpactCase cImpactCases[] = {
    {.what = "hard hit: capped at the maximum", .speed = 30.0f, .volume = 1.0f},
    {.what = "middle: a tenth of the speed", .speed = 5.0f, .volume = 0.5f},
    {.what = "soft hit: raised to the minimum", .speed = 1.0f, .volume = 0.25f},
};
using ImpactVolumeTest = engine::testing::TableTest<CollisionSoundTest, ImpactCase>;

TEST_P(ImpactVolumeTest, VolumeFollowsTheImpactSpeedWithinItsBounds) {
    const ImpactCase& row = GetParam();
    // One step leaves the box 1 cm short of the floor and the next carries it in, so the third
    // step's contact test finds it overlapping. A face resting exactly on the floor would be a
    // float tie that the box test settles either way.
    GameObject* box = SoundingBox(row.what, 0.01f + row.speed * cStep);
    Finish(box);
    Frames(15);  // past the 0.2 s of settling
    box->GetComponent<engine::Rigidbody>()->SetVelocity({0, -row.speed, 0});
    Frames(3);
    const auto plays = Plays();
    // Exactly one play: staying in contact must not start the sound again.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NEAR(plays.back().volume, row.volume, 1e-3f);
    EXPECT_NEAR(box->GetComponent<CollisionSound>()->LastRelativeVelocity, row.speed, 0.05f);
}
INSTANTIATE_TEST_SUITE_P(CollisionSound, ImpactVolumeTest, ::testing::ValuesIn(cImpactCases),
                         engine::testing::RowName{});

TEST_F(CollisionSoundTest, ContactsWhileSettlingAndSoftTouchesOfALooseItemAreSilent) {
    GameObject* early = SoundingBox("Early", 0.01f);
    Finish(early);
    // 3 m/s would be loud enough later on. The box needs one step for its 1 cm gap, and all five
    // frames end at 0.1 s, inside the silent time.
    early->GetComponent<engine::Rigidbody>()->SetVelocity({0, -3, 0});
    Frames(5);
    EXPECT_TRUE(Plays().empty()) << "within 0.2 s of start";

    GameObject* loose = SoundingBox("Loose", 0.001f);
    loose->transform()->SetPosition({1, 0.051f, 0});
    Finish(loose);
    // Past the settling time, so what keeps this box silent is the softness of the touch.
    Frames(15);
    // 2 mm above the floor. At 0.05 m/s it sinks 1 mm a frame, so it does touch within the five
    // frames.
    loose->transform()->SetPosition({1, 0.052f, 0});
    loose->GetComponent<engine::Rigidbody>()->SetVelocity({0, -0.05f, 0});
    Frames(5);
    EXPECT_TRUE(Plays().empty());
}

TEST_F(CollisionSoundTest, AHeldItemBrushingSomethingPlaysQuietly) {
    Grabber* hand = StaleHand({2, 0.2f, 0});
    GameObject* box = SoundingBox("Held", 0.15f);
    // Replaces the position SoundingBox chose and brings the box to the hand, clear of anything
    // but the floor.
    box->transform()->SetPosition({2, 0.2f, 0});
    box->SetActive(false);
    Grabbable* item = Finish(box);
    item->GrabPhysics = GrabPhysics::None;
    Frames(15);
    hand->GrabGrabbable(item);
    // The item's own hold is off: it drifts onto the floor at 5 cm/s.
    box->GetComponent<engine::Rigidbody>()->SetVelocity({0, -0.05f, 0});
    // 1 mm above the floor, reached after about one frame. The speed is that of the silent loose
    // box, so being held is what makes the difference.
    box->transform()->SetPosition({2, 0.051f, 0});
    Frames(5);
    const auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    // A fixed quiet volume, below the 0.25 that is the least for a loose item's hit.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.1f);
}

// Both boxes carry the sound and both take part in the contact, yet a single play of the shared
// clip may be recorded.
TEST_F(CollisionSoundTest, TwoItemsWithTheSameClipMakeOneSound) {
    // In the air, so the struck box meets nothing else.
    GameObject* lower = SoundingBox("Lower", 2.0f);
    Finish(lower);
    // The lower box reaches up to 2.1 m and this one starts at 2.2 m. At 4 m/s the 0.1 m gap
    // closes in the second or third frame, and eight frames are too few to reach the floor.
    GameObject* upper = SoundingBox("Upper", 2.2f);
    Finish(upper);
    Frames(20);
    upper->GetComponent<engine::Rigidbody>()->SetVelocity({0, -4, 0});
    Frames(8);
    EXPECT_EQ(Plays().size(), 1u);
}

}  // namespace
}  // namespace Tovek
