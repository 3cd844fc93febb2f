/*
 * Checks how HandPose::Load turns a JSON file into a pose asset and what it logs when the input is
 * bad. The fixture gives each test a temporary folder of its own; tests write their JSON there and
 * load it back through the path they get. A separate test loads the poses found below TOVEK_ROOT
 * and expects an empty log and three joints per finger. A log capture has to exist before Load
 * runs, because the counts are read from it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "tovek/hands/poser/HandPose.h"

namespace Tovek {
namespace {

class HandPoseFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is part of the path, so tests of this fixture running in parallel
        // processes do not delete each other's folder in TearDown.
        folder = std::filesystem::temp_directory_path() /
                 ("handpose-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = folder / name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the caller loads the file.
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path folder;
};

TEST_F(HandPoseFileTest, ReadsThePoseLayoutAndNamesTheAssetAfterItsFile) {
    const auto file = Write("Closed.handpose.json", R"({
        "PoseName": "Closed hand",
        "Joints": {
            "WristJoint": {"TransformName": "Wrist", "LocalPosition": [0, 0.01, 0], "LocalRotation": [0, 0, 0, 1]},
            "IndexJoints": [
                {"TransformName": "Index1", "LocalPosition": [0, 0, 0.03], "LocalRotation": [0.5, 0, 0, 0.8660254]},
                {"TransformName": "Index2", "LocalPosition": [0, 0, 0.02], "LocalRotation": [0, 0, 0, 1]}
            ]
        }
    })");
    auto loaded = HandPose::Load(file);
    auto* pose = dynamic_cast<HandPose*>(loaded.get());
    ASSERT_NE(pose, nullptr);
    // The asset name is the file name without the whole .handpose.json ending, while PoseName
    // comes from the JSON, so the two may differ.
    EXPECT_EQ(pose->name(), "Closed");
    EXPECT_EQ(pose->PoseName, "Closed hand");
    ASSERT_TRUE(pose->Joints.WristJoint.has_value());
    EXPECT_EQ(pose->Joints.WristJoint->LocalPosition, engine::Vector3(0, 0.01f, 0));
    ASSERT_EQ(pose->Joints.IndexJoints.size(), 2u);
    EXPECT_EQ(pose->Joints.IndexJoints[0].TransformName, "Index1");
    // The record is already of unit length (0.25 + 0.75 = 1), so x stays 0.5 whether or not
    // loading normalises it.
    EXPECT_NEAR(pose->Joints.IndexJoints[0].LocalRotation.x, 0.5f, 1e-6f);
    // A finger list that the JSON leaves out ends up empty and does not fail the load.
    EXPECT_TRUE(pose->Joints.ThumbJoints.empty());
}

TEST_F(HandPoseFileTest, BadInputIsReportedAndLosesNothingElse) {
    struct Case {
        const char* label;
        const char* text;
        bool loads;
        int warnings;
        int errors;
    };
    // Where .loads is not given it is false, so the first two cases expect a null result and an
    // error. The others still yield an asset, at the cost of one warning.
    const Case cases[] = {
        {.label = "not JSON", .text = "{ nope", .warnings = 0, .errors = 1},
        {.label = "not an object", .text = "[1, 2]", .warnings = 0, .errors = 1},
        {.label = "no joints", .text = R"({"PoseName": "x"})", .loads = true, .warnings = 1, .errors = 0},
        {.label = "NaN-free bad rotation",
         .text =
             R"({"Joints": {"IndexJoints": [{"TransformName": "a", "LocalRotation": [0, 0, 0]}, {"TransformName": "b"}]}})",
         .loads = true,
         .warnings = 1,
         .errors = 0},
        {.label = "zero rotation",
         .text = R"({"Joints": {"IndexJoints": [{"LocalRotation": [0, 0, 0, 0]}]}})",
         .loads = true,
         .warnings = 1,
         .errors = 0},
        {.label = "list of the wrong kind",
         .text = R"({"Joints": {"ThumbJoints": 3, "IndexJoints": [{"TransformName": "a"}]}})",
         .loads = true,
         .warnings = 1,
         .errors = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::LogCapture log;
        // Every case reuses one file name; opening the stream truncates the file, so nothing of a
        // longer earlier text is left behind.
        auto loaded = HandPose::Load(Write("Case.handpose.json", c.text));
        EXPECT_EQ(loaded != nullptr, c.loads);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    }
}

TEST_F(HandPoseFileTest, MissingFileIsAnError) {
    engine::LogCapture log;
    EXPECT_EQ(HandPose::Load(folder / "Missing.handpose.json"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace Tovek

namespace Tovek {
namespace {

TEST(ShippedHandPoses, LoadCleanlyWithEveryFinger) {
    const char* root = std::getenv("TOVEK_ROOT");
    // A path cannot be built from a null pointer, so the test has to stop here when the variable
    // is unset.
    ASSERT_NE(root, nullptr) << "tests run with TOVEK_ROOT set to the project folder";
    for (const char* name : {"Open", "Closed", "Default", "Fist"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        auto loaded = HandPose::Load(std::filesystem::path(root) / "resources/HandPoses" /
                                     (std::string(name) + ".handpose.json"));
        auto* pose = dynamic_cast<HandPose*>(loaded.get());
        ASSERT_NE(pose, nullptr);
        EXPECT_TRUE(log.entries().empty());
        EXPECT_EQ(pose->name(), name);
        for (const auto* finger :
             {&pose->Joints.ThumbJoints, &pose->Joints.IndexJoints, &pose->Joints.MiddleJoints,
              &pose->Joints.RingJoints, &pose->Joints.PinkyJoints}) {
            EXPECT_EQ(finger->size(), 3u);
        }
    }
}

}  // namespace
}  // namespace Tovek
