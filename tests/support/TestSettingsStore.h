#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace engine::testing {

/// Keeps the tests off the player's own settings store (~/.config/tovek/settings.json, or the file
/// that TOVEK_SETTINGS_FILE names), so that a test's result does not depend on the machine's
/// player and the player's choices are never changed by a test. While it lives, the default store
/// (the one a test uses without naming a file, and the one it goes back to after naming one) is a
/// file in a temporary folder of this process's own, which child processes inherit too. Each test
/// that starts on the default store finds it empty, so no test sees what an earlier one left; a
/// test suite that named a file for all its tests keeps it. Every test binary's main appends one to
/// the test listeners, which own it to the end of the process; the folder goes with it.
class TestSettingsStore : public ::testing::EmptyTestEventListener {
public:
    TestSettingsStore();
    ~TestSettingsStore() override;
    TestSettingsStore(const TestSettingsStore&) = delete;
    TestSettingsStore& operator=(const TestSettingsStore&) = delete;

    void OnTestStart(const ::testing::TestInfo& test) override;

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

}  // namespace engine::testing
