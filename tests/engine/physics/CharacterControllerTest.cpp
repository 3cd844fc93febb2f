#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/TableRows.h"

namespace engine {
namespace {

class HitCounter : public Behaviour {
public:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        ++hits;
        if (hit.collider() != nullptr && hit.collider()->name() == "wall") {
            ++wallHits;
            wallNormal = hit.normal;
        }
    }
    int hits = 0;
    int wallHits = 0;
    Vector3 wallNormal;
};

// A controller of radius 0.5 and height 2 standing on a floor at y = 0 (centre at y = 1 + skin).
class CharacterControllerTest : public testing::PhysicsScene {
protected:
    void SetUp() override {
        Floor(0.0f);
        player = GameObject::Create("player");
        player->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        controller = player->AddComponent<CharacterController>();
        controller->skinWidth = 0.01f;
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            controller->Move({0.0f, -0.2f, 0.0f});
        }
    }
    void Walk(const Vector3& step, int times) {
        for (int i = 0; i < times; ++i) {
            controller->Move(step + Vector3(0.0f, -0.05f, 0.0f));
        }
    }
    Vector3 Position() const { return player->transform()->position(); }

    GameObject* player = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndReportsGrounded) {
    EXPECT_NEAR(Position().y, 1.01f, 2e-3f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(Has(controller->collisionFlags(), CollisionFlags::Below));
    controller->Move({0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, TinyMovesStillMove) {
    const float x = Position().x;
    controller->Move({0.0004f, 0.0f, 0.0f});
    EXPECT_NEAR(Position().x - x, 0.0004f, 1e-6f);
    EXPECT_NEAR(Position().y, 1.01f, 2e-3f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    Box("wall", {0.0f, 1.0f, 2.0f}, {10.0f, 2.0f, 1.0f}, false);
    // Diagonal into the wall at z = 1.5: stops short in z, keeps going in x.
    Walk({0.1f, 0.0f, 0.1f}, 30);
    EXPECT_NEAR(Position().z, 1.5f - 0.5f - 0.01f, 0.02f);
    EXPECT_GT(Position().x, 2.5f);
    EXPECT_TRUE(Has(controller->collisionFlags(), CollisionFlags::Sides));
}

struct StepUpCase {
    const char* name;
    float stepHeight;
    bool climbs;
};
const StepUpCase cStepUpCases[] = {
    {.name = "20 cm", .stepHeight = 0.2f, .climbs = true},
    {.name = "45 cm", .stepHeight = 0.45f},
};
using StepUpTest = engine::testing::TableTest<CharacterControllerTest, StepUpCase>;

TEST_P(StepUpTest, ClimbsStepsUpToStepOffsetOnly) {
    const StepUpCase& c = GetParam();
    player->transform()->SetPosition({0.0f, 1.01f, 0.0f});
    Settle();
    Box("step", {0.0f, c.stepHeight * 0.5f, 3.0f}, {4.0f, c.stepHeight, 2.0f}, false);
    Walk({0.0f, 0.0f, 0.1f}, 40);
    if (c.climbs) {
        EXPECT_NEAR(Position().y, 1.01f + c.stepHeight, 0.02f);
        EXPECT_GT(Position().z, 2.5f);
    } else {
        EXPECT_NEAR(Position().y, 1.01f, 0.02f);
        EXPECT_LT(Position().z, 1.6f);
    }
}
INSTANTIATE_TEST_SUITE_P(CharacterController, StepUpTest, ::testing::ValuesIn(cStepUpCases),
                         engine::testing::RowName{});

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};
const SlopeCase cSlopeCases[] = {
    {.name = "30 degrees", .degrees = 30.0f, .climbs = true},
    {.name = "60 degrees", .degrees = 60.0f},
};
using SlopeTest = engine::testing::TableTest<CharacterControllerTest, SlopeCase>;

TEST_P(SlopeTest, StopsAtSlopesSteeperThanTheLimit) {
    const SlopeCase& c = GetParam();
    player->transform()->SetPosition({0.0f, 1.01f, 0.0f});
    Settle();
    // A long ramp rising toward +Z from z = 2.
    GameObject* ramp = Box("ramp", {0.0f, 0.0f, 0.0f}, {4.0f, 0.2f, 20.0f}, false);
    const float a = c.degrees * Math::Deg2Rad;
    ramp->transform()->SetRotation(Quaternion::Euler(-c.degrees, 0.0f, 0.0f));
    ramp->transform()->SetPosition(
        {0.0f, 10.0f * std::sin(a) - 0.1f * std::cos(a), 2.0f + 10.0f * std::cos(a)});
    Walk({0.0f, 0.0f, 0.05f}, 80);
    if (c.climbs) {
        EXPECT_GT(Position().y, 1.5f);
    } else {
        EXPECT_LT(Position().y, 1.01f + 0.3f);
    }
}
INSTANTIATE_TEST_SUITE_P(CharacterController, SlopeTest, ::testing::ValuesIn(cSlopeCases),
                         engine::testing::RowName{});

TEST_F(CharacterControllerTest, LeavesGeometryItStartsInside) {
    player->transform()->SetPosition({0.0f, 0.6f, 0.0f});
    controller->Move({0.0f, -0.01f, 0.0f});
    EXPECT_GT(Position().y, 0.98f);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNothing) {
    controller->SetEnabled(false);
    const Vector3 before = Position();
    EXPECT_EQ(controller->Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_EQ(Position(), before);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({5.0f, 1.0f, 0.0f}, Vector3::left, hit, 10.0f)) << "nothing hits it";
    controller->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({5.0f, 1.0f, 0.0f}, Vector3::left, hit, 10.0f));
    EXPECT_EQ(hit.collider(), controller);
    EXPECT_FALSE(Physics::Raycast(Position(), Vector3::down, hit, 0.5f)) << "a ray from inside skips it";
}

TEST_F(CharacterControllerTest, RaisesControllerColliderHit) {
    auto* counter = player->AddComponent<HitCounter>();
    Box("wall", {0.0f, 1.0f, 2.0f}, {10.0f, 2.0f, 1.0f}, false);
    Walk({0.0f, 0.0f, 0.2f}, 10);
    EXPECT_GT(counter->wallHits, 0);
    EXPECT_NEAR(counter->wallNormal.z, -1.0f, 1e-3f);
}

enum class Wall {
    Static,
    Trigger,
    IgnoredLayer,
    IgnoredPair,
    OneColliderBody,
    PartOfABody,
    IgnoredPartOfABody
};
struct WallCase {
    const char* name;
    Wall wall;
    bool blocks;
};
const WallCase cWallCases[] = {
    {.name = "static", .wall = Wall::Static, .blocks = true},
    {.name = "trigger", .wall = Wall::Trigger},
    {.name = "ignored layer", .wall = Wall::IgnoredLayer},
    {.name = "ignored pair", .wall = Wall::IgnoredPair},
    {.name = "one-collider body", .wall = Wall::OneColliderBody, .blocks = true},
    {.name = "part of a body", .wall = Wall::PartOfABody, .blocks = true},
    {.name = "ignored part of a body", .wall = Wall::IgnoredPartOfABody},
};
using WallTest = engine::testing::TableTest<CharacterControllerTest, WallCase>;

// Each wall stands across the path at z = 1.5; the walk would end at z = 2 if nothing stopped it.
TEST_P(WallTest, OnlyCollidersThatCollideWithItBlockAMove) {
    const WallCase& c = GetParam();
    const bool body =
        c.wall == Wall::OneColliderBody || c.wall == Wall::PartOfABody || c.wall == Wall::IgnoredPartOfABody;
    GameObject* wall = Box("wall", {0.0f, 1.0f, 2.0f}, {10.0f, 2.0f, 1.0f}, body);
    if (body) {
        wall->GetComponent<Rigidbody>()->isKinematic = true;
    }
    if (c.wall == Wall::PartOfABody || c.wall == Wall::IgnoredPartOfABody) {
        // A second collider out of the path makes the body's shape one of several parts.
        GameObject* part = GameObject::Create("part");
        part->transform()->SetParent(wall->transform(), false);
        part->transform()->SetLocalPosition({0.0f, 0.0f, 5.0f});
        part->AddComponent<BoxCollider>();
    }
    auto* box = wall->GetComponent<BoxCollider>();
    box->isTrigger = c.wall == Wall::Trigger;
    if (c.wall == Wall::IgnoredLayer) {
        wall->SetLayer(9);
        Physics::IgnoreLayerCollision(0, 9);
    }
    if (c.wall == Wall::IgnoredPair || c.wall == Wall::IgnoredPartOfABody) {
        Physics::IgnoreCollision(controller, box);
    }
    Walk({0.0f, 0.0f, 0.2f}, 10);
    EXPECT_NEAR(Position().z, c.blocks ? 1.5f - 0.5f - 0.01f : 2.0f, 0.02f);
    EXPECT_EQ(Has(controller->collisionFlags(), CollisionFlags::Sides), c.blocks);
}
INSTANTIATE_TEST_SUITE_P(CharacterController, WallTest, ::testing::ValuesIn(cWallCases),
                         engine::testing::RowName{});

TEST_F(CharacterControllerTest, BodiesCollideWithIt) {
    GameObject* crate = Box("crate", {0.0f, 3.5f, 0.0f});
    Step(100);
    EXPECT_NEAR(crate->transform()->position().y, 2.51f, 0.03f) << "rests on the capsule top";
}

}  // namespace
}  // namespace engine
