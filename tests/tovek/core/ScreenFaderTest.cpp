/*
 * Steps a small test world in fixed frames and checks the fade level, the overlay object and the
 * loaded scene as a fader and a scene loader run. The shared fixture supplies a tagged main camera
 * that survives scene loads, plus a temporary project folder with JSON scenes. A fade takes its
 * first step inside the call that starts it and then moves once per frame, so tests can compare
 * levels right after the call and after a counted number of frames. The loader tests reuse this
 * setup and watch a scene object disappear to find the frame of the load.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/WorldFixture.h"
#include "tovek/core/CoreTypes.h"
#include "tovek/core/SceneLoader.h"
#include "tovek/core/ScreenFader.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::SceneManager;

// Frames of 1/16 s: each step of a fade at speed 6 is exactly 0.375.
constexpr float cFrame = 0.0625f;

/// A main camera, and scene files in a temporary project folder.
class FaderFixture : public engine::testing::WorldFixture {
protected:
    FaderFixture() {
        // The test name and process id keep test processes that run at the same time out of each
        // other's folder, which the destructor deletes whole.
        root = std::filesystem::temp_directory_path() /
               ("tovek-core-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        engine::ProjectPaths::SetRoot(root);
        WriteScene("Next", R"({"objects": [{"name": "Floor"}]})");
        camera = GameObject::Create("Head");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        // Keeps the camera, and a fader on it, alive across LoadScene, so a test can still read
        // the fader through its pointer after the load.
        engine::DontDestroyOnLoad(camera);
    }
    ~FaderFixture() override {
        // The world goes first, so its objects are gone before the project root is cleared and the
        // folder deleted.
        world.reset();
        engine::ProjectPaths::SetRoot({});
        std::filesystem::remove_all(root);
    }

    void WriteScene(const std::string& name, const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk when the method returns.
        std::ofstream(root / "scenes" / (name + ".json")) << json;
    }

    // Adds the fader while the camera is inactive, so FadeOnSceneLoaded is already set when the
    // component first becomes active. Setting it on an active camera would come after the fader
    // had chosen its starting level.
    ScreenFader* MakeFader(bool fadeOnLoad) {
        camera->SetActive(false);
        auto* fader = camera->AddComponent<ScreenFader>();
        fader->FadeOnSceneLoaded = fadeOnLoad;
        camera->SetActive(true);
        return fader;
    }

    // A missing overlay and an inactive one both count as not active.
    static bool OverlayActive() {
        GameObject* overlay = GameObject::Find("ScreenFader");
        return overlay != nullptr && overlay->activeSelf();
    }

    engine::LogCapture log;
    std::filesystem::path root;
    GameObject* camera = nullptr;
};

class ScreenFaderTest : public FaderFixture {};

TEST_F(ScreenFaderTest, OverlaySitsBeforeTheEyeAndStartsClearWithoutSceneFades) {
    auto* fader = MakeFader(false);
    engine::Transform* overlay = camera->transform()->Find("ScreenFader");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->localPosition(), engine::Vector3(0, 0, 0.03f));
    EXPECT_EQ(overlay->localScale(), engine::Vector3(2, 2, 0));
    EXPECT_EQ(overlay->gameObject()->GetComponent<engine::Canvas>()->sortingOrder, 100);
    EXPECT_EQ(fader->fadeLevel(), 0.0f);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());

    // With scene fades on, the view starts covered until a load clears it.
    auto* covering = GameObject::Create("Rig")->AddComponent<ScreenFader>();
    EXPECT_EQ(covering->fadeLevel(), 1.0f);
}

TEST_F(ScreenFaderTest, FadeInStepsBySpeedAndFrameTimeAndStopsExactly) {
    auto* fader = MakeFader(false);
    // One frame passes before the fade starts, so the step taken inside DoFadeIn already has a
    // frame time of 1/16 s to work with.
    StepFrames(1, cFrame);
    fader->DoFadeIn();
    EXPECT_EQ(fader->fadeLevel(), 0.375f);  // the first step runs in the call
    EXPECT_TRUE(OverlayActive());
    StepFrames(1, cFrame);
    EXPECT_EQ(fader->fadeLevel(), 0.75f);
    // 0.75 + 0.375 would be 1.125; the level must stop at exactly 1.
    StepFrames(1, cFrame);
    EXPECT_EQ(fader->fadeLevel(), 1.0f);
    StepFrames(2, cFrame);
    EXPECT_EQ(fader->fadeLevel(), 1.0f);
}

TEST_F(ScreenFaderTest, LevelDirectionPicksTheSpeed) {
    auto* fader = MakeFader(false);
    // Makes the two directions tell apart: a step up stays 6 * 0.0625 = 0.375, a step down becomes
    // 2 * 0.0625 = 0.125.
    fader->FadeOutSpeed = 2.0f;
    StepFrames(1, cFrame);
    fader->SetFadeLevel(0.5f);
    EXPECT_EQ(fader->fadeLevel(), 0.375f);  // up: FadeInSpeed
    // The next step would reach 0.75, so it is cut to the target of 0.5, and the remaining frames
    // must not move it.
    StepFrames(3, cFrame);
    EXPECT_EQ(fader->fadeLevel(), 0.5f);

    // From 0.5 the call gives 0.875 and the next frame 1, so the fade down below starts from a
    // full level.
    fader->DoFadeIn();
    StepFrames(4, cFrame);
    fader->SetFadeLevel(0.5f);
    EXPECT_EQ(fader->fadeLevel(), 0.875f);  // down: FadeOutSpeed
}

TEST_F(ScreenFaderTest, FadeOutInterruptsAFadeInFromWhereItIs) {
    auto* fader = MakeFader(false);
    StepFrames(1, cFrame);
    fader->DoFadeIn();
    StepFrames(1, cFrame);
    // The level stood at 0.75 after one call and one frame. The fade-out takes its first step from
    // there, giving 0.375, and the next frame reaches 0 and switches the overlay off.
    fader->DoFadeOut();
    EXPECT_EQ(fader->fadeLevel(), 0.375f);
    StepFrames(1, cFrame);
    EXPECT_EQ(fader->fadeLevel(), 0.0f);
    EXPECT_FALSE(OverlayActive());
    StepFrames(2, cFrame);
    EXPECT_EQ(fader->fadeLevel(), 0.0f);  // the interrupted fade-in does not come back
    // Ordered comparisons with NaN are false, so a NaN target could slip past a range check; the
    // level must stay at 0.
    fader->SetFadeLevel(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(fader->fadeLevel(), 0.0f);
}

TEST_F(ScreenFaderTest, SceneLoadCoversAndClearsAfterTheDelay) {
    auto* fader = MakeFader(true);
    // The alpha of the fade colour is the level of full cover, so the load covers to 0.8 and not
    // to 1.
    fader->FadeColor = {0, 0, 0, 0.8f};
    StepFrames(1, cFrame);
    SceneManager::LoadScene("Next");
    StepFrames(1, cFrame);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Next");
    EXPECT_FLOAT_EQ(fader->fadeLevel(), 0.8f);
    StepFrames(15, cFrame);  // 0.9375 s
    EXPECT_FLOAT_EQ(fader->fadeLevel(), 0.8f);
    // Now 18 frames, or 1.125 s, after the load was seen: the delay is over and clearing has
    // begun. From 0.8 at 0.375 a frame, clearing takes three frames (0.425, 0.05, 0), which the
    // four frames below cover.
    StepFrames(3, cFrame);
    EXPECT_LT(fader->fadeLevel(), 0.8f);
    StepFrames(4, cFrame);
    EXPECT_EQ(fader->fadeLevel(), 0.0f);
}

TEST_F(ScreenFaderTest, FirstSceneFromFileAlsoFades) {
    // The scene file names its components as text, so their types must be registered before
    // LoadNow can build them.
    engine::RegisterRenderTypes(engine::TypeRegistry::Global());
    engine::RegisterUiTypes(engine::TypeRegistry::Global());
    RegisterCoreTypes(engine::TypeRegistry::Global());
    // Removes the fixture's camera at once, leaving the one from the file as the sole object
    // tagged MainCamera.
    engine::DestroyImmediate(camera);
    WriteScene("Start", R"({"objects": [{"name": "Eye", "tag": "MainCamera",
        "components": [{"type": "Camera"}, {"type": "ScreenFader"}]}]})");
    ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Start"));
    auto* fader = GameObject::Find("Eye")->GetComponent<ScreenFader>();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->fadeLevel(), 1.0f);
    // Long enough for the delay and the three clearing steps from 1: 0.625, 0.25, 0.
    StepFrames(24, cFrame);  // 1.5 s
    EXPECT_EQ(fader->fadeLevel(), 0.0f);
}

TEST_F(ScreenFaderTest, SecondFaderOnTheCameraRemovesItsObject) {
    MakeFader(false);
    // A Ref turns false when its object is destroyed, while the plain camera pointer would be left
    // dangling. The whole object goes, not just the second component.
    engine::Ref<GameObject> head = camera;
    camera->AddComponent<ScreenFader>();
    StepFrames(1, cFrame);
    EXPECT_FALSE(head);
}

TEST_F(ScreenFaderTest, WithoutMainCameraFadesDoNothing) {
    engine::DestroyImmediate(camera);
    // Scene fades are on by default here too, yet without a main camera the level stays 0 and no
    // overlay is made.
    auto* fader = GameObject::Create("Lonely")->AddComponent<ScreenFader>();
    fader->DoFadeIn();
    StepFrames(2, cFrame);
    EXPECT_EQ(fader->fadeLevel(), 0.0f);
    EXPECT_EQ(GameObject::Find("ScreenFader"), nullptr);
}

class SceneLoaderTest : public FaderFixture {};

TEST_F(SceneLoaderTest, FadeWithoutWaitLoadsInTheSameFrame) {
    auto* fader = MakeFader(false);
    auto* loader = GameObject::Create("Loader")->AddComponent<SceneLoader>();
    // With no time to wait, the load comes in the next frame although the fade has only just
    // started.
    loader->ScreenFadeTime = 0.0f;
    StepFrames(1, cFrame);
    loader->LoadScene("Next");
    EXPECT_GT(fader->fadeLevel(), 0.0f);
    StepFrames(1, cFrame);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
}

// Loads the scene that is already active a second time and finds the frame of the load by the old
// floor object being destroyed. A fader on the camera and the loader's option to use one vary
// independently; fields left out of a row are false.
TEST_F(SceneLoaderTest, LoadWaitsForTheFadeTime) {
    struct Case {
        bool withFader;
        bool useFader;
        int framesBeforeLoad;
    };
    const Case cases[] = {
        {.withFader = true, .useFader = true, .framesBeforeLoad = 8},  // 0.5 s
        {.useFader = true, .framesBeforeLoad = 8},                     // no fader: the wait still applies
        {.withFader = true, .framesBeforeLoad = 1},                    // no fade: at the end of the frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.withFader) + std::to_string(c.useFader));
        // Destroys the old world before the new one is built; assigning directly would have both
        // alive for a moment.
        world.reset();
        world = std::make_unique<engine::World>();
        camera = GameObject::Create("Head");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        engine::DontDestroyOnLoad(camera);
        ScreenFader* fader = c.withFader ? MakeFader(false) : nullptr;
        ASSERT_TRUE(world->GetSystem<SceneManager>().LoadNow("Next"));
        auto* loader = GameObject::Create("Loader")->AddComponent<SceneLoader>();
        // The loader must outlive the scene it replaces.
        engine::DontDestroyOnLoad(loader);
        loader->UseSceenFader = c.useFader;
        StepFrames(1, cFrame);
        loader->LoadScene("Next");
        // Holds the floor of the first load. The reload makes another object with the same name,
        // so a later Find could not tell the two apart.
        engine::Ref<GameObject> floor = GameObject::Find("Floor");
        // Stops one frame short of the expected load: 7 frames for a count of 8, none for a count
        // of 1.
        StepFrames(c.framesBeforeLoad - 1, cFrame);
        EXPECT_TRUE(floor);
        StepFrames(1, cFrame);
        EXPECT_FALSE(floor);  // the scene was loaded again
        if (fader != nullptr) {
            EXPECT_EQ(fader->fadeLevel() > 0.0f, c.useFader);
        }
    }
}

TEST_F(SceneLoaderTest, UnknownSceneLogsAndLoadsNothing) {
    auto* loader = GameObject::Create("Loader")->AddComponent<SceneLoader>();
    loader->UseSceenFader = false;
    loader->LoadScene("Nowhere");
    StepFrames(1, cFrame);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The loader was not marked to survive a load, so finding it shows that its scene was not
    // replaced.
    EXPECT_NE(GameObject::Find("Loader"), nullptr);
}

}  // namespace
}  // namespace Tovek
