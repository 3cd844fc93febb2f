#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/data/PersistentSettings.h"

namespace engine {
namespace {

class PersistentSettingsTest : public ::testing::Test {
protected:
    PersistentSettingsTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tovek-settings-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "settings.json";
        PersistentSettings::SetFile(file_);
    }
    ~PersistentSettingsTest() override { std::filesystem::remove_all(folder_); }

    void WriteFile(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
};

TEST_F(PersistentSettingsTest, ValuesAreTypedAndSurviveASaveAndReload) {
    PersistentSettings::SetInt("HandSelection", 2);
    PersistentSettings::SetFloat("VR_ScaleFactor", 0.1f);
    PersistentSettings::SetString("userheight", "182 cm \xc3\xa9");
    ASSERT_TRUE(PersistentSettings::Save());
    PersistentSettings::Reload();

    EXPECT_EQ(PersistentSettings::GetInt("HandSelection"), 2);
    EXPECT_EQ(PersistentSettings::GetFloat("VR_ScaleFactor"), 0.1f);  // exact: the float round-trips
    EXPECT_EQ(PersistentSettings::GetString("userheight", "170"), "182 cm \xc3\xa9");
    // Under another type a key reads as the default, yet HasKey sees it.
    EXPECT_EQ(PersistentSettings::GetFloat("HandSelection", -1.0f), -1.0f);
    EXPECT_EQ(PersistentSettings::GetString("VR_ScaleFactor", "none"), "none");
    EXPECT_EQ(PersistentSettings::GetInt("userheight", 170), 170);
    EXPECT_TRUE(PersistentSettings::HasKey("VR_ScaleFactor"));
    EXPECT_EQ(PersistentSettings::GetString("missing", "170"), "170");

    // Setting a key under a new type replaces it.
    PersistentSettings::SetFloat("HandSelection", 1.5f);
    EXPECT_EQ(PersistentSettings::GetInt("HandSelection", -1), -1);
}

TEST_F(PersistentSettingsTest, DeleteKeyRemovesOneAndDeleteAllEmptiesTheStore) {
    PersistentSettings::SetFloat("VR_ScaleFactor", 1.2f);
    PersistentSettings::SetInt("LocomotionSelection", 1);
    PersistentSettings::DeleteKey("VR_ScaleFactor");
    EXPECT_FALSE(PersistentSettings::HasKey("VR_ScaleFactor"));
    EXPECT_TRUE(PersistentSettings::HasKey("LocomotionSelection"));
    ASSERT_TRUE(PersistentSettings::Save());
    PersistentSettings::Reload();
    EXPECT_FALSE(PersistentSettings::HasKey("VR_ScaleFactor"));
    PersistentSettings::DeleteAll();
    EXPECT_FALSE(PersistentSettings::HasKey("LocomotionSelection"));
}

TEST_F(PersistentSettingsTest, TornWriteLeavesThePreviousFileValid) {
    PersistentSettings::SetInt("HandSelection", 1);
    ASSERT_TRUE(PersistentSettings::Save());
    const std::string before = ReadFile(file_);

    PersistentSettings::SetInt("HandSelection", 3);
    PersistentSettings::SetString("userheight", "150");
    PersistentSettings::FailNextSaveAfterBytesForTests(12);
    EXPECT_FALSE(PersistentSettings::Save());

    EXPECT_EQ(ReadFile(file_), before);
    LogCapture log;
    PersistentSettings::Reload();
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_EQ(PersistentSettings::GetInt("HandSelection"), 1);
    EXPECT_FALSE(PersistentSettings::HasKey("userheight"));
    // The next save goes through and replaces the half-written temporary file.
    PersistentSettings::SetInt("HandSelection", 4);
    ASSERT_TRUE(PersistentSettings::Save());
    PersistentSettings::Reload();
    EXPECT_EQ(PersistentSettings::GetInt("HandSelection"), 4);
}

TEST_F(PersistentSettingsTest, CorruptFileIsMovedAsideWithAWarningNamingTheNewPath) {
    WriteFile("{\"ints\": {\"HandSelection\": 2");
    LogCapture log;
    PersistentSettings::SetFile(file_);
    std::filesystem::path aside = file_;
    aside += ".corrupt-1";
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_NE(log.entries()[0].text.find(aside.string()), std::string::npos) << log.entries()[0].text;
    EXPECT_TRUE(std::filesystem::exists(aside));
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_FALSE(PersistentSettings::HasKey("HandSelection"));

    // A second bad file does not overwrite the first one set aside.
    WriteFile("[]");
    PersistentSettings::Reload();
    std::filesystem::path second = file_;
    second += ".corrupt-2";
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(ReadFile(aside), "{\"ints\": {\"HandSelection\": 2");
}

TEST_F(PersistentSettingsTest, WrongValueTypesInAValidFileDropOnlyThoseKeys) {
    WriteFile(
        R"({"ints": {"a": 1, "b": "two", "c": 1.5}, "floats": {"d": 0.5, "e": true}, "strings": {"f": 3}})");
    LogCapture log;
    PersistentSettings::Reload();
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(PersistentSettings::GetInt("a"), 1);
    EXPECT_EQ(PersistentSettings::GetFloat("d"), 0.5f);
    EXPECT_FALSE(PersistentSettings::HasKey("b"));
    EXPECT_FALSE(PersistentSettings::HasKey("f"));
    EXPECT_TRUE(std::filesystem::exists(file_));
}

TEST_F(PersistentSettingsTest, SaveIfChangedWritesOnlyAfterAChange) {
    const int before = PersistentSettings::saveCount();
    EXPECT_TRUE(PersistentSettings::SaveIfChanged());
    EXPECT_EQ(PersistentSettings::saveCount(), before);
    EXPECT_FALSE(std::filesystem::exists(file_));
    PersistentSettings::SetInt("x", 1);
    EXPECT_TRUE(PersistentSettings::SaveIfChanged());
    EXPECT_EQ(PersistentSettings::saveCount(), before + 1);
    EXPECT_TRUE(std::filesystem::exists(file_));
}

}  // namespace
}  // namespace engine
