#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
ENGINE_ENUM_VALUES(AvatarIKGoal, 0, 1, 2, 3)

enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };
ENGINE_ENUM_VALUES(AvatarIKHint, 0, 1, 2, 3)

/// One entry of the humanoid bone map: a bone by name ("LeftHand") and the object that is it.
struct HumanBoneMapping {
    std::string bone;
    Ref<Transform> transform;

    void VisitFields(FieldVisitor& visitor);
};

struct IKGoalState {
    Vector3 position;
    Quaternion rotation;
    /// [0, 1].
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

struct IKHintState {
    Vector3 position;
    float positionWeight = 0.0f;
};

struct LookAtState {
    Vector3 position;
    float weight = 0.0f;
    float bodyWeight = 0.0f;
    float headWeight = 1.0f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.5f;
};

/// The goals one IK pass ended with, as the animator recorded them.
struct IKPassRecord {
    int layer = 0;
    std::array<IKGoalState, 4> goals;
    std::array<IKHintState, 4> hints;
    LookAtState lookAt;
};

/// Parameters, layer weights, humanoid bones and IK goals, kept as a record. It plays no clips
/// and writes no bones, so the hand posers stay the only bone writers; the one exception is the
/// optional two-bone limb solver (`solveLimbIK`, off by default) for full-body avatars.
/// Each frame after Update, every enabled animator runs one IK pass per IK layer of its
/// controller: goals reset to the bones' pose and weights to 0, then OnAnimatorIK(layer) on the
/// behaviours of its object.
class Animator final : public Behaviour {
public:
    static constexpr bool cDisallowMultiple = true;

    /// Declares the parameters and layers; "has a controller" means this is set.
    Ref<AnimatorController> controller;
    /// Bone name → object, from scene data.
    std::vector<HumanBoneMapping> humanBones;
    /// Playback speed multiplier; stored.
    float speed = 1.0f;
    bool applyRootMotion = false;
    /// Moves the arm and leg bones so the hands and feet reach their weighted goals after each pass.
    bool solveLimbIK = false;

    /// A stable hash of a parameter name.
    static int StringToHash(std::string_view name);

    /// A missing parameter or one of another type is ignored, with one warning per animator and name.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name);
    float GetFloat(int hash);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name);
    int GetInteger(int hash);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name);
    bool GetBool(int hash);
    /// Triggers stay set until reset (there are no transitions to consume them).
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    bool HasParameter(std::string_view name);

    int layerCount();
    /// -1 when there is no such layer.
    int GetLayerIndex(std::string_view name);
    std::string GetLayerName(int layer);
    /// [0, 1]. An index out of range is ignored (one warning per animator).
    void SetLayerWeight(int layer, float weight);
    /// Layer 0 always weighs 1.
    float GetLayerWeight(int layer);
    /// The last value written to the layer, layer 0 included (for tests).
    float LastWrittenLayerWeight(int layer);

    /// Has a bone map.
    bool isHuman() const { return !humanBones.empty(); }
    /// Null on a non-humanoid or an unmapped bone.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    /// Valid inside OnAnimatorIK only: elsewhere a warning (once per animator), setters do
    /// nothing and getters return the bone's pose. Non-finite values are refused with a warning.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal);
    Quaternion GetIKRotation(AvatarIKGoal goal);
    float GetIKPositionWeight(AvatarIKGoal goal);
    float GetIKRotationWeight(AvatarIKGoal goal);
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    Vector3 GetIKHintPosition(AvatarIKHint hint);
    float GetIKHintPositionWeight(AvatarIKHint hint);
    void SetLookAtPosition(const Vector3& position);
    /// The one-argument form: body 0, head 1, eyes 0, clamp 0.5.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);

    /// This frame's IK passes, one per IK layer, in layer order.
    const std::vector<IKPassRecord>& lastIKPasses() const { return passes_; }
    /// IK passes run since creation.
    int ikPassCount() const { return ikPassCount_; }

    /// Rebinds to the controller and bones: parameters and layer weights return to their defaults.
    void Rebind();
    int rebindCount() const { return rebindCount_; }

    void VisitFields(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };

    void EnsureBound();
    void Bind();
    Parameter* Find(int hash, AnimatorControllerParameterType type, std::string_view nameForLog);
    /// Writes `value` to the field of the parameter of that hash and type; a missing one is warned of.
    template <class T>
    void Store(int hash, AnimatorControllerParameterType type, std::string_view nameForLog,
               T Parameter::*field, T value);
    /// The field of the parameter of that hash and type; T{} for a missing one.
    template <class T>
    T Load(int hash, AnimatorControllerParameterType type, T Parameter::*field);
    void WarnOnce(int hash, std::string_view name, std::string_view text);
    bool InIKPass(const char* call);
    bool ValidGoal(AvatarIKGoal goal) const;
    bool ValidHint(AvatarIKHint hint) const;
    void ResetGoals();
    void RunIKPass();
    void SolveLimbs();

    // Run-time state
    const AnimatorController* boundController_ = nullptr;
    bool bound_ = false;
    std::vector<Parameter> parameters_;
    std::vector<float> layerWeights_;
    std::vector<int> warnedHashes_;
    bool warnedIKOutsidePass_ = false;
    bool warnedLayerIndex_ = false;
    bool inIKPass_ = false;
    IKPassRecord current_;
    std::vector<IKPassRecord> passes_;
    int ikPassCount_ = 0;
    int rebindCount_ = 0;
};

}  // namespace engine
