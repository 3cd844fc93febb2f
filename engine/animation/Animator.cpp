/*
 * Holds the parameter values and layer weights of an animator controller and runs its IK passes.
 * The accessors bind lazily through EnsureBound(), which copies the controller's defaults, so
 * written values last until the controller changes or Rebind() is called. RunIKPass() takes each
 * IK layer through the same steps: reset current_ to the bones' pose, let OnAnimatorIK() handlers
 * change it through the IK setters, store it in passes_ and, if asked, let SolveLimbs() move the
 * bones. Those setters write only while inIKPass_ is set.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace engine {

namespace {

// The three tables share one index, which is also the numeric value of AvatarIKGoal and
// AvatarIKHint, so their order must match those enums. Index 2, for example, is the left arm:
// LeftUpperArm as root, LeftLowerArm as middle joint and hint, LeftHand as end and goal.
constexpr HumanBodyBones cGoalBones[4] = {HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot,
                                          HumanBodyBones::LeftHand, HumanBodyBones::RightHand};
constexpr HumanBodyBones cHintBones[4] = {HumanBodyBones::LeftLowerLeg, HumanBodyBones::RightLowerLeg,
                                          HumanBodyBones::LeftLowerArm, HumanBodyBones::RightLowerArm};
constexpr HumanBodyBones cLimbRoots[4] = {HumanBodyBones::LeftUpperLeg, HumanBodyBones::RightUpperLeg,
                                          HumanBodyBones::LeftUpperArm, HumanBodyBones::RightUpperArm};

// Brings any weight into [0, 1] without a warning: 1.5 becomes 1, -0.2 becomes 0, and NaN or
// either infinity becomes 0, so that no blend ever sees a non-finite factor.
float Weight(float w) {
    return std::isfinite(w) ? Math::Clamp01(w) : 0.0f;
}

}  // namespace

void HumanBoneMapping::VisitFields(FieldVisitor& v) {
    v.Field("bone", bone);
    v.Field("transform", transform);
}

// Parameter values and layer weights are not visited, since Bind() builds them again from the
// controller.
void Animator::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("controller", controller);
    v.Field("humanBones", humanBones);
    v.Field("speed", speed);
    v.Field("applyRootMotion", applyRootMotion);
    v.Field("solveLimbIK", solveLimbIK);
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so hashes may be stored.
    uint32_t hash = 2166136261u;
    for (char ch : name) {
        // The cast matters where char is signed: byte 0xE9 would otherwise widen to a negative
        // number and flip the upper 24 bits too, giving another hash on such platforms. The
        // unsigned product wraps modulo 2^32 by design.
        hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    }
    int result;
    // Copies the bits unchanged, so hashes from 0x80000000 up come out as negative ints;
    // 0xFFFFFFFF becomes -1. Callers must not treat a negative hash as an error.
    std::memcpy(&result, &hash, sizeof(result));
    return result;
}

void Animator::Awake() {
    for (const HumanBoneMapping& mapping : humanBones) {
        // LastBone stands for "no such name" here. The entry is only reported and stays in
        // humanBones, where a lookup by a real bone name will not match it.
        if (HumanBoneFromName(mapping.bone) == HumanBodyBones::LastBone) {
            Debug::LogWarning(
                "Animator on " + name() + ": \"" + mapping.bone + "\" is not a humanoid bone name.", this);
        }
    }
    Bind();
}

void Animator::OnEnable() {
    world()->GetSystem<AnimationSystem>().Add(*this);
}
void Animator::OnDisable() {
    world()->GetSystem<AnimationSystem>().Remove(*this);
}

void Animator::Rebind() {
    Bind();
    ++rebindCount_;
}

// Discards the current parameter values and layer weights and starts again from the controller's
// defaults. Only Rebind() raises rebindCount_; a lazy bind through EnsureBound() does not.
void Animator::Bind() {
    // Set before the early return, so that an animator without a controller also counts as bound
    // and EnsureBound() does not bind it again on each access.
    bound_ = true;
    boundController_ = controller.Get();
    parameters_.clear();
    layerWeights_.clear();
    if (boundController_ == nullptr) {
        return;
    }
    // The defaults are copied for each type alike, so a trigger whose defaultBool is true starts
    // out set.
    for (const AnimatorControllerParameter& p : boundController_->parameters) {
        parameters_.push_back(
            {p.name, StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    // One weight per layer, in the same order: layerCount() and the range checks rely on this size
    // matching the controller's layer list.
    for (const AnimatorControllerLayer& layer : boundController_->layers) {
        layerWeights_.push_back(Weight(layer.defaultWeight));
    }
    passes_.reserve(boundController_->layers.size());
}

void Animator::EnsureBound() {
    // A controller assigned or replaced at run time takes effect at its next use.
    if (!bound_ || boundController_ != controller.Get()) {
        Bind();
    }
}

// The hash alone is the key, so a missing parameter and a wrong type share a single warning.
// Bind() does not clear the list, so a rebind does not repeat old warnings.
void Animator::WarnOnce(int hash, std::string_view name, std::string_view text) {
    if (std::find(warnedHashes_.begin(), warnedHashes_.end(), hash) != warnedHashes_.end()) {
        return;
    }
    warnedHashes_.push_back(hash);
    Debug::LogWarning(std::string(text) + " '" + std::string(name) + "'", this);
}

// Returns the first parameter with this hash if its type fits, else null after a warning. The
// pointer goes into parameters_ and is valid only until the next Bind(), so callers use it at once
// and do not keep it.
Animator::Parameter* Animator::Find(int hash, AnimatorControllerParameterType type,
                                    std::string_view nameForLog) {
    EnsureBound();
    for (Parameter& p : parameters_) {
        if (p.hash == hash) {
            if (p.type != type) {
                WarnOnce(hash, p.name, "Animator parameter type does not match:");
                return nullptr;
            }
            return &p;
        }
    }
    // The text from to_string is a temporary that lives until this call ends; WarnOnce() copies
    // what it logs and must not keep the view.
    WarnOnce(hash, nameForLog.empty() ? std::to_string(hash) : nameForLog,
             "Animator parameter does not exist:");
    return nullptr;
}

template <class T>
void Animator::Store(int hash, AnimatorControllerParameterType type, std::string_view nameForLog,
                     T Parameter::*field, T value) {
    if (Parameter* p = Find(hash, type, nameForLog)) {
        p->*field = value;
    }
}
template <class T>
T Animator::Load(int hash, AnimatorControllerParameterType type, T Parameter::*field) {
    // No name is passed on, so a missing parameter is logged by its hash number.
    const Parameter* p = Find(hash, type, {});
    return p != nullptr ? p->*field : T{};
}

void Animator::SetFloat(std::string_view n, float value) {
    Store(StringToHash(n), AnimatorControllerParameterType::Float, n, &Parameter::floatValue, value);
}
void Animator::SetFloat(int hash, float value) {
    Store(hash, AnimatorControllerParameterType::Float, {}, &Parameter::floatValue, value);
}
float Animator::GetFloat(std::string_view n) {
    return GetFloat(StringToHash(n));
}
float Animator::GetFloat(int hash) {
    return Load(hash, AnimatorControllerParameterType::Float, &Parameter::floatValue);
}
void Animator::SetInteger(std::string_view n, int value) {
    Store(StringToHash(n), AnimatorControllerParameterType::Int, n, &Parameter::intValue, value);
}
void Animator::SetInteger(int hash, int value) {
    Store(hash, AnimatorControllerParameterType::Int, {}, &Parameter::intValue, value);
}
int Animator::GetInteger(std::string_view n) {
    return GetInteger(StringToHash(n));
}
int Animator::GetInteger(int hash) {
    return Load(hash, AnimatorControllerParameterType::Int, &Parameter::intValue);
}
void Animator::SetBool(std::string_view n, bool value) {
    Store(StringToHash(n), AnimatorControllerParameterType::Bool, n, &Parameter::boolValue, value);
}
void Animator::SetBool(int hash, bool value) {
    Store(hash, AnimatorControllerParameterType::Bool, {}, &Parameter::boolValue, value);
}
bool Animator::GetBool(std::string_view n) {
    return GetBool(StringToHash(n));
}
bool Animator::GetBool(int hash) {
    return Load(hash, AnimatorControllerParameterType::Bool, &Parameter::boolValue);
}
// Triggers share boolValue with bools but keep their own type, so GetBool() on a trigger returns
// false with a warning, even after SetTrigger().
void Animator::SetTrigger(std::string_view n) {
    Store(StringToHash(n), AnimatorControllerParameterType::Trigger, n, &Parameter::boolValue, true);
}
void Animator::SetTrigger(int hash) {
    Store(hash, AnimatorControllerParameterType::Trigger, {}, &Parameter::boolValue, true);
}
void Animator::ResetTrigger(std::string_view n) {
    Store(StringToHash(n), AnimatorControllerParameterType::Trigger, n, &Parameter::boolValue, false);
}
void Animator::ResetTrigger(int hash) {
    Store(hash, AnimatorControllerParameterType::Trigger, {}, &Parameter::boolValue, false);
}
// Compares hashes only: the type is not checked and nothing is logged, which makes it the quiet
// way to probe before a set or get.
bool Animator::HasParameter(std::string_view n) {
    EnsureBound();
    const int hash = StringToHash(n);
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [hash](const Parameter& p) { return p.hash == hash; });
}

int Animator::layerCount() {
    EnsureBound();
    return static_cast<int>(layerWeights_.size());
}

int Animator::GetLayerIndex(std::string_view layerName) {
    EnsureBound();
    if (boundController_ != nullptr) {
        for (size_t i = 0; i < boundController_->layers.size(); ++i) {
            if (boundController_->layers[i].name == layerName) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

std::string Animator::GetLayerName(int layer) {
    // The order of the tests matters. layerCount() binds first and gives 0 without a controller,
    // so boundController_ is set whenever the name is read.
    return layer >= 0 && layer < layerCount() ? boundController_->layers[static_cast<size_t>(layer)].name
                                              : std::string();
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        if (!warnedLayerIndex_) {
            warnedLayerIndex_ = true;
            Debug::LogWarning(
                "Animator on " + name() + ": layer index " + std::to_string(layer) + " is out of range.",
                this);
        }
        return;
    }
    // Layer 0 is stored like the others, although GetLayerWeight(0) goes on returning 1;
    // LastWrittenLayerWeight(0) shows the stored value.
    layerWeights_[static_cast<size_t>(layer)] = Weight(weight);
}

float Animator::GetLayerWeight(int layer) {
    if (layer == 0) {
        return 1.0f;
    }
    return LastWrittenLayerWeight(layer);
}

float Animator::LastWrittenLayerWeight(int layer) {
    return layer >= 0 && layer < layerCount() ? layerWeights_[static_cast<size_t>(layer)] : 0.0f;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    const std::string_view wanted = HumanBoneName(bone);
    // Without this test, a mapping whose bone name was left empty would match a bone that has no
    // name.
    if (wanted.empty()) {
        return nullptr;
    }
    // The first entry with the name decides. If its transform is null the result is null, even
    // when a later duplicate has one.
    for (const HumanBoneMapping& mapping : humanBones) {
        if (mapping.bone == wanted) {
            return mapping.transform.Get();
        }
    }
    return nullptr;
}

// The flag belongs to this animator, so a call made from another animator's OnAnimatorIK counts as
// outside unless this one is in a pass too. Only the first offending call is named in the log.
bool Animator::InIKPass(const char* call) {
    if (inIKPass_) {
        return true;
    }
    if (!warnedIKOutsidePass_) {
        warnedIKOutsidePass_ = true;
        Debug::LogWarning(std::string("Animator.") + call + " is only valid inside OnAnimatorIK.", this);
    }
    return false;
}

// Guards the four-element arrays against enum values cast from arbitrary ints. Unlike InIKPass(),
// it warns on each bad call.
bool Animator::ValidGoal(AvatarIKGoal goal) const {
    const int i = static_cast<int>(goal);
    if (i >= 0 && i < 4) {
        return true;
    }
    Debug::LogWarning("Animator on " + name() + ": IK goal " + std::to_string(i) + " does not exist.", this);
    return false;
}

bool Animator::ValidHint(AvatarIKHint hint) const {
    const int i = static_cast<int>(hint);
    if (i >= 0 && i < 4) {
        return true;
    }
    Debug::LogWarning("Animator on " + name() + ": IK hint " + std::to_string(i) + " does not exist.", this);
    return false;
}

void Animator::ResetGoals() {
    // The animated pose is the bones as they stand: with no clips, that is what the posers left.
    for (size_t i = 0; i < 4; ++i) {
        const Transform* bone = GetBoneTransform(cGoalBones[i]);
        const Transform* source = bone != nullptr ? bone : transform();
        // Both weights start at 0, so a goal the handler leaves alone moves nothing. An unmapped
        // bone falls back to the animator's own transform, which gives getters a usable pose.
        current_.goals[i] = {source->position(), source->rotation(), 0.0f, 0.0f};
        const Transform* joint = GetBoneTransform(cHintBones[i]);
        current_.hints[i] = {(joint != nullptr ? joint : transform())->position(), 0.0f};
    }
    const Transform* head = GetBoneTransform(HumanBodyBones::Head);
    // Restores the defaults of LookAtState (head weight 1, clamp 0.5, the rest 0), so nothing set
    // for an earlier layer or frame carries over.
    current_.lookAt = LookAtState{};
    current_.lookAt.position = (head != nullptr ? head : transform())->position();
}

namespace {
bool Finite(const Vector3& v, const Animator& animator, const char* call) {
    if (v.IsFinite()) {
        return true;
    }
    Debug::LogWarning(std::string("Animator.") + call + " was given a non-finite position; ignored.",
                      &animator);
    return false;
}
}  // namespace

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    // The checks run left to right and stop at the first failure, so a refused call logs at most
    // one warning and the array is indexed only with a valid goal.
    if (InIKPass("SetIKPosition") && ValidGoal(goal) && Finite(position, *this, "SetIKPosition")) {
        current_.goals[static_cast<size_t>(goal)].position = position;
    }
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    if (!InIKPass("SetIKRotation") || !ValidGoal(goal)) {
        return;
    }
    if (!rotation.IsFinite()) {
        Debug::LogWarning("Animator.SetIKRotation was given a non-finite rotation; ignored.", this);
        return;
    }
    current_.goals[static_cast<size_t>(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (InIKPass("SetIKPositionWeight") && ValidGoal(goal)) {
        current_.goals[static_cast<size_t>(goal)].positionWeight = Weight(weight);
    }
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (InIKPass("SetIKRotationWeight") && ValidGoal(goal)) {
        current_.goals[static_cast<size_t>(goal)].rotationWeight = Weight(weight);
    }
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) {
    // Checked before the pass test, because the branch for calls outside a pass also uses the goal
    // as an index.
    if (!ValidGoal(goal)) {
        return transform()->position();
    }
    if (!InIKPass("GetIKPosition")) {
        const Transform* bone = GetBoneTransform(cGoalBones[static_cast<size_t>(goal)]);
        return (bone != nullptr ? bone : transform())->position();
    }
    return current_.goals[static_cast<size_t>(goal)].position;
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) {
    if (!ValidGoal(goal)) {
        return transform()->rotation();
    }
    if (!InIKPass("GetIKRotation")) {
        const Transform* bone = GetBoneTransform(cGoalBones[static_cast<size_t>(goal)]);
        return (bone != nullptr ? bone : transform())->rotation();
    }
    return current_.goals[static_cast<size_t>(goal)].rotation;
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) {
    return InIKPass("GetIKPositionWeight") && ValidGoal(goal)
               ? current_.goals[static_cast<size_t>(goal)].positionWeight
               : 0.0f;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) {
    return InIKPass("GetIKRotationWeight") && ValidGoal(goal)
               ? current_.goals[static_cast<size_t>(goal)].rotationWeight
               : 0.0f;
}
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
    if (InIKPass("SetIKHintPosition") && ValidHint(hint) && Finite(position, *this, "SetIKHintPosition")) {
        current_.hints[static_cast<size_t>(hint)].position = position;
    }
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    if (InIKPass("SetIKHintPositionWeight") && ValidHint(hint)) {
        current_.hints[static_cast<size_t>(hint)].positionWeight = Weight(weight);
    }
}
Vector3 Animator::GetIKHintPosition(AvatarIKHint hint) {
    if (!ValidHint(hint)) {
        return transform()->position();
    }
    if (!InIKPass("GetIKHintPosition")) {
        const Transform* joint = GetBoneTransform(cHintBones[static_cast<size_t>(hint)]);
        return (joint != nullptr ? joint : transform())->position();
    }
    return current_.hints[static_cast<size_t>(hint)].position;
}
float Animator::GetIKHintPositionWeight(AvatarIKHint hint) {
    return InIKPass("GetIKHintPositionWeight") && ValidHint(hint)
               ? current_.hints[static_cast<size_t>(hint)].positionWeight
               : 0.0f;
}
void Animator::SetLookAtPosition(const Vector3& position) {
    if (InIKPass("SetLookAtPosition") && Finite(position, *this, "SetLookAtPosition")) {
        current_.lookAt.position = position;
    }
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    // The look-at values are only recorded in the pass; SolveLimbs() does not read them.
    if (InIKPass("SetLookAtWeight")) {
        current_.lookAt.weight = Weight(weight);
        current_.lookAt.bodyWeight = Weight(bodyWeight);
        current_.lookAt.headWeight = Weight(headWeight);
        current_.lookAt.eyesWeight = Weight(eyesWeight);
        current_.lookAt.clampWeight = Weight(clampWeight);
    }
}

void Animator::RunIKPass() {
    EnsureBound();
    // Cleared before the controller check, so an animator that lost its controller reports no
    // passes instead of those of an earlier frame.
    passes_.clear();
    if (boundController_ == nullptr) {
        return;
    }
    const Ref<Animator> self(this);
    for (size_t layer = 0; layer < boundController_->layers.size(); ++layer) {
        if (!boundController_->layers[layer].iKPass) {
            continue;
        }
        // Done for each IK layer, not once per frame. With solveLimbIK on, a later layer therefore
        // starts from the limbs as the layer before it left them.
        ResetGoals();
        current_.layer = static_cast<int>(layer);
        inIKPass_ = true;
        GameObject& object = *gameObject();
        // Index loop: a handler may add components to the object.
        for (size_t i = 0; i < object.components().size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(object.components()[i].get());
            if (behaviour != nullptr && Has(behaviour->type().callPoints, CallPoint::OnAnimatorIK) &&
                behaviour->isActiveAndEnabled()) {
                behaviour->OnAnimatorIK(static_cast<int>(layer));
            }
            // A handler may disable this animator or cause its Ref to become null; the remaining
            // behaviours are then not called for this layer.
            if (!self || !isActiveAndEnabled()) {
                break;
            }
        }
        inIKPass_ = false;
        // A pass cut short this way, or one after which the controller no longer matches the bound
        // one, is neither counted nor recorded, and the later layers do not run.
        if (!self || !isActiveAndEnabled() || boundController_ != controller.Get()) {
            return;
        }
        ++ikPassCount_;
        // Recorded before the solver runs, so the record holds what the handlers asked for and not
        // where the limbs ended up.
        passes_.push_back(current_);
        if (solveLimbIK) {
            SolveLimbs();
        }
    }
}

void Animator::SolveLimbs() {
    for (size_t i = 0; i < 4; ++i) {
        const IKGoalState& goal = current_.goals[i];
        Transform* root = GetBoneTransform(cLimbRoots[i]);
        Transform* middle = GetBoneTransform(cHintBones[i]);
        Transform* end = GetBoneTransform(cGoalBones[i]);
        // A limb needs all three bones mapped; if one is absent, its goal rotation is skipped as
        // well.
        if (root == nullptr || middle == nullptr || end == nullptr) {
            continue;
        }
        if (goal.positionWeight > 0.0f) {
            // The weight blends the target, not the solved pose: with the end bone at x = 0, a
            // goal at x = 2 and weight 0.25, the limb is solved for x = 0.5.
            const Vector3 target = Vector3::Lerp(end->position(), goal.position, goal.positionWeight);
            const IKHintState& hint = current_.hints[i];
            animation_ik::SolveTwoBone(*root, *middle, *end, target, hint.position, hint.positionWeight);
        }
        // Applied after the position solve, so the blend starts from the rotation that solve left
        // on the end bone.
        if (goal.rotationWeight > 0.0f) {
            end->SetRotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
        }
    }
}

}  // namespace engine
