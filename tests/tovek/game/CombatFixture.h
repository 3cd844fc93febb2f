/*
 * Builds a combat scene around a simulated headset and two controllers, so that a test can play a
 * fight by moving hands and stepping frames. SetUp connects the devices, then makes the rig, the
 * clips, the inactive templates and the manager, and ends with one frame in which both hands are
 * open. A test then sets inputs with SetHead, Hold and Release, lets time pass with Frame, and
 * reads the outcome through State, CountObjects, audio and Pulses. Inputs go to the simulated
 * device and, for poses, to the matching rig transform as well, because no component here copies
 * one to the other.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRSystem.h"
#include "tests/support/WorldFixture.h"
#include "tovek/game/GameTypes.h"
#include "tovek/game/SimpleEnemy.h"
#include "tovek/game/SpecialAttackProjectile.h"
#include "tovek/game/VRSpecialAttackManager.h"

namespace Tovek::testing {

/// A player rig at the world origin with a simulated headset and two controllers, a special-attack
/// manager wired to it, and an orb template (sphere, gravity-free dynamic body, audio source,
/// projectile). Frames are 1/64 s, as are physics steps, so charge times and mana are exact.
class CombatFixture : public engine::testing::WorldFixture {
public:
    // Frames of holding that fill a 5 s charge.
    static constexpr int cFullChargeFrames = 320;

    enum class Side { Left, Right };

protected:
    // 1/64 is a power of two, so float holds it exactly and 320 frames add up to exactly 5 s. A
    // length such as 1/60 would be rounded, and a threshold could then fall one frame early or
    // late.
    static constexpr float cFrame = 1.0f / 64.0f;

    void SetUp() override {
        // Types and tags come before the objects that use them: MakeEnemy sets the "Enemy" tag.
        // TearDown resets the tags, so they are defined again for each test.
        RegisterGameTypes(engine::TypeRegistry::Global());
        engine::Tags::Define("Enemy");
        engine::Tags::Define("Projectile");
        engine::Time::SetFixedDeltaTime(cFrame);
        sim = world->GetSystem<engine::XRSystem>().simulation();
        world->GetSystem<engine::PhysicsWorld>();

        headDevice = sim->Connect({"Sim Headset", "Tovek", engine::cHeadsetCharacteristics});
        leftDevice =
            sim->Connect({"Sim Left", "Tovek",
                          engine::cLeftControllerCharacteristics | engine::XRCharacteristics::TrackedDevice});
        rightDevice = sim->Connect(
            {"Sim Right", "Tovek",
             engine::cRightControllerCharacteristics | engine::XRCharacteristics::TrackedDevice});

        // The rig stays at the origin and its children keep a zero offset, so tracking-space
        // positions given to Hold and SetHead are world positions too.
        rig = engine::GameObject::Create("CameraRig")->transform();
        trackingSpace = Child(rig, "TrackingSpace");
        head = Child(trackingSpace, "CenterEyeAnchor");
        leftAnchor = Child(trackingSpace, "LeftControllerAnchor");
        rightAnchor = Child(trackingSpace, "RightControllerAnchor");

        // The names are keys: MakeOrb finds the clips through Clip, and tests count plays by the
        // same names. The clips must therefore exist before MakeOrb runs, or the orb would be
        // given null clips.
        clips.push_back(engine::AudioClip::Create("charge", 2.0f));
        clips.push_back(engine::AudioClip::Create("failed", 0.5f));
        clips.push_back(engine::AudioClip::Create("ready", 0.5f));
        clips.push_back(engine::AudioClip::Create("launch", 0.5f));
        clips.push_back(engine::AudioClip::Create("impactEnemy", 0.5f));
        clips.push_back(engine::AudioClip::Create("impactEnv", 0.5f));
        clips.push_back(engine::AudioClip::Create("expired", 0.5f));

        // Templates sit under an inactive holder: they never run, their copies (roots) do.
        templates = engine::GameObject::Create("Templates");
        // The holder is switched off before anything is put under it, so MakeOrb adds its
        // components to an object that is already inactive in the hierarchy.
        templates->SetActive(false);
        fizzleTemplate = MakeTemplate("FizzleFx");
        explosionTemplate = MakeTemplate("ExplosionFx");
        deathTemplate = MakeTemplate("DeathFx");
        // Made after the explosion template, whose pointer MakeOrb stores in the projectile.
        orbTemplate = MakeOrb("Orb");

        manager = engine::GameObject::Create("Attacks")->AddComponent<VRSpecialAttackManager>();
        manager->headset = head;
        manager->leftControllerAnchor = leftAnchor;
        manager->rightControllerAnchor = rightAnchor;
        manager->fizzleEffectPrefab = fizzleTemplate;
        for (SpecialAttackType type : {SpecialAttackType::Special1, SpecialAttackType::Special2,
                                       SpecialAttackType::Special3, SpecialAttackType::Special4}) {
            // The four types share one template and one cost, so a test tells them apart by the
            // attackType in State, not by the orb. A pool of 100 pays for two attacks at 40 each.
            manager->attackPrefabs.push_back({type, orbTemplate, engine::Color(0, 0, 1, 1), cCost});
        }

        // The first frame runs with the head at 1.6 m and both triggers and grips at zero, so no
        // test starts in the middle of a hold.
        SetHead({0, 1.6f, 0});
        Release(Side::Left);
        Release(Side::Right);
        Frame();
    }

    // The world goes first, while the clips its audio sources point to still exist; those are
    // destroyed later, with the fixture's members.
    void TearDown() override {
        world.reset();
        engine::Tags::Reset();
    }

    static engine::Transform* Child(engine::Transform* parent, const std::string& name) {
        engine::Transform* child = engine::GameObject::Create(name)->transform();
        child->SetParent(parent, false);
        return child;
    }

    engine::GameObject* MakeTemplate(const std::string& name) {
        engine::GameObject* made = engine::GameObject::Create(name);
        made->transform()->SetParent(templates->transform(), false);
        return made;
    }

    engine::GameObject* MakeOrb(const std::string& name) {
        engine::GameObject* orb = MakeTemplate(name);
        orb->AddComponent<engine::SphereCollider>()->radius = 0.25f;
        orb->AddComponent<engine::Rigidbody>()->useGravity = false;
        // With playOnAwake off, a copy makes no sound merely by appearing, which would upset the
        // play counts.
        orb->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* projectile = orb->AddComponent<SpecialAttackProjectile>();
        projectile->startChargeClip = Clip("charge");
        projectile->failedChargeClip = Clip("failed");
        projectile->readyClip = Clip("ready");
        projectile->launchClip = Clip("launch");
        projectile->impactEnemyClip = Clip("impactEnemy");
        projectile->impactEnvClip = Clip("impactEnv");
        projectile->expirationClip = Clip("expired");
        projectile->impactExplosionPrefab = explosionTemplate;
        return orb;
    }

    /// A 1 m box tagged "Enemy" with full health at `position`.
    SimpleEnemy* MakeEnemy(const engine::Vector3& position, const std::string& name = "Enemy") {
        engine::GameObject* enemy = engine::GameObject::Create(name);
        enemy->SetTag("Enemy");
        enemy->transform()->SetPosition(position);
        // The box reaches 0.5 m from its centre. An enemy at z = 6 has its front face at 5.5,
        // which is 5 m ahead of a hand at cHighZone.
        enemy->AddComponent<engine::BoxCollider>();
        auto* simple = enemy->AddComponent<SimpleEnemy>();
        simple->deathEffect = deathTemplate;
        return simple;
    }

    // Gives null for an unknown name. The result is borrowed from clips and must not be deleted.
    engine::AudioClip* Clip(const std::string& name) const {
        for (const auto& clip : clips) {
            if (clip->name() == name) {
                return clip.get();
            }
        }
        return nullptr;
    }

    engine::XRDevice Device(Side side) const { return side == Side::Left ? leftDevice : rightDevice; }
    engine::Transform* Anchor(Side side) const { return side == Side::Left ? leftAnchor : rightAnchor; }
    const HandChargeState& State(Side side) const {
        return side == Side::Left ? manager->leftHand() : manager->rightHand();
    }

    /// The headset at this tracking-space position, looking along the rig's forward.
    void SetHead(const engine::Vector3& trackingPosition) {
        sim->SetPose(headDevice, trackingPosition, engine::Quaternion::identity);
        head->SetLocalPosition(trackingPosition);
    }

    /// The controller at a tracking-space position with these analog values. The anchor follows,
    /// as the rig's tracked-device component would.
    void Hold(Side side, const engine::Vector3& trackingPosition, float trigger = 1.0f, float grip = 1.0f) {
        // These values last until they are changed, so one Hold followed by Frame(320) is a full 5
        // s charge.
        sim->SetPose(Device(side), trackingPosition, engine::Quaternion::identity);
        sim->SetFeature(Device(side), engine::CommonUsages::trigger, trigger);
        sim->SetFeature(Device(side), engine::CommonUsages::grip, grip);
        Anchor(side)->SetLocalPosition(trackingPosition);
    }
    // Only the analog values drop to zero. The pose and the anchor stay at the last held position.
    void Release(Side side) {
        sim->SetFeature(Device(side), engine::CommonUsages::trigger, 0.0f);
        sim->SetFeature(Device(side), engine::CommonUsages::grip, 0.0f);
    }

    void Frame(int frames = 1) { StepFrames(frames, cFrame); }

    /// Live objects with exactly this name.
    int CountObjects(const std::string& name) const {
        // Objects waiting to be destroyed already count as gone. Inactive ones do count, so "Orb"
        // finds the template while "Orb(Clone)" finds only its copies.
        int count = 0;
        for (const engine::GameObject* object : world->objects()) {
            count += object != nullptr && !object->IsRemoved() && !object->IsPendingDestroy() &&
                             object->name() == name
                         ? 1
                         : 0;
        }
        return count;
    }

    // The tolerance applies to each axis on its own, not to the distance between the points.
    static void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                           float tolerance = 1e-5f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    engine::AudioRecorder& audio() { return world->GetSystem<engine::AudioSystem>().recorder(); }

    // Returns a copy, so a stored result does not grow with later frames.
    std::vector<engine::HapticImpulseRecord> Pulses(Side side) const {
        return sim->HapticImpulsesOf(Device(side));
    }

    // Mana each attack costs.
    static constexpr float cCost = 40.0f;
    // A hand 0.2 m above and 0.5 m in front of the head (head at 1.6 m): the high zones.
    const engine::Vector3 cHighZone{0.0f, 1.8f, 0.5f};
    // 0.6 m below the eyes: the low zones.
    const engine::Vector3 cLowZone{0.0f, 1.0f, 0.5f};
    // Beside the body, in no zone.
    const engine::Vector3 cNoZone{0.4f, 1.0f, 0.0f};

    engine::SimulatedXRRuntime* sim = nullptr;
    engine::XRDevice headDevice;
    engine::XRDevice leftDevice;
    engine::XRDevice rightDevice;
    engine::Transform* rig = nullptr;
    engine::Transform* trackingSpace = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* leftAnchor = nullptr;
    engine::Transform* rightAnchor = nullptr;
    // Owns the clips. Each is allocated separately, so pointers from Clip stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    engine::GameObject* templates = nullptr;
    engine::GameObject* orbTemplate = nullptr;
    engine::GameObject* fizzleTemplate = nullptr;
    engine::GameObject* explosionTemplate = nullptr;
    engine::GameObject* deathTemplate = nullptr;
    // Belongs to the world, like the transforms and objects above, and is dangling once TearDown
    // has reset it.
    VRSpecialAttackManager* manager = nullptr;
};

}  // namespace Tovek::testing
