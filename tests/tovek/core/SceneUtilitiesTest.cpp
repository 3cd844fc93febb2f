/*
 * Covers a set of small scene components, each by building a few objects, stepping the world and
 * comparing transforms, activity, log lines or material values with numbers worked out by hand.
 * The shared fixture supplies the world, a log capture and helpers for placing objects and reading
 * yaw. Two derived fixtures add more: one a simulated controller and a toggled panel, the other
 * three parts to be combined into one mesh. Components do their work during frames, so fields are
 * set before the step whose result is checked. Frame lengths are chosen where a rate, a delay or a
 * decay is measured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/TableRows.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/XrRig.h"
#include "tovek/core/CameraDisabler.h"
#include "tovek/core/DestroyIfPlayMode.h"
#include "tovek/core/DestroyObjectWithDelay.h"
#include "tovek/core/FPSText.h"
#include "tovek/core/FollowRigidbody.h"
#include "tovek/core/FollowTransform.h"
#include "tovek/core/LineToTransform.h"
#include "tovek/core/LiquidWobble.h"
#include "tovek/core/LookAtTransform.h"
#include "tovek/core/RotateObject.h"
#include "tovek/core/RotateTowards.h"
#include "tovek/core/ScaleBetweenPoints.h"
#include "tovek/core/StaticBatch.h"
#include "tovek/core/ToggleActiveOnInputAction.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class SceneUtilitiesTest : public engine::testing::WorldFixture {
protected:
    // Positions given here are in world space, since the new object has no parent.
    static Transform* At(const char* name, Vector3 position) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(position);
        return t;
    }
    static float Yaw(const Transform& t) { return t.eulerAngles().y; }

    engine::LogCapture log;
};

TEST_F(SceneUtilitiesTest, FollowTransformOffsetsHeightAndOptionallyKeepsRotation) {
    Transform* target = At("Target", {1, 2, 3});
    target->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* follower = GameObject::Create("Follower")->AddComponent<FollowTransform>();
    follower->FollowTarget = target;
    follower->YOffset = 0.5f;
    // The target is yawed by 90 degrees, so an identity rotation afterwards proves that the flag
    // was respected. Height goes from 2 to 2.5 through the offset.
    follower->MatchRotation = false;
    StepFrames(1);
    EXPECT_EQ(follower->transform()->position(), Vector3(1, 2.5f, 3));
    EXPECT_EQ(follower->transform()->rotation(), Quaternion::identity);
    follower->MatchRotation = true;
    StepFrames(1);
    EXPECT_LT(Quaternion::Angle(follower->transform()->rotation(), target->rotation()), 0.01f);
}

TEST_F(SceneUtilitiesTest, FollowRigidbodyMovesItsKinematicBodyEachStep) {
    Transform* hand = At("Hand", {0, 1, 0});
    GameObject* item = GameObject::Create("Item");
    item->AddComponent<engine::SphereCollider>();
    auto* body = item->AddComponent<engine::Rigidbody>();
    // The body is kinematic, so gravity cannot pull it off the hand between steps and exact
    // positions can be compared.
    body->isKinematic = true;
    auto* follower = item->AddComponent<FollowRigidbody>();
    follower->FollowTransform = hand;
    StepFrames(2);
    EXPECT_EQ(item->transform()->position(), Vector3(0, 1, 0));
    hand->SetPosition({0.5f, 1, 0});
    // Once the follower is running, one frame is enough to bring the item to the hand's new place.
    StepFrames(1);
    EXPECT_EQ(item->transform()->position(), Vector3(0.5f, 1, 0));

    // Without a body or a target the step is skipped, with one line for the missing body.
    GameObject::Create("Bare")->AddComponent<FollowRigidbody>()->FollowTransform = hand;
    item->GetComponent<FollowRigidbody>()->FollowTransform = nullptr;
    StepFrames(2);
    // One object has no body and the other no target, and two frames have run. A single warning
    // means that the missing body is reported once and the missing target not at all.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(SceneUtilitiesTest, RotateTowardsTurnsItsForwardOneRadianPerSecond) {
    auto* turner = GameObject::Create("Turner")->AddComponent<RotateTowards>();
    turner->TargetTransform = At("Ahead", {0, 0, 5});
    // Already facing the target: it must stay put rather than spin.
    StepFrames(10, 0.1f);
    EXPECT_LT(Quaternion::Angle(turner->transform()->rotation(), Quaternion::identity), 0.01f);

    turner->TargetTransform = At("Right", {5, 0, 0});
    StepFrames(5, 0.1f);
    // 0.5 rad = 28.65 degrees toward +X.
    EXPECT_NEAR(Yaw(*turner->transform()), 28.6479f, 0.01f);
    // About 61 degrees are left, a little over one second of turning. Two seconds pass, so the
    // turn must also stop at the target instead of overshooting.
    StepFrames(20, 0.1f);
    EXPECT_NEAR(Yaw(*turner->transform()), 90.0f, 0.01f);
}

TEST_F(SceneUtilitiesTest, RotateObjectSpinsAboutItsOwnAxis) {
    auto* spinner = GameObject::Create("Spinner")->AddComponent<RotateObject>();
    spinner->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    // Ten frames of 0.1 s make one second, so the default speed works out at 10 degrees a second.
    StepFrames(10, 0.1f);
    // 10 degrees about the object's own up, which points along world -Z after the pitch.
    const Quaternion expected = Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 10, 0);
    EXPECT_LT(Quaternion::Angle(spinner->transform()->rotation(), expected), 0.01f);
}

TEST_F(SceneUtilitiesTest, ScaleBetweenPointsStretchesAndCentres) {
    auto* stretcher = GameObject::Create("Beam")->AddComponent<ScaleBetweenPoints>();
    // The x and y scales differ from each other so that a mix-up would show. Both must survive
    // while z is replaced.
    stretcher->transform()->SetLocalScale({0.1f, 0.2f, 1});
    stretcher->Begin = At("A", {0, 1, 0});
    stretcher->End = At("B", {0, 1, 4});
    stretcher->LookAtTarget = true;
    StepFrames(1);
    // The ends are 4 apart, which becomes the z scale, and the object moves to their midpoint at z
    // = 2.
    EXPECT_EQ(stretcher->transform()->localScale(), Vector3(0.1f, 0.2f, 4));
    EXPECT_EQ(stretcher->transform()->position(), Vector3(0, 1, 2));
}

TEST_F(SceneUtilitiesTest, LookAtTransformAtOnceOrSmoothly) {
    // Directly behind the looker the yaw is 180, which it has to reach in a single frame without
    // the lerp.
    Transform* target = At("Target", {0, 0, -5});
    auto* looker = GameObject::Create("Looker")->AddComponent<LookAtTransform>();
    looker->LookAt = target;
    looker->UseLerp = false;
    StepFrames(1);
    EXPECT_NEAR(Yaw(*looker->transform()), 180.0f, 0.01f);

    auto* smooth = GameObject::Create("Smooth")->AddComponent<LookAtTransform>();
    smooth->LookAt = At("Side", {5, 0, 0});
    StepFrames(1, 0.02f);  // 0.02 x 20: 40 % of the way
    // Smoothing is on by default here: 0.02 * 20 = 0.4, and 0.4 of the 90 degrees to the target is
    // 36.
    EXPECT_NEAR(Yaw(*smooth->transform()), 36.0f, 0.01f);
}

TEST_F(SceneUtilitiesTest, TimedAndPlayModeDestruction) {
    auto* timed = GameObject::Create("Timed")->AddComponent<DestroyObjectWithDelay>();
    timed->DestroySeconds = 0.5f;
    // A Ref reads as false once its object is destroyed, so it can still be asked afterwards, when
    // a plain pointer would dangle.
    engine::Ref<GameObject> timedObject = timed->gameObject();
    engine::Ref<GameObject> editorOnly = GameObject::Create("Gizmo");
    editorOnly->AddComponent<DestroyIfPlayMode>();
    StepFrames(1, 0.1f);
    EXPECT_FALSE(editorOnly);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
    StepFrames(4, 0.1f);
    // Five frames of 0.1 s have run and the object is still there. The next check comes two frames
    // later, at 0.7 s, so it does not hang on the exact frame in which the 0.5 s delay ends.
    EXPECT_TRUE(timedObject);
    StepFrames(2, 0.1f);
    EXPECT_FALSE(timedObject);
}

// Components with their references left empty must get through their frames without failing or
// moving the holder. The flags send some of them through an update phase other than their default.
TEST_F(SceneUtilitiesTest, UnsetReferencesAreSkipped) {
    GameObject* holder = GameObject::Create("Holder");
    holder->AddComponent<RotateTowards>();
    holder->AddComponent<ScaleBetweenPoints>()->DoLateUpdate = true;
    holder->AddComponent<CameraDisabler>();
    holder->AddComponent<LineToTransform>();
    holder->AddComponent<LookAtTransform>()->UseUpdate = true;
    holder->AddComponent<FollowTransform>()->UseLateUpdate = true;
    auto* toggle = holder->AddComponent<ToggleActiveOnInputAction>();
    // The binding is set and its button is held below, so the toggle does get as far as flipping,
    // with no object to flip.
    toggle->controllerBinding = ControllerBinding::AButton;
    engine::testing::XrRig rig(*world);
    rig.ConnectAll();
    rig.sim.SetFeature(rig.right, engine::CommonUsages::primaryButton, true);
    StepFrames(3);
    // Switching the holder off and on takes the components through disabling and enabling with
    // nothing assigned.
    holder->SetActive(false);
    holder->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(holder->transform()->position(), Vector3::zero);
    EXPECT_EQ(holder->transform()->rotation(), Quaternion::identity);
}

class ToggleActiveTest : public SceneUtilitiesTest {
protected:
    void SetUp() override {
        rig.ConnectAll();
        // Called for its effect, as the result is unused: the bridge is there before the toggle
        // first reads a binding.
        InputBridge::Instance();
        target = GameObject::Create("Panel");
        toggle = GameObject::Create("Toggle")->AddComponent<ToggleActiveOnInputAction>();
        toggle->ToggleObject = target;
    }
    // The AButton bindings read the right controller's primary button, so this one feature drives
    // both the bindings and the input action.
    void SetA(bool held) { rig.sim.SetFeature(rig.right, engine::CommonUsages::primaryButton, held); }

    // This initializer runs while the fixture is being constructed, before SetUp, so the base
    // class must already have created the world by then.
    engine::testing::XrRig rig{*world};
    GameObject* target = nullptr;
    ToggleActiveOnInputAction* toggle = nullptr;
};

struct BindingCase {
    const char* name;
    ControllerBinding binding;
    // Left out of a row it is false. The target starts active, so two flips bring it back to
    // active and a single flip leaves it inactive.
    bool activeAfterTwoHeldFrames;
};
// Held frames flip twice; the press edge flips once.
const BindingCase cBindingCases[] = {
    {.name = "held", .binding = ControllerBinding::AButton, .activeAfterTwoHeldFrames = true},
    {.name = "pressed", .binding = ControllerBinding::AButtonDown},
};
using BindingTest = engine::testing::TableTest<ToggleActiveTest, BindingCase>;

TEST_P(BindingTest, BindingFlipsEveryFrameItReadsTrue) {
    const BindingCase& c = GetParam();
    target->SetActive(true);
    toggle->controllerBinding = c.binding;
    SetA(true);
    // Two frames are the fewest that separate the bindings: AButton reads true in both,
    // AButtonDown in the first alone.
    StepFrames(2);
    EXPECT_EQ(target->activeSelf(), c.activeAfterTwoHeldFrames);
}
INSTANTIATE_TEST_SUITE_P(ToggleActive, BindingTest, ::testing::ValuesIn(cBindingCases),
                         engine::testing::RowName{});

TEST_F(ToggleActiveTest, EachPressFlipsTheTargetOnce) {
    toggle->controllerBinding = ControllerBinding::AButtonDown;
    target->SetActive(true);
    for (int press = 0; press < 2; ++press) {
        SetA(true);
        StepFrames(2);
        // The button has to be seen released for a frame before the next press counts as a new
        // edge.
        SetA(false);
        StepFrames(2);
    }
    EXPECT_TRUE(target->activeSelf());  // two presses, two flips
}

TEST_F(ToggleActiveTest, PerformedActionFlipsOnceAndStopsWhenDisabled) {
    // The test owns the asset and the reference and hands the toggle a plain pointer, so both have
    // to live through the frames below.
    auto asset = std::make_unique<engine::InputActionAsset>();
    asset->AddActionMap("UI")
        .AddAction("Menu", engine::InputActionType::Button)
        .AddBinding("<XRController>{RightHand}/{primaryButton}");
    auto reference = engine::InputActionReference::Create(*asset, "UI/Menu");
    // An input action does not report anything until it is enabled, whatever the state of the
    // toggle.
    reference->action()->Enable();
    // The action is assigned while the toggle is disabled, so that enabling it afterwards finds
    // the action in place to listen to.
    toggle->SetEnabled(false);
    toggle->InputAction = reference.get();
    toggle->SetEnabled(true);
    SetA(true);
    StepFrames(3);
    // The panel starts active as a new object does, and one performed action turns it off.
    EXPECT_FALSE(target->activeSelf());
    // Releasing before the toggle is disabled makes the next SetA a fresh press, which would
    // perform the action again.
    SetA(false);
    StepFrames(1);
    toggle->SetEnabled(false);
    SetA(true);
    StepFrames(1);
    // The panel was already inactive, so a flip from a toggle still listening would have turned it
    // back on.
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(SceneUtilitiesTest, CameraDisablerTurnsOffFarFromTheMainCamera) {
    GameObject* head = GameObject::Create("Head");
    head->SetTag("MainCamera");
    head->AddComponent<engine::Camera>();
    auto* mirrorCamera = GameObject::Create("MirrorCamera")->AddComponent<engine::Camera>();
    auto* disabler = GameObject::Create("Mirror")->AddComponent<CameraDisabler>();
    disabler->TargetCamera = mirrorCamera;
    // The head is at the origin, so the distances tried are 25 and 15 and the cut-off lies between
    // them. It is the holder that moves while the mirror camera stays put, so the distance is
    // measured from the holder.
    disabler->transform()->SetPosition({0, 0, 25});
    StepFrames(1);
    EXPECT_FALSE(mirrorCamera->enabled());
    disabler->transform()->SetPosition({0, 0, 15});
    StepFrames(1);
    // Coming back within range must switch the camera on again.
    EXPECT_TRUE(mirrorCamera->enabled());
}

class StaticBatchTest : public SceneUtilitiesTest {
protected:
    void SetUp() override {
        mesh = engine::Mesh::Create("Point");
        // The first vertex is at the mesh's own origin, so after combining it shows directly where
        // its part was placed.
        mesh->SetVertices({Vector3::zero, Vector3(0, 0.1f, 0), Vector3(0.1f, 0, 0)});
        mesh->SetTriangles({0, 1, 2});
        material = engine::Material::Create("Combined");
        root = GameObject::Create("Batch");
        for (int i = 0; i < 3; ++i) {
            GameObject* child = GameObject::Create("Part" + std::to_string(i));
            child->transform()->SetParent(root->transform());
            // The parts sit at local x = 1, 2 and 3, which makes each recognisable by its first
            // vertex.
            child->transform()->SetLocalPosition({static_cast<float>(i + 1), 0, 0});
            child->AddComponent<engine::MeshFilter>()->sharedMesh = mesh.get();
        }
    }
    GameObject* Child(int i) const { return root->transform()->GetChild(i)->gameObject(); }

    // The fixture owns the mesh and the material; the filters and the batch are given plain
    // pointers to them.
    std::unique_ptr<engine::Mesh> mesh;
    std::unique_ptr<engine::Material> material;
    GameObject* root = nullptr;
};

TEST_F(StaticBatchTest, CombinesAllButTheFirstFilterInTheHoldersSpace) {
    // An offset and a scale on the holder tell local from world space: the second part, at local x
    // = 2, is at 5 + 2 * 2 = 9 in the world.
    root->transform()->SetPosition({5, 0, 0});
    root->transform()->SetLocalScale({2, 2, 2});
    auto* batch = root->AddComponent<StaticBatch>();
    batch->CombineMaterial = material.get();
    StepFrames(1);

    EXPECT_TRUE(Child(0)->activeSelf());  // the first filter is left alone
    EXPECT_FALSE(Child(1)->activeSelf());
    EXPECT_FALSE(Child(2)->activeSelf());
    auto* filter = root->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh.Get(), nullptr);
    const auto& vertices = filter->sharedMesh->vertices();
    // Two parts of three vertices each, since the first is not combined. Index 3 therefore starts
    // the last part, at local x = 3.
    ASSERT_EQ(vertices.size(), 6u);
    // Holder-local positions: the holder's renderer applies its scale of 2 once.
    EXPECT_EQ(vertices[0], Vector3(2, 0, 0));
    EXPECT_EQ(vertices[3], Vector3(3, 0, 0));
    EXPECT_EQ(root->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material.get());
    // The holder must end where it began, whatever is done to its transform during the combine.
    EXPECT_EQ(root->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(StaticBatchTest, WithoutMaterialLogsAndLeavesTheObject) {
    root->AddComponent<StaticBatch>();
    StepFrames(1);
    EXPECT_EQ(log.Count("No material specified for mesh combine. Forget to assign it in the inspector?"), 1);
    // Without a material nothing may be half done: the holder gets no filter and the parts stay
    // visible.
    EXPECT_EQ(root->GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_TRUE(Child(2)->activeSelf());
}

TEST_F(SceneUtilitiesTest, LineToTransformDrawsInLocalSpace) {
    GameObject* tip = GameObject::Create("Tooltip");
    tip->transform()->SetPosition({1, 0, 0});
    tip->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* line = tip->AddComponent<engine::LineRenderer>();
    // The button is 2 ahead of the tooltip along world z, and the tooltip's own turn is what makes
    // the local end point differ from that.
    tip->AddComponent<LineToTransform>()->ConnectTo = At("Button", {1, 0, 2});
    StepFrames(1);
    // The component has to switch the line to local space itself, because the points it writes are
    // relative to the object.
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->GetPosition(0), Vector3::zero);
    const Vector3 end = line->GetPosition(1);
    // Two metres ahead in world +Z is two metres to the object's left after its quarter turn.
    EXPECT_NEAR(end.x, -2.0f, 1e-5f);
    EXPECT_NEAR(end.z, 0.0f, 1e-5f);
}

TEST_F(SceneUtilitiesTest, LiquidWobbleDecaysAndSurvivesFramesWithoutTime) {
    auto material = engine::Material::Create("Liquid");
    GameObject* bottle = GameObject::Create("Bottle");
    bottle->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material.get());
    bottle->AddComponent<LiquidWobble>();
    auto* renderer = bottle->GetComponent<engine::MeshRenderer>();
    StepFrames(1);
    bottle->transform()->SetPosition({0.5f, 0, 0});  // a kick along x
    StepFrames(1);
    // A frame of zero length: a speed taken as distance over time would divide by zero here, and a
    // NaN kept in the wobble would carry into later frames.
    world->Step(0.0f);
    StepFrames(1);
    float peak = 0.0f;
    for (int i = 0; i < 50; ++i) {
        StepFrames(1);
        // The wobble swings through zero, so a single reading could be small by chance. The
        // largest value over 50 frames stands for its size.
        peak = std::fmax(peak, std::fabs(renderer->material()->GetFloat("_WobbleX")));
    }
    float late = 0.0f;
    // The pause gives the wobble time to die down before it is measured again in the same way.
    StepFrames(200);
    for (int i = 0; i < 50; ++i) {
        StepFrames(1);
        late = std::fmax(late, std::fabs(renderer->material()->GetFloat("_WobbleX")));
        // The kick was along x, but z is computed in the same frames and must have come through
        // the zero-length one as a finite number.
        ASSERT_TRUE(std::isfinite(renderer->material()->GetFloat("_WobbleZ")));
    }
    EXPECT_GT(peak, 0.0f);
    // A relative limit is used, so the check does not depend on how strong the first swing was.
    EXPECT_LT(late, peak * 0.1f);
}

struct FrameRateCase {
    const char* name;
    float fps;
    const char* shown;
};
// The smoothed frame time settles a hair below 1/fps in float; the label must not round up.
const FrameRateCase cFrameRateCases[] = {
    {.name = "72 Hz", .fps = 72, .shown = "72 FPS"},
    {.name = "60 Hz", .fps = 60, .shown = "60 FPS"},
    {.name = "90 Hz", .fps = 90, .shown = "90 FPS"},
    {.name = "120 Hz", .fps = 120, .shown = "120 FPS"},
};
using FrameRateTest = engine::testing::TableTest<SceneUtilitiesTest, FrameRateCase>;

TEST_P(FrameRateTest, FpsTextSettlesOnTheFrameRate) {
    const FrameRateCase& c = GetParam();
    GameObject* label = GameObject::Create("Fps");
    auto* text = label->AddComponent<engine::Text>();
    label->AddComponent<FPSText>();
    // With a frame time of zero there is no rate to work out, so the label must stay empty rather
    // than show an infinite one.
    world->Step(0.0f);  // no frame time yet: nothing to show
    EXPECT_EQ(text->text, "");
    // The label shows a smoothed rate, so it needs many frames to settle: 400 are about 5.6
    // seconds at 72 Hz and 3.3 at 120.
    StepFrames(400, 1.0f / c.fps);
    EXPECT_EQ(text->text, c.shown);
}
INSTANTIATE_TEST_SUITE_P(SceneUtilities, FrameRateTest, ::testing::ValuesIn(cFrameRateCases),
                         engine::testing::RowName{});

}  // namespace
}  // namespace Tovek
