#include "tovek/core/VRUtils.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"

namespace Tovek {

engine::Ref<VRUtils> VRUtils::instance;

namespace {

constexpr int cDebugFontSize = 32;

}  // namespace

void VRUtils::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("DebugFont", DebugFont);
    v.Field("LogTextColor", LogTextColor);
    v.Field("WarnTextColor", WarnTextColor);
    v.Field("ErrTextColor", ErrTextColor);
    v.Field("DebugTextHolder", DebugTextHolder);
    v.Field("LastDebugMsg", LastDebugMsg);
}

VRUtils* VRUtils::Instance() {
    if (VRUtils* live = instance.Get()) {
        return live;
    }
    engine::World* world = engine::World::Current();
    if (world == nullptr || world->IsQuitting()) {
        return nullptr;
    }
    VRUtils* found = nullptr;
    for (VRUtils* candidate : world->FindObjectsOfType<VRUtils>()) {
        // A duplicate that removed itself is still findable until the end of the frame.
        if (!candidate->IsPendingDestroy()) {
            found = candidate;
            break;
        }
    }
    if (found == nullptr) {
        found = engine::GameObject::Create("VRUtils")->AddComponent<VRUtils>();
    }
    instance = found;
    return found;
}

void VRUtils::Awake() {
    if (VRUtils* claimed = instance.Get(); claimed != nullptr && claimed != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    if (!DebugFont) {
        engine::Debug::Log("DebugFont not specified for VRUTils component.", this);
    }
}

void VRUtils::Log(const std::string& message) {
    engine::Debug::Log(message, gameObject());
    VRDebugLog(message, LogTextColor);
}

void VRUtils::Warn(const std::string& message) {
    engine::Debug::LogWarning(message, gameObject());
    VRDebugLog(message, WarnTextColor);
}

void VRUtils::Error(const std::string& message) {
    engine::Debug::LogError(message, gameObject());
    VRDebugLog(message, ErrTextColor);
}

void VRUtils::VRDebugLog(const std::string& message, const engine::Color& color) {
    engine::Transform* holder = DebugTextHolder.Get();
    if (holder == nullptr) {
        return;
    }
    engine::Text* repeated = nullptr;
    if (message == LastDebugMsg && holder->childCount() > 0) {
        repeated = holder->GetChild(holder->childCount() - 1)->gameObject()->GetComponent<engine::Text>();
    }
    if (repeated != nullptr) {
        ++repeatCount;
        repeated->text = "(" + std::to_string(repeatCount) + ") " + message;
    } else {
        // Also taken when the holder is empty or its last line has no text: a fresh line.
        engine::GameObject* line = engine::GameObject::Create("Debug Text");
        line->transform()->SetParent(holder, false);
        line->transform()->SetLocalPosition(engine::Vector3::zero);
        line->transform()->SetLocalScale(engine::Vector3::one);
        auto* text = line->AddComponent<engine::Text>();
        text->text = message;
        text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
        text->verticalOverflow = engine::VerticalWrapMode::Overflow;
        text->color = color;
        text->fontSize = cDebugFontSize;
        text->font = DebugFont;
        text->raycastTarget = false;
        line->transform()->SetLocalRotation(engine::Quaternion::identity);
        repeatCount = 1;
    }
    CullDebugPanel();
    LastDebugMsg = message;
}

void VRUtils::CullDebugPanel() {
    engine::Transform* holder = DebugTextHolder.Get();
    if (holder == nullptr) {
        return;
    }
    // Removed lines stay children until the end of the frame, so count only those still kept.
    int kept = 0;
    for (engine::Transform* child : holder->children()) {
        kept += child->gameObject()->IsPendingDestroy() ? 0 : 1;
    }
    for (engine::Transform* child : holder->children()) {
        if (static_cast<float>(kept) <= MaxDebugLines) {
            break;
        }
        if (!child->gameObject()->IsPendingDestroy()) {
            engine::Destroy(child->gameObject());
            --kept;
        }
    }
}

engine::AudioSource* VRUtils::PlaySpatialClipAt(engine::AudioClip* clip, const engine::Vector3& position,
                                                float volume, float spatialBlend, float randomizePitch) {
    return PlaySpatialClipAt(clip, position, volume, spatialBlend, 1.0f, 1.0f, randomizePitch);
}

engine::AudioSource* VRUtils::PlaySpatialClipAt(engine::AudioClip* clip, const engine::Vector3& position,
                                                float volume, float spatialBlend, float minPitch,
                                                float maxPitch, float randomizePitch) {
    if (clip == nullptr) {
        return nullptr;
    }
    engine::GameObject* temp = engine::GameObject::Create("SpatialAudio - Temp");
    temp->transform()->SetPosition(position);
    auto* source = temp->AddComponent<engine::AudioSource>();
    source->clip = clip;

    // The pitch follows the time scale, so one-shots slow down with slow motion.
    const float timeScale = engine::Time::timeScale();
    float pitch = timeScale;
    if (randomizePitch != 0.0f) {
        pitch = timeScale + engine::Random::Range(-randomizePitch, randomizePitch);
    } else if (minPitch != 1.0f || maxPitch != 1.0f) {
        pitch = timeScale * engine::Random::Range(minPitch, maxPitch);
    }
    source->SetPitch(pitch);
    source->SetSpatialBlend(spatialBlend);
    source->SetVolume(volume);
    source->Play();
    engine::Destroy(temp, clip->length());
    return source;
}

}  // namespace Tovek
