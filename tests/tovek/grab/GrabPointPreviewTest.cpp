#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "tests/support/WorldFixture.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/hands/poser/AutoPoser.h"

namespace Tovek {
namespace {

using engine::Animator;
using engine::GameObject;

class GrabPointPreviewTest : public engine::testing::WorldFixture {};

TEST_F(GrabPointPreviewTest, ChildAnimatorsRunOnlyForAnimatorPoses) {
    struct Case {
        const char* what;
        HandPoseType type;
        bool withPose;
        bool expectActiveOne;    // was enabled
        bool expectInactiveOne;  // was disabled, on an inactive preview
    };
    const Case cases[] = {
        {"animator id turns both on", HandPoseType::AnimatorID, false, true, true},
        {"a selected hand pose turns both off", HandPoseType::HandPose, true, false, false},
        {"hand pose without a pose leaves them", HandPoseType::HandPose, false, true, false},
        {"auto-pose once turns them off", HandPoseType::AutoPoseOnce, false, false, false},
        {"continuous auto-pose turns them off", HandPoseType::AutoPoseContinuous, false, false, false},
        {"none leaves them", HandPoseType::None, false, true, false},
    };
    auto pose = std::make_unique<HandPose>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
        inactive->SetEnabled(false);
        hidden->SetActive(false);

        point->UpdateChildAnimators();
        EXPECT_EQ(active->enabled(), c.expectActiveOne);
        EXPECT_EQ(inactive->enabled(), c.expectInactiveOne);
        // The preview's auto poser fits exactly for the auto-pose types, on an inactive preview too.
        auto* fitter = model->AddComponent<AutoPoser>();
        fitter->UpdateContinuously = true;
        point->UpdateAutoPoserPreview();
        EXPECT_EQ(fitter->UpdateContinuously,
                  c.type == HandPoseType::AutoPoseOnce || c.type == HandPoseType::AutoPoseContinuous);
        engine::DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace Tovek
