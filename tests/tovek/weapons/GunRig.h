#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/damage/DamageTypes.h"
#include "tovek/damage/Damageable.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/weapons/Projectile.h"
#include "tovek/weapons/RaycastWeapon.h"
#include "tovek/weapons/WeaponSlide.h"
#include "tovek/weapons/WeaponTypes.h"

namespace Tovek::testing {

/// The grab rig with a pistol held in the right hand: a gravity-free body at (0, 1, 0) that holds
/// still (hold physics None), its muzzle 0.15 m ahead pointing +Z, and a slide child that the left
/// hand can rack. Both hands keep a stale full grip, so they take and drop only what a test says.
class GunRig : public GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        RegisterDamageTypes(engine::TypeRegistry::Global());
        RegisterWeaponTypes(engine::TypeRegistry::Global());
        rightHand = MakeHand(ControllerHand::Right, {0, 1, 0});
        leftHand = MakeHand(ControllerHand::Left, {-0.5f, 1, 0});
        SetGrip(ControllerHand::Right, 1.0f);
        SetGrip(ControllerHand::Left, 1.0f);
        Frames(30);
        shotClip = engine::AudioClip::Create("Shot", 0.3f);
        emptyClip = engine::AudioClip::Create("Click", 0.1f);
        templates = engine::GameObject::Create("Templates");
        templates->SetActive(false);
    }

    /// The pistol, not yet held. With `withSlide` the gun gets its slide child, with `slideBody` a
    /// kinematic body of 0.3 kg on that slide.
    RaycastWeapon* MakeGun(bool withSlide = false, bool slideBody = false) {
        engine::GameObject* object = engine::GameObject::Create("Pistol");
        object->SetActive(false);
        object->transform()->SetPosition({0, 1, 0});
        object->AddComponent<engine::BoxCollider>()->size = {0.04f, 0.1f, 0.2f};
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        gun = object->AddComponent<RaycastWeapon>();
        gun->ValidLayers = -1;
        gun->GunShotSound = shotClip.get();
        gun->EmptySound = emptyClip.get();
        gun->onShootEvent.AddListener([this] { ++shots; });
        engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(object->transform(), false);
        muzzle->transform()->SetLocalPosition({0, 0.02f, 0.15f});
        gun->MuzzlePointTransform = muzzle->transform();
        gunItem = object->AddComponent<Grabbable>();
        gunItem->GrabPhysics = GrabPhysics::None;
        if (withSlide) {
            engine::GameObject* slideObject = engine::GameObject::Create("Slide");
            slideObject->transform()->SetParent(object->transform(), false);
            slideObject->transform()->SetLocalPosition({0, 0.06f, 0});
            slideObject->AddComponent<engine::BoxCollider>()->size = {0.03f, 0.02f, 0.15f};
            slideItem = slideObject->AddComponent<Grabbable>();
            slideItem->GrabPhysics = GrabPhysics::None;
            if (slideBody) {
                auto* body = slideObject->AddComponent<engine::Rigidbody>();
                body->isKinematic = true;
                body->mass = 0.3f;
            }
            slide = slideObject->AddComponent<WeaponSlide>();
        }
        object->SetActive(true);
        Frames(1);
        return gun;
    }

    void Hold() { rightHand->GrabGrabbable(gunItem); }

    /// A 1 m gravity-free box whose centre is `distance` metres ahead of the muzzle's line.
    Damageable* MakeTarget(float distance, float health = 100.0f) {
        engine::GameObject* box = engine::GameObject::Create("Target");
        box->transform()->SetPosition({0, 1.02f, 0.15f + distance});
        box->AddComponent<engine::BoxCollider>();
        box->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* target = box->AddComponent<Damageable>();
        target->Health = health;
        target->onDestroyed.AddListener([this] { ++deaths; });
        return target;
    }

    /// A template round: a 2 cm gravity-free ball with a Projectile.
    engine::GameObject* MakeRoundTemplate() {
        engine::GameObject* round = engine::GameObject::Create("Round");
        round->transform()->SetParent(templates->transform(), false);
        round->AddComponent<engine::SphereCollider>()->radius = 0.01f;
        auto* body = round->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
        round->AddComponent<Projectile>()->ValidLayers = -1;
        return round;
    }

    /// Trigger value for `frames` frames.
    void Pull(float value, int frames = 1) {
        SetTrigger(ControllerHand::Right, value);
        Frames(frames);
    }

    int Plays(const std::string& clip) {
        return world->GetSystem<engine::AudioSystem>().recorder().CountPlays(clip);
    }

    Grabber* rightHand = nullptr;
    Grabber* leftHand = nullptr;
    RaycastWeapon* gun = nullptr;
    Grabbable* gunItem = nullptr;
    Grabbable* slideItem = nullptr;
    WeaponSlide* slide = nullptr;
    engine::GameObject* templates = nullptr;
    std::unique_ptr<engine::AudioClip> shotClip;
    std::unique_ptr<engine::AudioClip> emptyClip;
    int shots = 0;
    int deaths = 0;
};

}  // namespace Tovek::testing
