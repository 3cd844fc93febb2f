/*
 * Checks how friction and bounciness affect moving bodies, how a collider gets a private copy of
 * its material, and how a material is loaded from a JSON file. The motion tests compare travel
 * with the textbook sliding formulas. Materials there are local variables that colliders refer to
 * by address, so in the friction tests the objects are destroyed first. The file test needs no
 * scene: it registers the physics types, writes each input to a temporary folder and loads it
 * through the asset type table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeindex>

#include "engine/core/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/TableRows.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class MaterialTest : public testing::PhysicsScene {};

// Rows that leave slides out expect the box to stay put.
struct StaticFrictionCase {
    const char* name;
    float staticFriction;
    float dynamicFriction;
    bool slides;
};
const StaticFrictionCase cStaticFrictionCases[] = {
    {.name = "both high", .staticFriction = 1.0f, .dynamicFriction = 1.0f},
    {.name = "static high, dynamic low", .staticFriction = 1.0f, .dynamicFriction = 0.1f},
    {.name = "both low", .staticFriction = 0.3f, .dynamicFriction = 0.3f, .slides = true},
};
using StaticFrictionTest = engine::testing::TableTest<MaterialTest, StaticFrictionCase>;

TEST_P(StaticFrictionTest, StaticFrictionHoldsABodyThatDynamicFrictionWouldLetSlide) {
    const StaticFrictionCase& c = GetParam();
    // A 30 degree slope needs a friction of at least tan 30 = 0.577 to hold a box at rest.
    // Sliding at 0.3: a = g (sin 30 - 0.3 cos 30) = 2.356 m/s^2, 1.18 m after 1 s.
    const Quaternion tilt = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    PhysicsMaterial surface("Surface");
    surface.staticFriction = c.staticFriction;
    surface.dynamicFriction = c.dynamicFriction;
    GameObject* slope = Box("slope", Vector3::zero, {20.0f, 1.0f, 20.0f}, false);
    slope->transform()->SetRotation(tilt);
    // Slope and box share one material, so averaging the two sides gives back the value of the
    // row.
    slope->GetComponent<BoxCollider>()->SetMaterial(&surface);
    // Resting on the face: half the slope and half the box along the slope's up.
    const Vector3 start = tilt * Vector3(0.0f, 1.0f, 0.0f);
    GameObject* box = Box("box", start);
    box->transform()->SetRotation(tilt);
    box->GetComponent<BoxCollider>()->SetMaterial(&surface);
    Step(50);
    // The distance from the starting point covers movement in any direction, including off the
    // face.
    const float travel = Vector3::Distance(box->transform()->position(), start);
    if (c.slides) {
        // Leaves a margin below the ideal 1.18 m, as the run is made of discrete steps.
        EXPECT_GT(travel, 0.9f);
    } else {
        EXPECT_LT(travel, 0.02f);
    }
    // Gone before the material they point at.
    DestroyImmediate(box);
    DestroyImmediate(slope);
}
INSTANTIATE_TEST_SUITE_P(Material, StaticFrictionTest, ::testing::ValuesIn(cStaticFrictionCases),
                         engine::testing::RowName{});

// A box shoved at 3 m/s across a floor stops after v^2 / (2 mu g); mu is the two sides' values met
// by the stronger combine mode. Settings written while it slides count from the next step.
TEST_F(MaterialTest, SlidingStopsAtTheDistanceOfTheCombinedFriction) {
    // combined is worked out from the floor's value and the default 0.6 of the box: (0.2 + 0.6) /
    // 2 = 0.4, 0.2 * 0.6 = 0.12, the smaller 0.2 or the larger 0.6. The box keeps the default
    // mode, Average, over which each other floor mode wins.
    struct Case {
        const char* name;
        float floorFriction;
        PhysicsMaterialCombine floorCombine;
        float combined;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "average", .floorFriction = 0.2f, .floorCombine = PhysicsMaterialCombine::Average,
         .combined = 0.4f},
        {.name = "multiply", .floorFriction = 0.2f, .floorCombine = PhysicsMaterialCombine::Multiply,
         .combined = 0.12f},
        {.name = "minimum", .floorFriction = 0.2f, .floorCombine = PhysicsMaterialCombine::Minimum,
         .combined = 0.2f},
        {.name = "maximum", .floorFriction = 0.2f, .floorCombine = PhysicsMaterialCombine::Maximum,
         .combined = 0.6f},
    };
    // clang-format on
    const auto slide = [this](PhysicsMaterial& floorMaterial, PhysicsMaterial* boxMaterial,
                              const std::function<void()>& midway) {
        GameObject* floor = Box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 4.0f}, false);
        floor->GetComponent<BoxCollider>()->SetMaterial(&floorMaterial);
        // Starts at x = -10 on a floor that reaches from -20 to 20, so even a slide of 9 m without
        // friction stays on it.
        GameObject* box = Box("box", {-10.0f, 0.5f, 0.0f});
        box->GetComponent<BoxCollider>()->SetMaterial(boxMaterial);
        // Lets the contact with the floor settle before the shove, so that friction acts from the
        // first sliding step.
        Step(5);
        box->GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
        Step(10);
        midway();
        // With the 10 steps before, this makes 3 s of sliding. The slowest stop, at 0.12, takes 3
        // / (0.12 * 9.81) = 2.55 s and still fits.
        Step(140);
        // Adding 10 takes off the starting position of -10.
        const float travel = box->transform()->position().x + 10.0f;
        // The lambda runs several times, so each call clears its floor and box away for the next.
        // It also removes them before the caller's materials go out of scope.
        DestroyImmediate(box);
        DestroyImmediate(floor);
        return travel;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsMaterial floorMaterial("Floor");
        floorMaterial.staticFriction = floorMaterial.dynamicFriction = c.floorFriction;
        floorMaterial.frictionCombine = c.floorCombine;
        // v^2 = 9 for the shove of 3 m/s. For the average row this gives 9 / (2 * 0.4 * 9.81),
        // about 1.15 m.
        const float expected = 9.0f / (2.0f * c.combined * 9.81f);
        // Passing no material leaves the box on the defaults, and the empty midway changes
        // nothing.
        EXPECT_NEAR(slide(floorMaterial, nullptr, [] {}), expected, expected * 0.1f);
    }
    // Ice on both sides slides on; the floor made rough midway stops it from there.
    PhysicsMaterial ice("Ice");
    ice.staticFriction = ice.dynamicFriction = 0.0f;
    // A second material of its own, because the floor's is changed during the last slide while the
    // box has to stay at 0. A box with the default 0.6 would not do either: the average with the
    // floor would be 0.3.
    PhysicsMaterial boxIce("Ice");
    boxIce.staticFriction = boxIce.dynamicFriction = 0.0f;
    // Nothing slows the box, so 3 m/s for 3 s gives 9 m.
    EXPECT_NEAR(slide(ice, &boxIce, [] {}), 3.0f * 3.0f, 0.05f);
    // The callback writes to the material the floor is already using. It leaves ice rough for
    // good, so this slide has to come after the frictionless one.
    const float roughened = slide(ice, &boxIce, [&] { ice.staticFriction = ice.dynamicFriction = 1.0f; });
    // 10 steps without friction cover 3 * 0.2 = 0.6 m. From there the average of 1 and 0 is 0.5,
    // which adds about 0.92 m, roughly 1.52 m in all.
    const float expected = 3.0f * 0.2f + 9.0f / (2.0f * 0.5f * 9.81f);
    EXPECT_NEAR(roughened, expected, expected * 0.1f);
}

// Reading material() gives the collider its own instance and puts it in place of the shared one,
// so later changes reach that collider alone. The second ball keeps the shared material for
// comparison.
TEST_F(MaterialTest, MaterialGivesTheColliderItsOwnCopy) {
    Floor(0.0f);
    PhysicsMaterial rubber("Rubber");
    rubber.bounciness = 0.0f;
    GameObject* bouncy = Ball("bouncy", {-2.0f, 2.0f, 0.0f});
    GameObject* dull = Ball("dull", {2.0f, 2.0f, 0.0f});
    auto* bouncyBall = bouncy->GetComponent<SphereCollider>();
    dull->GetComponent<SphereCollider>()->SetMaterial(&rubber);
    bouncyBall->SetMaterial(&rubber);

    PhysicsMaterial* own = bouncyBall->material();
    ASSERT_NE(own, &rubber);
    EXPECT_EQ(own->name(), "Rubber (Instance)");
    EXPECT_EQ(bouncyBall->sharedMaterial.Get(), own);
    EXPECT_EQ(bouncyBall->material(), own) << "the copy is made once";
    own->bounciness = 1.0f;
    // Maximum lets the copy's 1 count in full; averaged with a floor bounciness of 0 it would be
    // only 0.5.
    own->bounceCombine = PhysicsMaterialCombine::Maximum;
    EXPECT_EQ(rubber.bounciness, 0.0f);

    // Both land after about 0.5 s; only the copy's bounce sends one back up.
    Step(40);
    // After 0.8 s the bouncing ball is on its way up again, hence a positive y, while the other
    // lies almost still.
    EXPECT_GT(bouncy->GetComponent<Rigidbody>()->velocity().y, 2.0f);
    EXPECT_LT(dull->GetComponent<Rigidbody>()->velocity().magnitude(), 0.1f);

    // Without a shared material the copy starts from the defaults.
    auto* plain = Box("plain", {0.0f, 5.0f, 5.0f})->GetComponent<BoxCollider>();
    PhysicsMaterial* defaults = plain->material();
    EXPECT_EQ(defaults->name(), "Default (Instance)");
    // The friction tests count on this 0.6 wherever a collider is given no material.
    EXPECT_EQ(defaults->dynamicFriction, 0.6f);
    EXPECT_EQ(defaults->staticFriction, 0.6f);
    EXPECT_EQ(defaults->bounciness, 0.0f);
}

class MaterialFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name of the running test is part of the path, so tests using this fixture do not
        // share a folder.
        folder =
            fs::temp_directory_path() /
            ("tovek-physics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
        // Done before the test body, which looks up the loader for PhysicsMaterial.
        RegisterPhysicsTypes(TypeRegistry::Global());
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(MaterialFileTest, LoadsTheRecordAndLogsBadValues) {
    // Each row holds a file's text and the expected outcome. Where loads is left out it is false,
    // and the material values of that row are never compared.
    struct Case {
        const char* text;  // null: no file
        bool loads;
        float dynamicFriction;
        float staticFriction;
        float bounciness;
        PhysicsMaterialCombine frictionCombine;
        PhysicsMaterialCombine bounceCombine;
        int errors;
    };
    using C = PhysicsMaterialCombine;
    // A missing field keeps its default without an error. A field of the wrong type, a negative
    // friction or an unknown combine number also keeps its default but logs one error each, three
    // in the third row, and the material still loads. Broken JSON or a missing file gives no
    // material and a single error.
    const Case cases[] = {
        {.text =
             R"({"dynamicFriction": 0.05, "staticFriction": 0.1, "bounciness": 0.5, "frictionCombine": 1, "bounceCombine": 3})",
         .loads = true,
         .dynamicFriction = 0.05f,
         .staticFriction = 0.1f,
         .bounciness = 0.5f,
         .frictionCombine = C::Minimum,
         .bounceCombine = C::Maximum,
         .errors = 0},
        {.text = R"({"bounciness": 0.25})",
         .loads = true,
         .dynamicFriction = 0.6f,
         .staticFriction = 0.6f,
         .bounciness = 0.25f,
         .frictionCombine = C::Average,
         .bounceCombine = C::Average,
         .errors = 0},
        {.text = R"({"dynamicFriction": "slippery", "staticFriction": -1, "bounceCombine": 7})",
         .loads = true,
         .dynamicFriction = 0.6f,
         .staticFriction = 0.6f,
         .bounciness = 0.0f,
         .frictionCombine = C::Average,
         .bounceCombine = C::Average,
         .errors = 3},
        {.text = "[1, 2",
         .dynamicFriction = 0,
         .staticFriction = 0,
         .bounciness = 0,
         .frictionCombine = C::Average,
         .bounceCombine = C::Average,
         .errors = 1},
        {.text = nullptr,
         .dynamicFriction = 0,
         .staticFriction = 0,
         .bounciness = 0,
         .frictionCombine = C::Average,
         .bounceCombine = C::Average,
         .errors = 1},
    };
    // Finds the loader by the wanted type together with the file name, and every row then uses the
    // same entry.
    const AssetTypes::Entry* entry =
        AssetTypes::FindForFile(std::type_index(typeid(PhysicsMaterial)), "Ice.physicmaterial.json");
    ASSERT_NE(entry, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "no file");
        const fs::path file = folder / "Ice.physicmaterial.json";
        // Removes what the previous row wrote, so the row without text really finds no file.
        // Removing a file that is not there is no error.
        fs::remove(file);
        if (c.text != nullptr) {
            // The stream is a temporary that closes at the end of this statement, so the text is
            // on disk before load opens the file.
            std::ofstream(file) << c.text;
        }
        // Created anew for each row and before the load, so the count holds that row's errors
        // alone.
        LogCapture log;
        std::unique_ptr<Object> loaded = entry->load(file);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        // The loader returns a plain Object. The cast yields null both for a failed load and for
        // an object of another type.
        auto* material = dynamic_cast<PhysicsMaterial*>(loaded.get());
        ASSERT_EQ(material != nullptr, c.loads);
        if (material == nullptr) {
            // The rows that load nothing end here, with their error count already checked.
            continue;
        }
        // The name is the file name without the whole ".physicmaterial.json" ending, not just
        // without ".json".
        EXPECT_EQ(material->name(), "Ice");
        EXPECT_EQ(material->dynamicFriction, c.dynamicFriction);
        EXPECT_EQ(material->staticFriction, c.staticFriction);
        EXPECT_EQ(material->bounciness, c.bounciness);
        EXPECT_EQ(material->frictionCombine, c.frictionCombine);
        EXPECT_EQ(material->bounceCombine, c.bounceCombine);
    }
}

}  // namespace
}  // namespace engine
