/*
 * Gives a GrabPoint the hand pose type of each table row and checks what its two preview updates
 * leave switched on. Each row builds an active preview with an Animator on the preview object
 * itself, and an inactive preview with a disabled Animator one level down. The animator update
 * runs first; an AutoPoser is then added beside the deeper Animator and the auto poser update runs
 * on the same tree.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "tests/support/TableRows.h"
#include "tests/support/WorldFixture.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/hands/poser/AutoPoser.h"

namespace Tovek {
namespace {

using engine::Animator;
using engine::GameObject;

class GrabPointPreviewTest : public engine::testing::WorldFixture {};

// Flags a row leaves out are false, so such a row selects no pose, or expects that animator to end
// up off.
struct AnimatorPreviewCase {
    const char* what;
    HandPoseType type;
    bool withPose;
    bool expectActiveOne;    // was enabled
    bool expectInactiveOne;  // was disabled, on an inactive preview
};
// clang-format off
const AnimatorPreviewCase cAnimatorPreviewCases[] = {
    {.what = "animator id turns both on", .type = HandPoseType::AnimatorID, .expectActiveOne = true,
     .expectInactiveOne = true},
    {.what = "a selected hand pose turns both off", .type = HandPoseType::HandPose, .withPose = true},
    {.what = "hand pose without a pose leaves them", .type = HandPoseType::HandPose, .expectActiveOne = true},
    {.what = "auto-pose once turns them off", .type = HandPoseType::AutoPoseOnce},
    {.what = "continuous auto-pose turns them off", .type = HandPoseType::AutoPoseContinuous},
    {.what = "none leaves them", .type = HandPoseType::None, .expectActiveOne = true},
};
// clang-format on
using AnimatorPreviewTest = engine::testing::TableTest<GrabPointPreviewTest, AnimatorPreviewCase>;

TEST_P(AnimatorPreviewTest, ChildAnimatorsRunOnlyForAnimatorPoses) {
    const AnimatorPreviewCase& c = GetParam();
    auto pose = std::make_unique<HandPose>();
    GameObject* object = GameObject::Create("Point");
    auto* point = object->AddComponent<GrabPoint>();
    point->handPoseType = c.type;
    point->SelectedHandPose = c.withPose ? pose.get() : nullptr;
    GameObject* shown = GameObject::Create("RightHandModelsEditorPreview");
    shown->transform()->SetParent(object->transform(), false);
    auto* active = shown->AddComponent<Animator>();
    GameObject* hidden = GameObject::Create("LeftHandModelsEditorPreview");
    hidden->transform()->SetParent(object->transform(), false);
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(hidden->transform(), false);
    auto* inactive = model->AddComponent<Animator>();
    // Opposite starting states tell the outcomes apart: switching on gives true and true,
    // switching off false and false, leaving them alone true and false.
    inactive->SetEnabled(false);
    hidden->SetActive(false);

    point->UpdateChildAnimators();
    EXPECT_EQ(active->enabled(), c.expectActiveOne);
    // The parent is inactive, so the animator id row passes only if the update reaches inactive
    // children too.
    EXPECT_EQ(inactive->enabled(), c.expectInactiveOne);
    // The preview's auto poser fits exactly for the auto-pose types, on an inactive preview too.
    auto* fitter = model->AddComponent<AutoPoser>();
    // Starts on, so the four rows without an auto-pose type pass only if the update clears it.
    fitter->UpdateContinuously = true;
    point->UpdateAutoPoserPreview();
    EXPECT_EQ(fitter->UpdateContinuously,
              c.type == HandPoseType::AutoPoseOnce || c.type == HandPoseType::AutoPoseContinuous);
}
INSTANTIATE_TEST_SUITE_P(GrabPointPreview, AnimatorPreviewTest, ::testing::ValuesIn(cAnimatorPreviewCases),
                         engine::testing::RowName{});

}  // namespace
}  // namespace Tovek
