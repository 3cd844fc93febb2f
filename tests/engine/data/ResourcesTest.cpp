/*
 * Checks that resources are found by type and name, loaded once and kept independent of any world.
 * A small asset kind with its own JSON loader is registered for a file ending, and the tests then
 * reach it through Resources::Load.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/data/JsonValues.h"
#include "tests/engine/data/DataFixture.h"

namespace engine::datatest {
namespace {

/// An asset kind registered the way other modules register theirs.
class Clip : public Object {
public:
    float length = 0.0f;
};

std::unique_ptr<Object> LoadClip(const std::filesystem::path& file) {
    data::Json json;
    std::string error;
    // The order of the tests matters: the value is looked up only once the file has parsed to an
    // object that contains it.
    if (!data::ParseFile(file, json, error) || !json.is_object() || !json.contains("length") ||
        !json["length"].is_number()) {
        Debug::LogError(file.string() + ": not a clip");
        return nullptr;
    }
    auto clip = std::make_unique<Clip>();
    clip->length = json["length"].get<float>();
    return clip;
}

class ResourcesTest : public DataFixture {
protected:
    ResourcesTest() { AssetTypes::Register<Clip>(".clip.json", &LoadClip); }
};

TEST_F(ResourcesTest, AssetsAreFoundByNameInAnyFolderLoadedOnceAndNamed) {
    Write("resources/Audio/Guns/Shot.clip.json", R"({"length": 0.75})");
    Write("resources/Shot.template.json", R"({"name": "Shot"})");
    LogCapture log;
    Clip* clip = Resources::Load<Clip>("Shot");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length, 0.75f);
    EXPECT_EQ(clip->name(), "Shot");
    // Equal pointers show that the bare name and the path below the resources folder both lead to
    // the one object already loaded.
    EXPECT_EQ(Resources::Load<Clip>("Shot"), clip);
    EXPECT_EQ(Resources::Load<Clip>("Audio/Guns/Shot"), clip);
    // The same name as a template is a different resource.
    GameObject* shot = Resources::Load<GameObject>("Shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_NE(static_cast<Object*>(shot), static_cast<Object*>(clip));
    // Missing ones give null quietly: their callers log in their own words.
    EXPECT_EQ(Resources::Load<Clip>("Reload"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Reload"), nullptr);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(ResourcesTest, AssetsOutliveSceneObjectsAndWorlds) {
    Write("resources/Shot.clip.json", R"({"length": 1})");
    Ref<Clip> clip = Resources::Load<Clip>("Shot");
    // The assignment builds the new world and then destroys the old one with its scene objects.
    // The Ref would test false if the clip had gone with them.
    world = std::make_unique<World>();
    EXPECT_TRUE(clip);
    EXPECT_EQ(Resources::Load<Clip>("Shot"), clip.Get());
}

}  // namespace
}  // namespace engine::datatest
