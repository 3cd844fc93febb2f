#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/InputActionReference.h"

namespace Tovek {

/// Authoring aid: an input action that saves the hand's current pose under a unique name, with an
/// optional on-screen hint naming the binding.
class SavePoseBinding : public engine::Behaviour {
public:
    /// Enabled at start.
    engine::Ref<engine::InputActionReference> SaveInput;
    std::string SaveNamePrefix = "HandPose";
    bool ShowKeybindingToolTip = true;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;
    void Update() override;
    void OnGUI() override;
};

}  // namespace Tovek
