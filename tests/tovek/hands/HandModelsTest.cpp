/*
 * Checks the components that choose and drive hand models: the selector that shows one model set
 * per side, a volume that switches sets, the hiding of a hand graphic, and input actions that
 * force grabs or feed an animator. The fixture builds a rig with matching holders under both
 * hands, and the selector picks its first set during the frame that MakeSelector runs. Stored
 * settings therefore have to be written before that call. Saved choices go to a temporary folder
 * that outlives the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/PersistentSettings.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/SettingsFolder.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/avatar/CharacterIK.h"
#include "tovek/hands/AnimateOnInput.h"
#include "tovek/hands/HandController.h"
#include "tovek/hands/HandModelSelector.h"
#include "tovek/hands/HandModelSwitcher.h"
#include "tovek/hands/HandRepresentationHelper.h"
#include "tovek/hands/XRHandsController.h"
#include "tovek/ui/UIPointer.h"

namespace Tovek {
namespace {

using engine::Animator;
using engine::CommonUsages;
using engine::GameObject;
using engine::PersistentSettings;
using engine::Transform;
using engine::Vector3;
using testing::ExpectNear;

// None of the places the selector gives the pointer equals this one, so a pointer that was never
// moved fails the comparison.
const Vector3 cPointerStart{0.5f, 0.5f, 0.5f};

// A rig with a hand controller per side, each carrying a holder of model sets in the same order,
// a UI pointer under the selector, the full-body avatar, and a settings file in a temporary folder.
class HandModelsTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        settings.emplace("tovek-hand-models-");
    }
    void TearDown() override {
        // The scene goes first, so the settings folder is still there while the scene's objects
        // are taken down.
        world.reset();
        settings.reset();
    }

    // One hand: its controller object and the holder whose children are the given sets.
    Transform* Holder(const char* side, const std::vector<std::string>& sets, HandController*& control) {
        GameObject* hand = GameObject::Create(std::string(side) + "Hand");
        // The new controller is handed back through the reference parameter, while the return
        // value is the holder that the selector needs.
        control = hand->AddComponent<HandController>();
        control->ReadControllerInputs = false;
        GameObject* holder = GameObject::Create(std::string(side) + "HandGFXHolder");
        holder->transform()->SetParent(hand->transform());
        for (const std::string& set : sets) {
            // Scenes author the sets hidden; the selector shows one.
            GameObject* model = GameObject::Create(set);
            model->SetActive(false);
            model->transform()->SetParent(holder->transform());
            GameObject* skin = GameObject::Create(set + " Skin");
            skin->transform()->SetParent(model->transform());
            // The animator sits on an inactive child and stays there even when its set is shown.
            // The selector is still expected to find it, so its search has to include inactive
            // objects.
            skin->SetActive(false);
            skin->AddComponent<Animator>();
        }
        return holder->transform();
    }

    HandModelSelector* MakeSelector(const std::vector<std::string>& sets, bool remember,
                                    std::vector<std::string> rightSets = {}) {
        // An empty right-hand list means the same sets as on the left. Passing a different list
        // makes the sides unequal, as the test with a missing set does.
        if (rightSets.empty()) {
            rightSets = sets;
        }
        GameObject* rig = GameObject::Create("PlayerRig");
        GameObject* pointerObject = GameObject::Create("UIPointer");
        pointerObject->transform()->SetParent(rig->transform());
        pointerObject->transform()->SetLocalPosition(cPointerStart);
        pointer = pointerObject->AddComponent<UIPointer>();
        GameObject* avatar = GameObject::Create("Avatar");
        avatarIK = avatar->AddComponent<CharacterIK>();
        selector = rig->AddComponent<HandModelSelector>();
        selector->LeftHandGFXHolder = Holder("Left", sets, leftControl);
        selector->RightHandGFXHolder = Holder("Right", rightSets, rightControl);
        selector->IKBody = avatarIK;
        // Has to be set before the frame below, in which the selector starts and decides whether
        // to restore the stored set.
        selector->LoadHandSelectionFromPrefs = remember;
        Frames(1);
        return selector;
    }

    void ClickRightThumbstick() {
        xr.sim.SetFeature(xr.right, CommonUsages::primary2DAxisClick, true);
        Frames(1);
        // The release gets a frame of its own, so that the next call counts as a new press and not
        // as the same one still held.
        xr.sim.SetFeature(xr.right, CommonUsages::primary2DAxisClick, false);
        Frames(1);
    }

    bool Shown(const engine::Ref<Transform>& holder, int index) const {
        // Reads the set's own active flag, which does not depend on whether its parents are
        // active.
        return holder->GetChild(index)->gameObject()->activeSelf();
    }
    // The one set shown on both sides, or -1.
    int ShownSet() const {
        // Walks the left holder; tests look at the right one through Shown. A second visible set
        // is reported as a failure but does not stop the walk.
        int shown = -1;
        for (int i = 0; i < selector->LeftHandGFXHolder->childCount(); ++i) {
            if (Shown(selector->LeftHandGFXHolder, i)) {
                EXPECT_EQ(shown, -1) << "two left sets shown";
                shown = i;
            }
        }
        return shown;
    }

    std::optional<engine::testing::SettingsFolder> settings;
    UIPointer* pointer = nullptr;
    CharacterIK* avatarIK = nullptr;
    HandModelSelector* selector = nullptr;
    HandController* leftControl = nullptr;
    HandController* rightControl = nullptr;
};

const std::vector<std::string> cSets{"HandsAnimated", "PhysicalHands", "FullBodyIK"};

TEST_F(HandModelsTest, TheThumbstickStepsThroughTheSetsAndWrapsPastTheLast) {
    MakeSelector(cSets, false);
    // With nothing restored, the selector begins at the second set, index 1.
    EXPECT_EQ(selector->selectedHandIndex(), 1);
    EXPECT_EQ(ShownSet(), 1);
    ClickRightThumbstick();
    EXPECT_EQ(ShownSet(), 2);
    EXPECT_TRUE(Shown(selector->RightHandGFXHolder, 2));
    EXPECT_FALSE(Shown(selector->RightHandGFXHolder, 1));
    ClickRightThumbstick();
    // There are three sets, so the step after index 2 goes back to 0.
    EXPECT_EQ(selector->selectedHandIndex(), 0);
    EXPECT_EQ(ShownSet(), 0);
    // Remembering is off: nothing is written.
    EXPECT_FALSE(PersistentSettings::HasKey("HandSelection"));
}

struct RememberedCase {
    const char* name;
    // Separates a missing setting from a stored 0: the first row stores nothing and expects the
    // default set 1, not set 0.
    bool store;
    int stored;
    bool remember;
    int shown;
};
const RememberedCase cRememberedCases[] = {
    {.name = "nothing stored", .stored = 0, .remember = true, .shown = 1},
    {.name = "stored 2", .store = true, .stored = 2, .remember = true, .shown = 2},
    {.name = "stored 5", .store = true, .stored = 5, .remember = true, .shown = 0},
    {.name = "stored -1", .store = true, .stored = -1, .remember = true, .shown = 0},
    {.name = "not asked", .store = true, .stored = 2, .shown = 1},
};
using RememberedTest = engine::testing::TableTest<HandModelsTest, RememberedCase>;

TEST_P(RememberedTest, TheRememberedSetIsRestoredOnlyWhenAskedAndAnythingOutOfRangeShowsTheFirst) {
    const RememberedCase& c = GetParam();
    if (c.store) {
        // Written before the selector exists, because it reads the setting once it starts. With
        // three sets, 5 and -1 are both out of range and show set 0.
        PersistentSettings::SetInt("HandSelection", c.stored);
    }
    MakeSelector(cSets, c.remember);
    EXPECT_EQ(selector->selectedHandIndex(), c.shown);
    EXPECT_EQ(ShownSet(), c.shown);
}
INSTANTIATE_TEST_SUITE_P(HandModels, RememberedTest, ::testing::ValuesIn(cRememberedCases),
                         engine::testing::RowName{});

TEST_F(HandModelsTest, ATogglingSelectorThatRemembersSavesEveryChoiceForTheNextRun) {
    MakeSelector(cSets, true);
    ClickRightThumbstick();
    EXPECT_EQ(PersistentSettings::GetInt("HandSelection", -1), 2);
    // DeleteAll empties the values in memory and Reload reads the file again. Getting 2 back shows
    // that the click had already been written to disk, not just remembered.
    PersistentSettings::DeleteAll();
    PersistentSettings::Reload();
    EXPECT_EQ(PersistentSettings::GetInt("HandSelection", -1), 2);
}

TEST_F(HandModelsTest, PhysicalSetsClearTheHandAnimatorsAndOthersTakeTheirModelsAnimator) {
    MakeSelector({"Hands", "pHySiCaLHands"}, false);
    // The selector starts on the second set, whose odd capitals show that the name is matched
    // without regard to case.
    EXPECT_FALSE(leftControl->HandAnimator);
    EXPECT_FALSE(rightControl->HandAnimator);
    selector->ChangeHandsModel(0, false);
    ASSERT_TRUE(leftControl->HandAnimator);
    EXPECT_EQ(leftControl->HandAnimator->gameObject()->name(), "Hands Skin");
    ASSERT_TRUE(rightControl->HandAnimator);
    // Each side must take the animator under its own holder; the set names are the same on both,
    // so the name alone would not show a mix-up.
    EXPECT_TRUE(rightControl->HandAnimator->transform()->IsChildOf(*selector->RightHandGFXHolder));
}

TEST_F(HandModelsTest, TheAvatarShowsOnlyWithSetsNamedIK) {
    MakeSelector({"Hands", "FullBodyIK", "Hands ik"}, false);
    EXPECT_TRUE(avatarIK->gameObject()->activeSelf());
    // "Hands ik" does not bring the avatar back, so unlike the physical sets this match does
    // depend on capitals.
    selector->ChangeHandsModel(2, false);
    EXPECT_FALSE(avatarIK->gameObject()->activeSelf());
    selector->ChangeHandsModel(0, false);
    EXPECT_FALSE(avatarIK->gameObject()->activeSelf());
}

TEST_F(HandModelsTest, ThePointerMovesToTheControllerOrTheHandAndSetZeroLeavesItWhereItIs) {
    MakeSelector({"Hands", "ControllerReferences", "OculusTouchForQuestAndRift Models", "Hands2"}, false);
    // The starting set 1 is a controller model, so the pointer has already left its authored place
    // for the controller position.
    ExpectNear(pointer->transform()->localPosition(), {0.0f, 0.0f, 0.0462f});
    selector->ChangeHandsModel(3, false);
    ExpectNear(pointer->transform()->localPosition(), {0.0392f, 0.0033f, 0.0988f});
    selector->ChangeHandsModel(2, false);
    ExpectNear(pointer->transform()->localPosition(), {0.0f, 0.0f, 0.0462f});
    // Set 0 comes right after a controller set. The pointer keeps that set's position, where a
    // move to the hand would have given the values checked for set 3.
    selector->ChangeHandsModel(0, false);
    ExpectNear(pointer->transform()->localPosition(), {0.0f, 0.0f, 0.0462f});
}

TEST_F(HandModelsTest, ASetMissingOnTheRightSideShowsTheFirstSet) {
    MakeSelector(cSets, false, {"HandsAnimated", "PhysicalHands"});
    selector->ChangeHandsModel(2, false);
    // The right side has just two sets, so index 2 exists on the left alone. Both sides fall back
    // to set 0 together, and the index follows.
    EXPECT_EQ(selector->selectedHandIndex(), 0);
    EXPECT_EQ(ShownSet(), 0);
    EXPECT_TRUE(Shown(selector->RightHandGFXHolder, 0));
}

TEST_F(HandModelsTest, ASwitcherShowsItsSetWhenAHandEntersAndNeverSaves) {
    MakeSelector(cSets, true);
    GameObject* volume = GameObject::Create("Switch");
    volume->transform()->SetPosition({0.0f, 1.0f, 2.0f});
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.3f, 0.3f, 0.3f};
    auto* switcher = volume->AddComponent<HandModelSwitcher>();
    switcher->HandModelId = 2;
    // A moving body inside the volume that is no hand: the collider and body are there, but there
    // is no grabber, so the set must stay at 1.
    GameObject* stray = GameObject::Create("Stray");
    stray->transform()->SetPosition({0.0f, 1.0f, 2.0f});
    stray->AddComponent<engine::BoxCollider>()->size = {0.05f, 0.05f, 0.05f};
    stray->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Frames(2);
    EXPECT_EQ(selector->selectedHandIndex(), 1);
    MakeHand(ControllerHand::Left, {0.0f, 1.0f, 2.0f});
    Frames(2);
    // The test never assigns the selector, so the switcher must have found it in the scene.
    EXPECT_EQ(switcher->hms.Get(), selector);
    EXPECT_EQ(selector->selectedHandIndex(), 2);
    // Remembering is on in this test, so the missing key shows that a switch made by the volume is
    // not stored.
    EXPECT_FALSE(PersistentSettings::HasKey("HandSelection"));
}

TEST_F(HandModelsTest, ASwitcherWithoutASelectorSaysSoOnce) {
    GameObject::Create("Switch")->AddComponent<HandModelSwitcher>();
    Frames(3);
    // Three frames pass and the message is logged once, so the search is not repeated and reported
    // in each frame.
    EXPECT_EQ(log.Count("No Hand Model Selector Found in Scene. Will not be able to switch hand models"), 1);
}

TEST_F(HandModelsTest, AHandGraphicHidesWhileTheOtherHandIsCloserThanItsDistance) {
    GameObject* graphic = GameObject::Create("LeftGraphic");
    GameObject* other = GameObject::Create("RightHand");
    auto* helper = GameObject::Create("Helper")->AddComponent<HandRepresentationHelper>();
    helper->HandToToggle = graphic->transform();
    helper->OtherHandTransform = other->transform();
    // At exactly 0.1 the graphic shows, so the other hand has to be strictly closer to hide it.
    // The last step, 0.09, checks that it hides again after being shown.
    for (const auto& [distance, shown] :
         {std::pair{0.05f, false}, std::pair{0.1f, true}, std::pair{0.09f, false}}) {
        SCOPED_TRACE(distance);
        other->transform()->SetPosition({distance, 0.0f, 0.0f});
        Frames(1);
        EXPECT_EQ(graphic->activeSelf(), shown);
    }
}

TEST_F(HandModelsTest, OnlyAFullPinchForcesAGrabEveryFrameItIsHeld) {
    auto asset = std::make_unique<engine::InputActionAsset>();
    asset->AddActionMap("Hands").AddAction("RightPinch").AddBinding("<XRController>{RightHand}/{trigger}");
    auto pinch = engine::InputActionReference::Create(*asset, "Hands/RightPinch");
    Grabber* hand = MakeHand(ControllerHand::Right, {0.0f, 1.0f, 0.0f});
    auto* pinches = GameObject::Create("Pinches")->AddComponent<XRHandsController>();
    pinches->RightPinchGrabber = hand;
    pinches->OnRightPinchAction = pinch.get();
    // The component was already enabled before it got its action. Turning it off and on again
    // makes it enable the action it now has.
    pinches->SetEnabled(false);
    pinches->SetEnabled(true);
    EXPECT_TRUE(pinch->action()->enabled());
    // 0.99 is not enough. The repeated 1.0 stands for a pinch held over two frames, and 0.5 checks
    // that the forced grab is cleared again.
    for (const auto& [value, forced] :
         {std::pair{0.99f, false}, std::pair{1.0f, true}, std::pair{1.0f, true}, std::pair{0.5f, false}}) {
        SCOPED_TRACE(value);
        SetTrigger(ControllerHand::Right, value);
        Frames(1);
        EXPECT_FLOAT_EQ(pinches->RightPinchAmount, value);
        EXPECT_EQ(hand->ForceGrab, forced);
    }
    // The left side has no action: it reads nothing and touches nothing.
    EXPECT_EQ(pinches->LeftPinchAmount, 0.0f);
    // Disabling the component also switches its input action off, matching what enabling did.
    pinches->SetEnabled(false);
    EXPECT_FALSE(pinch->action()->enabled());
}

TEST_F(HandModelsTest, InputActionsDriveAnimatorParametersAndUnsetEntriesAreSkipped) {
    auto asset = std::make_unique<engine::InputActionAsset>();
    asset->AddActionMap("Hands").AddAction("Grip").AddBinding("<XRController>{LeftHand}/{grip}");
    auto grip = engine::InputActionReference::Create(*asset, "Hands/Grip");
    grip->action()->Enable();
    auto controllerAsset = engine::AnimatorController::Create("Hand");
    controllerAsset->AddParameter("Flex", engine::AnimatorControllerParameterType::Float)
        .AddParameter("Pinch", engine::AnimatorControllerParameterType::Float);
    GameObject* handObject = GameObject::Create("AnimatedHand");
    auto* animator = handObject->AddComponent<Animator>();
    animator->controller = controllerAsset.get();
    auto* animate = handObject->AddComponent<AnimateOnInput>();
    animate->animator = animator;
    // The entry without an action comes first, so the value reaching "Flex" shows that the loop
    // skips it and goes on instead of stopping there.
    animate->animationInputs.push_back({"Pinch", nullptr});
    animate->animationInputs.push_back({"Flex", grip.get()});
    SetGrip(ControllerHand::Left, 0.75f);
    Frames(2);
    // The grip value is passed on unchanged, 0.75 in and 0.75 out, while "Pinch" keeps its
    // starting 0.
    EXPECT_FLOAT_EQ(animator->GetFloat("Flex"), 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Pinch"), 0.0f);
}

}  // namespace
}  // namespace Tovek
