#pragma once

#include <optional>
#include <string>

#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/ProjectFolder.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/core/CoreTypes.h"
#include "tovek/grab/GrabTypes.h"
#include "tovek/props/PropsTypes.h"

namespace Tovek::testing {

/// The grab rig with the props registered (timed invocations find their methods by name), and
/// helpers for the static walls and the items the props sit on.
class PropsRig : public GrabRig {
protected:
    void SetUp() override {
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        engine::RegisterDataTypes(registry);
        engine::RegisterAudioTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterRenderTypes(registry);
        engine::RegisterUiTypes(registry);
        RegisterCoreTypes(registry);
        RegisterGrabTypes(registry);
        RegisterPropsTypes(registry);
        GrabRig::SetUp();
    }

    void TearDown() override {
        if (project) {
            world.reset();
            project.reset();
        }
    }

    /// Writes `json` as scenes/`name`.json in a temporary project folder and loads it beside the rig.
    bool LoadSceneText(const std::string& name, const std::string& json) {
        if (!project) {
            project.emplace("tovek-props-");
        }
        project->Write("scenes/" + name + ".json", json);
        return world->GetSystem<engine::SceneManager>().LoadNow(name, engine::LoadSceneMode::Additive);
    }

    /// A static box collider.
    engine::GameObject* Wall(const char* name, const engine::Vector3& position, const engine::Vector3& size) {
        engine::GameObject* wall = engine::GameObject::Create(name);
        wall->transform()->SetPosition(position);
        wall->AddComponent<engine::BoxCollider>()->size = size;
        return wall;
    }

    /// An inactive item with a 10 cm box and a body without gravity, so listeners added next exist
    /// before the item's Grabbable finds them; Finish adds it and wakes the object.
    engine::GameObject* ItemObject(const char* name, const engine::Vector3& position) {
        engine::GameObject* item = engine::GameObject::Create(name);
        item->SetActive(false);
        item->transform()->SetPosition(position);
        item->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        item->AddComponent<engine::Rigidbody>()->useGravity = false;
        return item;
    }

    Grabbable* Finish(engine::GameObject* object) {
        auto* item = object->AddComponent<Grabbable>();
        object->SetActive(true);
        return item;
    }

    /// A right hand whose grip has been squeezed too long to grab: it holds only what a test gives it.
    Grabber* StaleHand(const engine::Vector3& position) {
        Grabber* hand = MakeHand(ControllerHand::Right, position);
        SetGrip(ControllerHand::Right, 1.0f);
        Frames(30);
        return hand;
    }

    std::optional<engine::testing::ProjectFolder> project;
};

}  // namespace Tovek::testing
