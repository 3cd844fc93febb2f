/*
 * Switches both hands to a fixed model set when a collider whose own object carries a Grabber
 * enters the trigger, using the assigned selector or one looked up at start.
 */
#include "tovek/hands/HandModelSwitcher.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "tovek/grab/Grabber.h"
#include "tovek/hands/HandModelSelector.h"

namespace Tovek {

void HandModelSwitcher::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("HandModelId", HandModelId);
    visitor.Field("hms", hms);
}

void HandModelSwitcher::Start() {
    if (!hms) {
        hms = world()->FindObjectOfType<HandModelSelector>();
        // A failed search is only logged; OnTriggerEnter tests the selector again and then does
        // nothing.
        if (!hms) {
            engine::Debug::Log(
                "No Hand Model Selector Found in Scene. Will not be able to switch hand models", this);
        }
    }
}

void HandModelSwitcher::OnTriggerEnter(engine::Collider& other) {
    HandModelSelector* selector = hms.Get();
    if (selector != nullptr && other.gameObject()->GetComponent<Grabber>() != nullptr) {
        selector->ChangeHandsModel(HandModelId, false);
    }
}

}  // namespace Tovek
