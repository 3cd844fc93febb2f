/*
 * Measures what hand posing costs in a frame, and the cost of one automatic finger fit on its own.
 * HandScene builds a full right hand and, unless the hand stays empty, grabs a box that asks for
 * one kind of posing; RunHandFrames then times plain world steps. Running the same scene with and
 * without the HandController gives the controller's share as the difference. The two fit
 * benchmarks leave the grab out: one calls the poser directly, the other issues just the overlap
 * queries.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/tovek/hands/poser/TestHand.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/hands/HandController.h"
#include "tovek/hands/poser/AutoPoser.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// Serves as both the frame time and the fixed physics step, about 13.9 ms, so a Step spans the
// time of one physics step.
constexpr float cStep = 1.0f / 72.0f;

// What the hand holds, by the posing it asks for; Empty is the idle blend.
enum class Hold { Empty, HandPose, BlendedHandPose, Animator, AutoPoseContinuous };

// A right hand as scenes build it (grabber, hand model with poser, auto poser and animator, the
// hand controller above them) holding a 10 cm box whose top the curling fingers reach.
struct HandScene {
    // Members are built in this order, so the world exists before the hand creates its objects,
    // and it is destroyed last. The scene owns the controller asset and the item's pose;
    // components get raw pointers from get().
    engine::World world;
    std::unique_ptr<engine::AnimatorController> controllerAsset = engine::AnimatorController::Create("Hand");
    testing::TestHand hand{"RightHandModel"};
    std::unique_ptr<HandPose> itemPose = std::make_unique<HandPose>();
    HandController* controller = nullptr;

    HandScene(Hold hold, bool withController) {
        InputBridge::Instance()->CheckFixedDeltaTime = false;
        engine::Time::SetFixedDeltaTime(cStep);
        controllerAsset->AddParameter("Flex", engine::AnimatorControllerParameterType::Float)
            .AddParameter("Pose", engine::AnimatorControllerParameterType::Int)
            .AddLayer("Base", 1.0f)
            .AddLayer("Thumb")
            .AddLayer("Point");
        itemPose->SetName("Held");
        itemPose->Joints = hand.closed->Joints;
        GameObject* root = GameObject::Create("RightController");
        root->transform()->SetPosition({0, 1, 0});
        // The trailing underscore keeps this local from clashing with the parameter `hold`.
        GameObject* hold_ = GameObject::Create("Grabber");
        hold_->transform()->SetParent(root->transform(), false);
        hold_->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* trigger = hold_->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.1f;
        hold_->AddComponent<GrabbablesInTrigger>();
        auto* grabber = hold_->AddComponent<Grabber>();
        grabber->HandSide = ControllerHand::Right;
        hand.root->transform()->SetParent(root->transform(), false);
        auto* fitter = hand.root->AddComponent<AutoPoser>();
        fitter->OpenHandPose = hand.open.get();
        fitter->ClosedHandPose = hand.closed.get();
        hand.root->AddComponent<engine::Animator>()->controller = controllerAsset.get();
        if (withController) {
            // Sits on the root, the common parent of the grabber and the hand model, and is added
            // once both are in place.
            controller = root->AddComponent<HandController>();
            controller->DefaultOpenPose = hand.open.get();
            controller->DefaultClosePose = hand.closed.get();
        }
        // The Empty scene ends after this single step, with no box and no settling frames; in the
        // other cases the hand has its first frame before there is anything to grab.
        world.Step(cStep);
        if (hold == Hold::Empty) {
            return;
        }
        GameObject* box = GameObject::Create("Box");
        // Kept inactive until the collider, body, pose settings and grab point are in place, so
        // that the activation below brings in a fully configured item.
        box->SetActive(false);
        box->transform()->SetPosition({0, 0.93f, 0.12f});
        box->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        box->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* item = box->AddComponent<Grabbable>();
        item->GrabPhysics = GrabPhysics::None;
        item->SelectedHandPose = itemPose.get();
        // BlendedHandPose falls through to HandPoseType::HandPose and differs only by the grab
        // point added below; Empty has already returned by now.
        item->handPoseType = hold == Hold::Animator             ? HandPoseType::AnimatorID
                             : hold == Hold::AutoPoseContinuous ? HandPoseType::AutoPoseContinuous
                                                                : HandPoseType::HandPose;
        if (hold == Hold::BlendedHandPose) {
            GameObject* pointObject = GameObject::Create("Point");
            pointObject->transform()->SetParent(box->transform(), false);
            auto* point = pointObject->AddComponent<GrabPoint>();
            point->SelectedHandPose = itemPose.get();
            point->IndexBlendMax = 1.0f;
            point->ThumbBlendMax = 1.0f;
            item->GrabPoints.emplace_back(pointObject->transform());
        }
        box->SetActive(true);
        world.Step(cStep);
        grabber->GrabGrabbable(item);
        // The hand would let go at zero grip; forcing the grab branch keeps it on.
        grabber->ForceGrab = true;
        // 30 steps of 1/72 s, about 0.42 s, keep the first frames of the grab out of the caller's
        // timed loop.
        for (int i = 0; i < 30; ++i) {
            world.Step(cStep);
        }
    }
};

void RunHandFrames(benchmark::State& state, bool withController) {
    const auto hold = static_cast<Hold>(state.range(0));
    HandScene scene(hold, withController);
    for (auto _ : state) {
        scene.world.Step(cStep);
    }
    // The baseline has no controller, so the null check comes first and the counter reads 0 there.
    state.counters["blending"] = scene.controller != nullptr && scene.controller->UseBlending ? 1.0 : 0.0;
}

// One frame of the scene with its hand controller, by what the hand holds.
void BM_HandControllerFrame(benchmark::State& state) {
    RunHandFrames(state, true);
}
BENCHMARK(BM_HandControllerFrame)
    ->ArgName("hold")
    ->Arg(static_cast<int>(Hold::Empty))
    ->Arg(static_cast<int>(Hold::HandPose))
    ->Arg(static_cast<int>(Hold::BlendedHandPose))
    ->Arg(static_cast<int>(Hold::Animator))
    ->Arg(static_cast<int>(Hold::AutoPoseContinuous));

// The same scenes without the hand controller: the host's and the grab's share of the frame.
void BM_HandControllerFrame_Baseline(benchmark::State& state) {
    RunHandFrames(state, false);
}
// Arg(1) is Hold::HandPose, the second enumerator.
BENCHMARK(BM_HandControllerFrame_Baseline)->ArgName("hold")->Arg(static_cast<int>(Hold::Empty))->Arg(1);

// One fit: the index finger stops on a box under it, the other four run all 300 passes.
void BM_AutoPoseFit(benchmark::State& state) {
    engine::World world;
    testing::TestHand hand{"Hand", {0, 1, 0}};
    auto* fitter = hand.root->AddComponent<AutoPoser>();
    fitter->OpenHandPose = hand.open.get();
    fitter->ClosedHandPose = hand.closed.get();
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({testing::TestHand::FingerX(1), 0.93f, 0.12f});
    box->AddComponent<engine::BoxCollider>()->size = {0.01f, 0.05f, 0.1f};
    world.Step(cStep);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fitter->GetAutoPose());
    }
    state.counters["passes"] = fitter->passCount();
}
BENCHMARK(BM_AutoPoseFit);

// The fit's floor: as many fingertip overlap queries as a 300-pass fit of five fingers makes.
void BM_AutoPoseFit_OverlapQueries(benchmark::State& state) {
    engine::World world;
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({-0.02f, 0.93f, 0.12f});
    box->AddComponent<engine::BoxCollider>()->size = {0.01f, 0.05f, 0.1f};
    world.Step(cStep);
    std::array<engine::Collider*, 16> found{};
    for (auto _ : state) {
        // 300 passes of five fingers make 1500 queries per iteration, all given the same 16-slot
        // buffer for their results.
        for (int pass = 0; pass < 300; ++pass) {
            for (int finger = 0; finger < 5; ++finger) {
                // The tips lie 2 cm apart from x = -0.04 to 0.04. The lowest point of each sphere
                // is 0.99 - 0.00875 = 0.98125, above the box top at 0.93 + 0.025 = 0.955, so the
                // queries measure a search that ends without an overlap.
                const Vector3 tip(-0.04f + 0.02f * static_cast<float>(finger), 0.99f, 0.17f);
                benchmark::DoNotOptimize(engine::Physics::OverlapSphereNonAlloc(tip, 0.00875f, found));
            }
        }
    }
}
BENCHMARK(BM_AutoPoseFit_OverlapQueries);

}  // namespace
}  // namespace Tovek
