/*
 * Keeps one pair of hand models visible out of two parallel lists and rewires what depends on that
 * pair. Start caches the holders' direct children, then shows the default or remembered set;
 * Update steps onward when the toggle binding fires. Both end in ChangeHandsModel, which hides the
 * old pair, shows the new one, updates the hand controllers' animators, switches the IK body and
 * moves the UI pointer. The lists are filled only in Start, so a model added to a holder later
 * cannot be selected.
 */
#include "tovek/hands/HandModelSelector.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/data/PersistentSettings.h"
#include "engine/math/TextFormat.h"
#include "tovek/avatar/CharacterIK.h"
#include "tovek/hands/HandController.h"
#include "tovek/input/InputBridge.h"
#include "tovek/ui/UIPointer.h"

namespace Tovek {

using engine::TextFormat;
using engine::Transform;
using engine::Vector3;

namespace {

// Renaming this key would orphan a choice already stored under it.
constexpr const char* cSelectionKey = "HandSelection";
// Where the pointer sits on the controller models and on the hands.
const Vector3 cControllerPointerPosition{0.0f, 0.0f, 0.0462f};
const Vector3 cHandPointerPosition{0.0392f, 0.0033f, 0.0988f};

// Looks on the holder's parent only. The result is null for an unset holder, a holder without a
// parent or a parent without the component, so callers must test it.
HandController* ControllerOf(const Transform* holder) {
    const Transform* parent = holder != nullptr ? holder->parent() : nullptr;
    return parent != nullptr ? parent->gameObject()->GetComponent<HandController>() : nullptr;
}

}  // namespace

void HandModelSelector::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("DefaultHandsModel", DefaultHandsModel);
    visitor.Field("LoadHandSelectionFromPrefs", LoadHandSelectionFromPrefs);
    visitor.Field("ToggleHandsInput", ToggleHandsInput);
    visitor.Field("LeftHandGFXHolder", LeftHandGFXHolder);
    visitor.Field("RightHandGFXHolder", RightHandGFXHolder);
    visitor.Field("IKBody", IKBody);
}

void HandModelSelector::Start() {
    uiPointer = GetComponentInChildren<UIPointer>();
    // Must precede ChangeHandsModel: with empty lists no index is valid and no model would be
    // shown.
    CacheHandModels();
    int index = DefaultHandsModel;
    if (LoadHandSelectionFromPrefs) {
        index = engine::PersistentSettings::GetInt(cSelectionKey, DefaultHandsModel);
    }
    ChangeHandsModel(index, false);
}

// Child order defines the set index. An unset holder leaves its list empty, which brings the
// number of usable sets to zero for both hands.
void HandModelSelector::CacheHandModels() {
    auto cache = [](const Transform* holder, std::vector<engine::Ref<Transform>>& models) {
        models.clear();
        if (holder != nullptr) {
            for (Transform* child : holder->children()) {
                models.emplace_back(child);
            }
        }
    };
    cache(LeftHandGFXHolder.Get(), leftHandModels);
    cache(RightHandGFXHolder.Get(), rightHandModels);
}

void HandModelSelector::Update() {
    const InputBridge* input = InputBridge::Instance();
    if (input != nullptr && input->GetControllerBindingValue(ToggleHandsInput)) {
        // Stepping past the end relies on the wrap in ChangeHandsModel: with three sets, index 2
        // asks for 3 and gets 0.
        ChangeHandsModel(_selectedHandIndex + 1, LoadHandSelectionFromPrefs);
    }
}

void HandModelSelector::ChangeHandsModel(int index, bool save) {
    // Hiding comes before showing so that choosing the current set again leaves it visible; the
    // reverse order would end with it hidden.
    if (Transform* left = activeLeftHandModel.Get()) {
        left->gameObject()->SetActive(false);
    }
    if (Transform* right = activeRightHandModel.Get()) {
        right->gameObject()->SetActive(false);
    }
    // The remembered index is outside input: anything either list cannot show wraps to the first set.
    const int sets = static_cast<int>(std::min(leftHandModels.size(), rightHandModels.size()));
    // With four left and three right models there are three sets, so 3 and -1 both become 0.
    _selectedHandIndex = index >= 0 && index < sets ? index : 0;
    // Tested again because with no sets the index is still 0, yet neither list has an element to
    // read.
    Transform* left = _selectedHandIndex < sets ? leftHandModels[_selectedHandIndex].Get() : nullptr;
    Transform* right = _selectedHandIndex < sets ? rightHandModels[_selectedHandIndex].Get() : nullptr;
    activeLeftHandModel = left;
    activeRightHandModel = right;
    if (left != nullptr) {
        left->gameObject()->SetActive(true);
    }
    if (right != nullptr) {
        right->gameObject()->SetActive(true);
    }

    if (left != nullptr) {
        const std::string& name = left->gameObject()->name();
        HandController* leftControl = ControllerOf(LeftHandGFXHolder.Get());
        HandController* rightControl = ControllerOf(RightHandGFXHolder.Get());
        // The left model's name decides for both hands. Only this test ignores case; the "IK" test
        // and the prefixes in PlacePointer are case-sensitive.
        if (TextFormat::Contains(TextFormat::ToLower(name), "physical")) {
            // Physical hands are not animated.
            if (leftControl != nullptr) {
                leftControl->HandAnimator = nullptr;
            }
            if (rightControl != nullptr) {
                rightControl->HandAnimator = nullptr;
            }
        } else if (leftControl != nullptr && rightControl != nullptr) {
            leftControl->HandAnimator = left->gameObject()->GetComponentInChildren<engine::Animator>(true);
            rightControl->HandAnimator =
                right != nullptr ? right->gameObject()->GetComponentInChildren<engine::Animator>(true)
                                 : nullptr;
        }
        if (CharacterIK* body = IKBody.Get()) {
            body->gameObject()->SetActive(TextFormat::Contains(name, "IK"));
        }
        PlacePointer(*left);
    }

    if (save) {
        // Stores the index after wrapping, not the one asked for.
        engine::PersistentSettings::SetInt(cSelectionKey, _selectedHandIndex);
        // Written through at once, as the locomotion choice is.
        engine::PersistentSettings::Save();
    }
}

void HandModelSelector::PlacePointer(const Transform& leftModel) {
    UIPointer* pointer = uiPointer.Get();
    if (pointer == nullptr) {
        return;
    }
    const std::string& name = leftModel.gameObject()->name();
    // The name is tested before the index, so controller models get their own pointer position
    // even as set 0.
    if (TextFormat::StartsWith(name, "OculusTouchForQuestAndRift") ||
        TextFormat::StartsWith(name, "ControllerReferences")) {
        pointer->transform()->SetLocalPositionAndRotation(cControllerPointerPosition,
                                                          engine::Quaternion::identity);
    } else if (_selectedHandIndex != 0) {
        pointer->transform()->SetLocalPositionAndRotation(cHandPointerPosition, engine::Quaternion::identity);
    }
}

}  // namespace Tovek
