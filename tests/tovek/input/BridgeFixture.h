#pragma once

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"
#include "tovek/input/InputBridge.h"

namespace Tovek::testing {

/// A world with a headset and two controllers that connect at the first frame, the bridge's static
/// events cleared, and the log captured.
class BridgeFixture : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        InputBridge::OnInputsUpdated.ResetForTests();
        InputBridge::OnControllerFound.ResetForTests();
        rig.ConnectAll();
    }

    /// A bridge whose settings are in place before its Awake, as a scene file gives them.
    InputBridge* MakeBridge(InputBackend source, bool checkStep) {
        engine::GameObject* object = engine::GameObject::Create("Rig");
        object->SetActive(false);
        auto* bridge = object->AddComponent<InputBridge>();
        bridge->InputSource = source;
        bridge->CheckFixedDeltaTime = checkStep;
        object->SetActive(true);
        return bridge;
    }
    InputBridge* MakeBridge(InputBackend source = InputBackend::XRInput) {
        return MakeBridge(source, checkStepByDefault);
    }

    /// What MakeBridge gives CheckFixedDeltaTime when not told.
    bool checkStepByDefault = false;
    engine::testing::XrRig rig{*world};
    engine::LogCapture log;
};

}  // namespace Tovek::testing
