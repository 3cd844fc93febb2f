/*
 * Hangs an avatar below a head reference and turns it with a player reference. Awake reads and
 * checks the stored height, Start applies it as a uniform scale, and Update runs one placement
 * step while both references are set. Placement reads the avatar's local y scale, so the scale has
 * to be applied first for the body to hang at the right depth. Turning is a latch: it stays idle
 * until the player has turned far enough from the last settled heading, then follows until the
 * avatar has caught up.
 */
#include "tovek/avatar/CharacterIKFollow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/PersistentSettings.h"
#include "engine/math/Math.h"
#include "engine/math/TextFormat.h"

namespace Tovek {

using engine::Debug;
using engine::Quaternion;
using engine::TextFormat;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr const char* cHeightKey = "userheight";
constexpr const char* cDefaultHeight = "170";
constexpr float cDefaultHeightCm = 170.0f;
// The player types the height; only a plausible one scales the avatar.
constexpr float cMinHeightCm = 50.0f;
constexpr float cMaxHeightCm = 300.0f;
// Degrees within which a turn has settled.
constexpr float cSettledDegrees = 0.1f;

// Both limits are inclusive and compared in metres, 0.5 to 3.0. Infinity and NaN are refused.
bool PlausibleHeightMetres(float metres) {
    return std::isfinite(metres) && metres >= cMinHeightCm / 100.0f && metres <= cMaxHeightCm / 100.0f;
}

}  // namespace

void CharacterIKFollow::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("FollowTransform", FollowTransform);
    visitor.Field("PlayerTransform", PlayerTransform);
    visitor.Field("BaseModelHeight", BaseModelHeight);
    visitor.Field("PlayerHeight", PlayerHeight);
    visitor.Field("PositionOffset", PositionOffset);
    visitor.Field("LookDownOffset", LookDownOffset);
    visitor.Field("DownLookAngle", DownLookAngle);
    visitor.Field("MaxLookAngle", MaxLookAngle);
    visitor.Field("YPositionOffset", YPositionOffset);
    visitor.Field("UseLerp", UseLerp);
    visitor.Field("LerpSpeed", LerpSpeed);
    visitor.Field("RotationLerpSpeed", RotationLerpSpeed);
    visitor.Field("ChangeDegrees", ChangeDegrees);
    visitor.Field("UnparentOnStart", UnparentOnStart);
}

void CharacterIKFollow::Awake() {
    const std::string stored = engine::PersistentSettings::GetString(cHeightKey, cDefaultHeight);
    float centimetres = 0.0f;
    // A stored "180" gives 1.8 m. A height typed in metres, such as "1.8", would mean 0.018 m, so
    // it is refused and 1.7 m is used. The stored text itself is not rewritten.
    if (!TextFormat::TryParseFloat(stored, centimetres) || !PlausibleHeightMetres(centimetres / 100.0f)) {
        Debug::LogWarning("Stored userheight \"" + stored + "\" is not a height from " +
                              TextFormat::Float(cMinHeightCm) + " to " + TextFormat::Float(cMaxHeightCm) +
                              " cm; using " + cDefaultHeight + ".",
                          this);
        centimetres = cDefaultHeightCm;
    }
    PlayerHeight = centimetres / 100.0f;
}

void CharacterIKFollow::Start() {
    if (!FollowTransform) {
        Debug::LogWarning("FollowTransform is not assigned. Please assign a camera or reference point.",
                          this);
    }
    if (!PlayerTransform) {
        Debug::LogWarning("PlayerTransform is not assigned. Please assign the player's reference point.",
                          this);
    }
    // Detached before scaling, so the local scale set below is not multiplied by a parent's.
    if (UnparentOnStart) {
        transform()->SetParent(nullptr);
    }
    if (const Transform* player = PlayerTransform.Get()) {
        // Starting from the player's current heading means the avatar does not turn until the
        // player leaves it by ChangeDegrees.
        settledRotation = player->rotation();
        targetRotation = settledRotation;
    }
    AdjustPlayerScale();
}

void CharacterIKFollow::AdjustPlayerScale() {
    // Written as a negated comparison so that NaN fails as well as zero and negative values; zero
    // would otherwise be a divisor.
    if (!(BaseModelHeight > 0.0f) || !std::isfinite(BaseModelHeight) || !std::isfinite(PlayerHeight)) {
        Debug::LogWarning(
            "BaseModelHeight must be above 0 and both heights finite; the avatar's scale is left as it is.",
            this);
        return;
    }
    // A 1.7 m player and a 1.65 m model give about 1.03 on each axis.
    const float factor = PlayerHeight / BaseModelHeight;
    transform()->SetLocalScale({factor, factor, factor});
    Debug::Log("Player scale adjusted. New scale factor: " + TextFormat::Float(factor) +
                   ". Applied scale: " + TextFormat::Vector(transform()->localScale()),
               this);
}

void CharacterIKFollow::UpdateBasePlayerHeight(float height) {
    if (!PlausibleHeightMetres(height)) {
        Debug::LogWarning("Player height " + TextFormat::Float(height) + " m is not plausible; kept " +
                              TextFormat::Float(PlayerHeight) + " m.",
                          this);
        return;
    }
    PlayerHeight = height;
}

void CharacterIKFollow::Update() {
    if (FollowTransform && PlayerTransform) {
        AdjustBodyPosition();
    }
}

void CharacterIKFollow::AdjustBodyPosition() {
    const Transform* head = FollowTransform.Get();
    const Transform* player = PlayerTransform.Get();
    // Repeats Update's check because this method is public and can be called directly.
    if (head == nullptr || player == nullptr) {
        return;
    }
    Transform& avatar = *transform();
    lookAngle = Quaternion::Angle(head->rotation(), player->rotation());
    Vector3 offset = PositionOffset;
    if (lookAngle > DownLookAngle) {
        const float span = MaxLookAngle - DownLookAngle;
        // With limits of 45 and 90 degrees, an angle of 60 gives t = 15 / 45, a third of the way
        // to LookDownOffset. When the limits coincide or are reversed, the offset jumps straight
        // to its end and nothing is divided by zero.
        const float t = span > 0.0f ? engine::Math::Clamp01((lookAngle - DownLookAngle) / span) : 1.0f;
        offset = Vector3::Lerp(PositionOffset, LookDownOffset, t);
    }
    // The drop is scaled with the avatar: 1.65 times a scale of about 1.03 puts the origin 1.7 m
    // below the head along the player's up axis. The offset is turned into the player's
    // orientation but not scaled by the avatar.
    const Vector3 target = head->position() + player->TransformDirection(offset) -
                           player->up() * (BaseModelHeight + YPositionOffset) * avatar.localScale().y;
    const float dt = engine::Time::deltaTime();
    // Covers a fraction of the remaining gap: 0.02 s at LerpSpeed 20 moves 40 percent of it. The
    // clamp keeps a long frame from overshooting.
    avatar.SetPosition(
        UseLerp ? Vector3::Lerp(avatar.position(), target, engine::Math::Clamp01(dt * LerpSpeed)) : target);

    playerRotation = player->rotation();
    targetRotation = playerRotation;
    // With ChangeDegrees at 5, a turn of 3 degrees returns here with the position already updated;
    // a turn of 6 sets the latch, and later calls skip the threshold until the turn settles.
    if (!_isTurning) {
        if (Quaternion::Angle(playerRotation, settledRotation) < ChangeDegrees) {
            return;
        }
        _isTurning = true;
    }
    avatar.SetRotation(
        UseLerp ? Quaternion::Lerp(avatar.rotation(), targetRotation, std::min(1.0f, dt * RotationLerpSpeed))
                : targetRotation);
    // The settled heading is the player's, not the avatar's, so the small remaining difference
    // does not shift the next threshold. With UseLerp off, a turn starts and settles in the same
    // call.
    if (Quaternion::Angle(avatar.rotation(), targetRotation) <= cSettledDegrees) {
        _isTurning = false;
        settledRotation = targetRotation;
    }
}

}  // namespace Tovek
