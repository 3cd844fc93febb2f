/*
 * Parses binding paths into controls once, when they are added, then on each Poll reads them all,
 * keeps the most actuated value and raises the events its change calls for. An action takes part
 * after Enable, which registers it with the current world's InputSystem; Disable and the
 * destructor undo that. Poll stores value, press state and dimension before raising, so handlers
 * that read the action see the new frame.
 */
#include "engine/input/InputAction.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/XRProvider.h"

namespace engine {

namespace {

// Gives each control as a Vector2: buttons and floats sit in x with y at 0, and an absent device
// or feature reads as zero.
Vector2 ReadControl(const InputControlPath& control, const InputPollSources& sources) {
    using Source = InputControlPath::Source;
    using Mouse = InputControlPath::MouseControl;
    switch (control.source) {
        case Source::XRController: {
            const XRDeviceRecord* record = sources.hands[control.hand];
            if (record == nullptr || !record->features.Has(control.feature)) {
                return Vector2::zero;
            }
            const XRFeatureValues& features = record->features;
            const uint8_t slot = control.feature.index;
            // Must come before the type switch, which would return the raw float: a trigger at 0.2
            // reads 1 here, not 0.2.
            if (control.xrControl == InputControlPath::XRControl::TriggerTouched) {
                return {features.floats[slot] > 0.0f ? 1.0f : 0.0f, 0.0f};
            }
            switch (control.feature.type) {
                case XRFeatureType::Bool:
                    return {features.bools[slot] ? 1.0f : 0.0f, 0.0f};
                case XRFeatureType::Float:
                    return {features.floats[slot], 0.0f};
                case XRFeatureType::Vector2:
                    return features.vector2s[slot];
                default:
                    return Vector2::zero;
            }
        }
        case Source::Keyboard:
            return {sources.keyboard != nullptr ? (*sources.keyboard)[control.key].ReadValue() : 0.0f, 0.0f};
        case Source::Mouse: {
            if (sources.mouse == nullptr) {
                return Vector2::zero;
            }
            switch (control.mouse) {
                case Mouse::LeftButton:
                    return {sources.mouse->leftButton.ReadValue(), 0.0f};
                case Mouse::RightButton:
                    return {sources.mouse->rightButton.ReadValue(), 0.0f};
                case Mouse::MiddleButton:
                    return {sources.mouse->middleButton.ReadValue(), 0.0f};
                case Mouse::Delta:
                    return sources.mouse->delta;
                case Mouse::Scroll:
                    return sources.mouse->scroll;
                case Mouse::Position:
                    return sources.mouse->position;
            }
        }
    }
    return Vector2::zero;
}

// How far a value is actuated: the length of a 2D value, the size of a float.
float Actuation(Vector2 value, bool twoD) {
    // The absolute value lets negative input compete: -0.8 beats 0.6.
    return twoD ? value.magnitude() : std::abs(value.x);
}

bool IsZero(Vector2 value) {
    return value.x == 0.0f && value.y == 0.0f;
}

}  // namespace

InputAction::InputAction(std::string name, InputActionType type, std::string_view bindingPath)
    : name_(std::move(name)), type_(type) {
    if (!bindingPath.empty()) {
        AddBinding(bindingPath);
    }
}

InputAction::~InputAction() {
    // The system knows the action by address, so it has to be told before the object goes. system_
    // is null if the action was not registered, was disabled or was detached.
    if (system_ != nullptr) {
        system_->Unregister(*this);
    }
}

void InputAction::AddBinding(std::string_view path) {
    bindings_.push_back({std::string(path), {}, false, false});
    // An unreadable path still takes an entry, left without a control, which Poll skips.
    Resolved& resolved = resolved_.emplace_back();
    resolved.control = ParseInputControlPath(path);
    if (!resolved.control) {
        Debug::LogWarning("Input action \"" + name_ + "\": no control has the binding path \"" +
                          std::string(path) + "\"; the binding reads 0.");
    } else if (resolved_.size() == 1) {
        // The first binding sets the dimension that ReadValue checks until a poll picks a winner.
        valueIsTwoD_ = resolved.control->twoD;
    }
}

InputAction::CompositeSyntax InputAction::AddCompositeBinding(std::string_view composite) {
    bindings_.push_back({std::string(composite), {}, true, false});
    Resolved& resolved = resolved_.emplace_back();
    if (composite == "2DVector") {
        resolved.isComposite = true;
        if (resolved_.size() == 1) {
            valueIsTwoD_ = true;
        }
    } else {
        Debug::LogWarning("Input action \"" + name_ + "\": unknown composite \"" + std::string(composite) +
                          "\"; the binding reads 0.");
    }
    // Passes an index rather than a reference, since later bindings can reallocate resolved_.
    return CompositeSyntax(*this, resolved_.size() - 1);
}

InputAction::CompositeSyntax& InputAction::CompositeSyntax::With(std::string_view part,
                                                                 std::string_view path) {
    static constexpr std::string_view cParts[] = {"up", "down", "left", "right"};
    std::string lower(part);
    for (char& c : lower) {
        // The unsigned char cast is needed because tolower is undefined for negative char values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Parts are listed in bindings_ but get no entry in resolved_, so indices of the two lists
    // stop matching after a composite.
    action_.bindings_.push_back({std::string(path), lower, false, true});
    Resolved& resolved = action_.resolved_[resolved_];
    for (size_t i = 0; i < 4; ++i) {
        if (cParts[i] == lower) {
            // Naming the same part again replaces its control, though bindings_ keeps both
            // entries.
            resolved.parts[i] = ParseInputControlPath(path);
            if (!resolved.parts[i]) {
                Debug::LogWarning("Input action \"" + action_.name_ +
                                  "\": no control has the binding path \"" + std::string(path) +
                                  "\"; the part \"" + lower + "\" reads 0.");
            }
            return *this;
        }
    }
    Debug::LogWarning("Input action \"" + action_.name_ + "\": a 2D composite has no part \"" +
                      std::string(part) + "\"; ignored.");
    return *this;
}

void InputAction::Enable() {
    if (enabled_) {
        return;
    }
    enabled_ = true;
    // Starting from zero makes a control that is already held count as newly actuated at the next
    // poll.
    value_ = Vector2::zero;
    pressed_ = wasPressed_ = triggered_ = false;
    if (World* world = World::Current()) {
        // The system is remembered so that Disable unregisters from this one, even if another
        // world is current by then.
        system_ = &world->GetSystem<InputSystem>();
        system_->Register(*this);
    }
}

void InputAction::Disable() {
    if (!enabled_) {
        return;
    }
    enabled_ = false;
    // State is cleared silently: disabling a held action does not raise canceled.
    value_ = Vector2::zero;
    pressed_ = wasPressed_ = triggered_ = false;
    if (system_ != nullptr) {
        system_->Unregister(*this);
        system_ = nullptr;
    }
}

template <>
float InputAction::ReadValue<float>() const {
    // The type is checked before enabled_, so a mismatched read warns on a disabled action too.
    if (valueIsTwoD_) {
        WarnTypeOnce("float");
        return 0.0f;
    }
    return enabled_ ? value_.x : 0.0f;
}

template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    // An action without bindings has no type to contradict, so it reads zero without a warning.
    if (!valueIsTwoD_ && !resolved_.empty()) {
        WarnTypeOnce("Vector2");
        return Vector2::zero;
    }
    return enabled_ ? value_ : Vector2::zero;
}

void InputAction::WarnTypeOnce(const char* asked) const {
    // One flag serves both types: after the first warning, later mismatches of either kind are
    // silent.
    if (!typeWarned_) {
        typeWarned_ = true;
        Debug::LogWarning("Input action \"" + name_ + "\" is read as a " + asked +
                          " but its control gives a " + (valueIsTwoD_ ? "Vector2" : "float") +
                          "; it reads 0.");
    }
}

void InputAction::Poll(const InputPollSources& sources) {
    if (!enabled_) {
        return;
    }
    Vector2 best;
    bool bestTwoD = valueIsTwoD_;
    // Starting below zero lets the first readable binding win even at rest, so its dimension is
    // taken over when nothing is actuated.
    float bestActuation = -1.0f;
    for (const Resolved& resolved : resolved_) {
        Vector2 value;
        bool twoD = false;
        if (resolved.isComposite) {
            float part[4] = {};
            for (size_t i = 0; i < 4; ++i) {
                if (resolved.parts[i]) {
                    const InputControlPath& control = *resolved.parts[i];
                    part[i] = Actuation(ReadControl(control, sources), control.twoD);
                }
            }
            // Parts are in the order up, down, left, right. Up and right held give (1, 1),
            // normalised to about (0.71, 0.71); right alone at 0.3 becomes (1, 0), so analog
            // strength is lost.
            value = Vector2(part[3] - part[2], part[0] - part[1]).normalized();
            twoD = true;
        } else if (resolved.control) {
            value = ReadControl(*resolved.control, sources);
            twoD = resolved.control->twoD;
        } else {
            continue;
        }
        const float actuation = Actuation(value, twoD);
        // Strictly greater, so on a tie the binding added first wins.
        if (actuation > bestActuation) {
            best = value;
            bestTwoD = twoD;
            bestActuation = actuation;
        }
    }

    const Vector2 previous = value_;
    // Has to be measured before valueIsTwoD_ changes: a previous (0.4, 0.4) counts about 0.57 as
    // 2D but 0.4 as a float, on either side of the press point.
    const float previousActuation = Actuation(previous, valueIsTwoD_);
    value_ = best;
    valueIsTwoD_ = bestTwoD;
    // Turns the -1 left when no binding is readable into 0.
    const float actuation = std::max(bestActuation, 0.0f);
    wasPressed_ = pressed_;
    pressed_ = actuation >= cPressPoint;
    triggered_ = false;

    const bool changed = value_.x != previous.x || value_.y != previous.y;
    const bool wasActuated = !IsZero(previous);
    const bool isActuated = !IsZero(value_);
    CallbackContext context{this};
    // A handler may disable the action: nothing more is raised then.
    auto raise = [&](ArgEvent<CallbackContext>& event, bool performs) {
        // Checked for each event, so disabling in started also suppresses the performed that would
        // follow in the same poll. triggered_ is set before raising so that handlers already see
        // it.
        if (enabled_) {
            triggered_ = triggered_ || performs;
            event.Raise(context);
        }
    };
    switch (type_) {
        // For values 0, 0.3, 0.7, 0.6, 0: started at 0.3, performed at 0.7, nothing at 0.6,
        // canceled at 0. A jump from 0 to 1 raises started, then performed in one poll.
        case InputActionType::Button:
            if (!wasActuated && isActuated) {
                raise(started, false);
            }
            if (previousActuation < cPressPoint && actuation >= cPressPoint) {
                raise(performed, true);
            }
            if (wasActuated && !isActuated) {
                raise(canceled, false);
            }
            break;
        case InputActionType::Value:
            if (!wasActuated && isActuated) {
                raise(started, false);
            }
            // A change to zero is left to canceled, so performed handlers do not see the release.
            if (changed && isActuated) {
                raise(performed, true);
            }
            if (wasActuated && !isActuated) {
                raise(canceled, false);
            }
            break;
        case InputActionType::PassThrough:
            // Returning to zero also raises performed here, as this type has no canceled to report
            // it.
            if (changed) {
                raise(performed, true);
            }
            break;
    }
}

}  // namespace engine
