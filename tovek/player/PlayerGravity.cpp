#include "tovek/player/PlayerGravity.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "tovek/player/SmoothLocomotion.h"

namespace Tovek {

using engine::Vector3;

namespace {

constexpr std::string_view cLabelPrefix = "Player Gravity : ";

// Writes the prefix and the shortest text that reads back as the same float into `text`, reusing
// its storage. The host's number formatter shares its name with the UI label, so the two headers
// cannot meet in one file.
void WriteLabel(std::string& text, float value) {
    char buffer[32];
    char* end = buffer;
    if (value == 0.0f) {
        buffer[0] = '0';
        end = buffer + 1;
    } else {
        end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    }
    text.assign(cLabelPrefix);
    text.append(buffer, end);
}

}  // namespace

void PlayerGravity::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("GravityEnabled", GravityEnabled);
    v.Field("Gravity", Gravity);
    v.Field("LabelToUpdate", LabelToUpdate);
}

void PlayerGravity::Start() {
    characterController = GetComponent<engine::CharacterController>();
    smoothLocomotion = GetComponentInChildren<SmoothLocomotion>();
    playerRigid = GetComponent<engine::Rigidbody>();
    savedGravity = Gravity;
    hasRigidbody = static_cast<bool>(playerRigid);
}

void PlayerGravity::ToggleGravity(bool gravityOn) {
    if (gravityOn) {
        Gravity = savedGravity;
    } else if (GravityEnabled) {
        // Only gravity in force is kept aside: callers switch it off every frame of a reel or a
        // jet, and a second save would keep zero for good.
        savedGravity = Gravity;
        Gravity = Vector3::zero;
    }
    GravityEnabled = gravityOn;
}

void PlayerGravity::SetGravityFromZeroToHundred(float value) {
    Gravity = Vector3(0.0f, value / 100.0f * -10.0f, 0.0f);
    GravityEnabled = value > 0.0f;
}

void PlayerGravity::LateUpdate() {
    engine::CharacterController* controller = characterController.Get();
    if (GravityEnabled && controller != nullptr && controller->enabled()) {
        const float dt = engine::Time::deltaTime();
        fallSpeed += Gravity.y * dt;
        const Vector3 fall(0.0f, fallSpeed * dt, 0.0f);
        if (SmoothLocomotion* locomotion = smoothLocomotion.Get()) {
            locomotion->MoveCharacter(fall);
        } else {
            controller->Move(fall);
        }
        if (controller->isGrounded()) {
            fallSpeed = 0.0f;
        }
    }
    if (engine::Text* label = LabelToUpdate.Get()) {
        WriteLabel(label->text, Gravity.y);
    }
}

void PlayerGravity::FixedUpdate() {
    engine::Rigidbody* body = playerRigid.Get();
    if (hasRigidbody && GravityEnabled && body != nullptr) {
        body->AddForce(Gravity * body->mass);
    }
}

}  // namespace Tovek
