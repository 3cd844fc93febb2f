#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

namespace engine::testing {

/// A world with physics and helpers for floors, boxes and balls, stepped one fixed step per frame.
class PhysicsScene : public WorldFixture {
protected:
    PhysicsScene() {
        ProjectSettings::Reset();
        world->GetSystem<PhysicsWorld>();
    }
    ~PhysicsScene() override { ProjectSettings::Reset(); }

    static constexpr float cStep = 0.02f;

    /// One fixed step (the default fixed step is 0.02 s).
    void Step(int steps = 1) { StepFrames(steps, cStep); }

    /// A static box of the given size with its top face at `top`.
    BoxCollider* Floor(float top = 0.0f, Vector3 size = {20.0f, 1.0f, 20.0f}) {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0.0f, top - size.y * 0.5f, 0.0f});
        auto* box = floor->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    GameObject* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one,
                    bool body = true) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->AddComponent<BoxCollider>()->size = size;
        if (body) {
            object->AddComponent<Rigidbody>();
        }
        return object;
    }

    GameObject* Ball(const std::string& name, Vector3 position, float radius = 0.5f, bool body = true) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->AddComponent<SphereCollider>()->radius = radius;
        if (body) {
            object->AddComponent<Rigidbody>();
        }
        return object;
    }
};

}  // namespace engine::testing
