/*
 * Checks a static key-value settings store against real files on disk: typed values, saving and
 * reloading, damaged or unreadable files, concurrent writers, symbolic links and leftover
 * temporary files. The fixture gives each test a folder of its own and points the store at a
 * settings.json inside it, so the store is aimed anew for each test while its static state lives
 * on. The usual path is to set values, save and reload, so that what is read next comes from disk.
 * Work that needs another user or a second writer runs in forked children, which report through
 * exit codes because a check failing in a child would not be recorded in the parent.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/data/PersistentSettings.h"

namespace engine {
namespace {

class PersistentSettingsTest : public ::testing::Test {
protected:
    PersistentSettingsTest() {
        // Test name and process id together keep the folder apart from those of tests running at
        // the same time in other processes.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tovek-settings-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an interrupted run could otherwise feed old
        // files to this test.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "settings.json";
        // This must come after the folder is emptied, because SetFile reads the file at once. With
        // no file there the test starts with nothing to save, which
        // SaveIfChangedWritesOnlyAfterAChange depends on.
        PersistentSettings::SetFile(file_);
    }
    ~PersistentSettingsTest() override { std::filesystem::remove_all(folder_); }

    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the store reads it.
    void WriteFile(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    // A file that cannot be opened gives an empty string rather than a failure, so a missing file
    // shows up only in the comparison the caller makes.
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
    // 0.1 has no exact binary form, so a save that wrote too few digits would read back a slightly
    // different float.
    PersistentSettings::SetFloat("VR_ScaleFactor", 0.1f);
    // The last two bytes are one UTF-8 character, so the string also covers text beyond ASCII in
    // the JSON file.
    PersistentSettings::SetString("userheight", "182 cm \xc3\xa9");
    ASSERT_TRUE(PersistentSettings::Save());
    // Without the reload the checks below would be answered by the values still in memory and
    // prove nothing about the file.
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
    // Asked again after the reload, since a save that still wrote the deleted key would bring it
    // back here.
    EXPECT_FALSE(PersistentSettings::HasKey("VR_ScaleFactor"));
    // No save or reload follows, so this checks that DeleteAll takes effect in memory at once.
    PersistentSettings::DeleteAll();
    EXPECT_FALSE(PersistentSettings::HasKey("LocomotionSelection"));
}

TEST_F(PersistentSettingsTest, TornWriteLeavesThePreviousFileValid) {
    PersistentSettings::SetInt("HandSelection", 1);
    ASSERT_TRUE(PersistentSettings::Save());
    const std::string before = ReadFile(file_);

    PersistentSettings::SetInt("HandSelection", 3);
    PersistentSettings::SetString("userheight", "150");
    // Twelve bytes are fewer than the JSON text needs, so the write stops partway. The published
    // file can stay byte for byte the same only because the text goes to a temporary file first.
    PersistentSettings::FailNextSaveAfterBytesForTests(12);
    EXPECT_FALSE(PersistentSettings::Save());

    EXPECT_EQ(ReadFile(file_), before);
    LogCapture log;
    // The values set before the failed save were only in memory. Reloading brings back 1 and drops
    // userheight, and the empty log shows that the old file still parses.
    PersistentSettings::Reload();
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_EQ(PersistentSettings::GetInt("HandSelection"), 1);
    EXPECT_FALSE(PersistentSettings::HasKey("userheight"));
    // The next save goes through and removes the half-written temporary file.
    PersistentSettings::SetInt("HandSelection", 4);
    ASSERT_TRUE(PersistentSettings::Save());
    PersistentSettings::Reload();
    EXPECT_EQ(PersistentSettings::GetInt("HandSelection"), 4);
    // A default-constructed iterator is the end, so the distance is the number of entries in the
    // folder. One means that only settings.json is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(PersistentSettingsTest, CorruptFileIsMovedAsideWithAWarningNamingTheNewPath) {
    // Both closing braces are missing, as in a file that was cut off while being written.
    WriteFile("{\"ints\": {\"HandSelection\": 2");
    LogCapture log;
    // Setting the same path again reads the file anew. The warning is expected before any value is
    // asked for, so the damage has to be found here.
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
    // "[]" is valid JSON but not an object, so it is set aside as well. Number 1 is taken, and the
    // copy gets number 2.
    PersistentSettings::Reload();
    std::filesystem::path second = file_;
    second += ".corrupt-2";
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(ReadFile(aside), "{\"ints\": {\"HandSelection\": 2");
}

TEST_F(PersistentSettingsTest, WithEveryCorruptCopyNameTakenTheFileIsKeptAndNotSavedOver) {
    // Takes each number from 1 to 999. Every file holds its own number, so an overwritten one
    // would be noticed.
    for (int n = 1; n <= 999; ++n) {
        std::ofstream(folder_ / ("settings.json.corrupt-" + std::to_string(n))) << n;
    }
    WriteFile("{broken");
    LogCapture log;
    PersistentSettings::Reload();
    EXPECT_EQ(log.CountContaining("none is overwritten"), 1);
    EXPECT_EQ(ReadFile(folder_ / "settings.json.corrupt-999"), "999");
    // The broken text has no copy elsewhere this time. A save that went through would replace it
    // with this single key, so Save has to refuse.
    PersistentSettings::SetInt("x", 1);
    EXPECT_FALSE(PersistentSettings::Save());
    EXPECT_EQ(ReadFile(file_), "{broken");
}

TEST_F(PersistentSettingsTest, ValuesAndSectionsItCannotUseAreKeptAndWrittenBackUnchanged) {
    WriteFile(R"({"ints": {"a": 1, "b": "two", "c": 1.5, "big": 1e12}, "floats": {"d": 0.5, "e": true},
                  "strings": {"f": 3}, "bools": {"x": true, "y": [1, {"z": null}]}, "version": 7})");
    LogCapture log;
    PersistentSettings::Reload();
    // The seven are b, c and big in "ints", e in "floats", f in "strings", and the unknown
    // top-level entries "bools" and "version". The value of big is a whole number but does not fit
    // a 32-bit int.
    EXPECT_EQ(log.Count(LogLevel::Error), 7);
    EXPECT_EQ(PersistentSettings::GetInt("a"), 1);
    EXPECT_EQ(PersistentSettings::GetFloat("d"), 0.5f);
    EXPECT_FALSE(PersistentSettings::HasKey("b"));
    EXPECT_FALSE(PersistentSettings::HasKey("f"));

    PersistentSettings::SetInt("a", 2);
    PersistentSettings::SetString("c", "now a string");  // replaces the kept int of that name
    PersistentSettings::DeleteKey("e");                  // and a delete removes a kept value too
    ASSERT_TRUE(PersistentSettings::Save());
    const auto saved = nlohmann::json::parse(ReadFile(file_));
    // c is absent because the string set above took over its name, while b and big come back
    // although the store offers no value for them.
    EXPECT_EQ(saved["ints"], nlohmann::json::parse(R"({"a": 2, "b": "two", "big": 1e12})"));
    EXPECT_FALSE(saved["floats"].contains("e"));
    EXPECT_EQ(saved["strings"], nlohmann::json::parse(R"({"c": "now a string", "f": 3})"));
    EXPECT_EQ(saved["bools"], nlohmann::json::parse(R"({"x": true, "y": [1, {"z": null}]})"));
    EXPECT_EQ(saved["version"], 7);

    // Erasing every setting erases what was kept as well.
    PersistentSettings::DeleteAll();
    // The three known sections are written even when empty, so the file stays a valid object that
    // can be loaded again.
    ASSERT_TRUE(PersistentSettings::Save());
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file_)),
              nlohmann::json::parse(R"({"ints": {}, "floats": {}, "strings": {}})"));
}

// Runs `check` in a child process without root's right to read anything, so a file the user may
// not read is unreadable there; the child's exit code is the result.
bool InUnprivilegedProcess(const std::function<bool()>& check) {
    // The child works on a copy of the process memory, so the settings it changes and the log
    // lines it captures do not reach the parent's store.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to go first: once the user id is no longer root, changing the group is not
        // permitted. Exit code 2 marks a failed switch and 1 a check that returned false; the
        // caller gets false for both.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code, so WIFEXITED is tested before the code is read
    // and a crash counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(PersistentSettingsTest, AFileThatCannotBeReadIsLeftAloneReportedAndNotSavedOver) {
    const std::string valid = R"({"ints": {"HandSelection": 2}})";
    struct Case {
        const char* name;
        const char* reason;  // in the log line
        // make runs in the parent before the fork, so the files are set up with the parent's
        // rights and the child only meets the result. It returns the path to hand to SetFile.
        std::function<std::filesystem::path()> make;
    };
    const Case cases[] = {
        {.name = "no read permission",
         .reason = "Permission denied",
         .make =
             [&] {
                 WriteFile(valid);
                 // With no permission bits even the owner is refused, but root is not, which is
                 // why the check runs in an unprivileged child.
                 std::filesystem::permissions(file_, std::filesystem::perms::none);
                 return file_;
             }},
        {.name = "folder that cannot be searched",
         .reason = "Permission denied",
         .make =
             [&] {
                 const std::filesystem::path inner = folder_ / "locked";
                 std::filesystem::create_directories(inner);
                 std::ofstream(inner / "settings.json") << valid;
                 // Without the execute bit nothing inside the folder can be looked up. The error
                 // must not be taken for a missing file, or a save would seem harmless.
                 std::filesystem::permissions(inner, std::filesystem::perms::owner_write);
                 return inner / "settings.json";
             }},
        {.name = "folder in the file's place",
         .reason = "a folder",
         .make =
             [&] {
                 // The path exists but is no regular file, so it must be reported and neither
                 // treated as absent nor moved aside as corrupt.
                 std::filesystem::create_directories(folder_ / "dir.json");
                 return folder_ / "dir.json";
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = c.make();
        const bool ok = InUnprivilegedProcess([&] {
            LogCapture log;
            PersistentSettings::SetFile(file);
            // A corrupt file is announced with a warning when it is moved aside, so no warning
            // means the file was left where it is.
            const bool reported = log.CountContaining(c.reason) == 1 && log.Count(LogLevel::Warning) == 0;
            PersistentSettings::SetInt("HandSelection", 5);
            // Cleared so that the count below covers only what Save logs.
            log.Clear();
            const bool refused = !PersistentSettings::Save() && log.CountContaining("not saved") == 1;
            return reported && refused;
        });
        EXPECT_TRUE(ok);
        using std::filesystem::perms;
        // Search permission must come back first: without it neither the checks below nor the
        // fixture's clean-up could reach into "locked". In the other two cases the parent is the
        // test folder itself.
        std::filesystem::permissions(file.parent_path(), perms::owner_all | perms::group_read |
                                                             perms::group_exec | perms::others_read |
                                                             perms::others_exec);
        std::filesystem::path aside = file;
        aside += ".corrupt-1";
        EXPECT_FALSE(std::filesystem::exists(aside));
        // False for the case with a folder in the file's place, which has no text to compare.
        if (std::filesystem::is_regular_file(file)) {
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
            EXPECT_EQ(ReadFile(file), valid);
        }
    }
}

TEST_F(PersistentSettingsTest, TwoProcessesSavingAtOnceAlwaysPublishAWholeFile) {
    constexpr int cSaves = 150;
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int i = 0; i < cSaves; ++i) {
                PersistentSettings::SetInt("writer", writer);
                // The padding grows from 2000 to 2149 characters, so successive files differ in
                // length, which helps a mixture of two writes to show up as broken JSON.
                PersistentSettings::SetString("padding", std::string(2000 + i, 'x'));
                // The failure leaves the child as exit code 1. Ending with _exit also keeps the
                // child from returning into the fixture's destructor, which would delete the
                // folder the others still use.
                if (!PersistentSettings::Save()) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        writers.push_back(child);
    }
    // Read while they write: every published file parses and holds both keys.
    int reads = 0;
    int broken = 0;
    // A child that has finished still exists until it is waited for, so kill with signal 0
    // succeeds for it too. waitid then tells the two apart: si_pid stays 0 while the child runs.
    // WNOWAIT leaves the exit status in place for the waitpid loop further down.
    auto running = [&] {
        for (pid_t writer : writers) {
            if (::kill(writer, 0) == 0) {
                siginfo_t info{};
                if (::waitid(P_PID, writer, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0) {
                    return true;
                }
            }
        }
        return false;
    };
    // The second condition secures at least one read even when both writers finish before the
    // first pass.
    while (running() || reads == 0) {
        // Until the first save is published there is no file, and that does not count as a broken
        // one.
        if (!std::filesystem::exists(file_)) {
            continue;
        }
        ++reads;
        // With exceptions turned off, a parse error gives a discarded value, which can be counted
        // instead of ending the test.
        const auto json = nlohmann::json::parse(ReadFile(file_), nullptr, false);
        broken += json.is_discarded() || !json["ints"].contains("writer") ? 1 : 0;
    }
    for (pid_t writer : writers) {
        int status = 0;
        ::waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    // The parent's store has seen none of the values its children set, so it has to read the file
    // they left.
    PersistentSettings::Reload();
    EXPECT_TRUE(PersistentSettings::HasKey("writer"));
    // No temporary file of either is left behind.
    int others = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        others += entry.path() != file_ ? 1 : 0;
    }
    EXPECT_EQ(others, 0);
}

TEST_F(PersistentSettingsTest, SavingKeepsASymbolicLinkAndTheFilePermissions) {
    const std::filesystem::path target = folder_ / "real" / "tovek.json";
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target) << R"({"ints": {"HandSelection": 1}})";
    std::filesystem::permissions(target,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A relative link is resolved from the folder that holds it, not from the working directory,
    // so it leads to the target above.
    std::filesystem::create_symlink("real/tovek.json", file_);

    PersistentSettings::Reload();
    EXPECT_EQ(PersistentSettings::GetInt("HandSelection"), 1);
    PersistentSettings::SetInt("HandSelection", 3);
    ASSERT_TRUE(PersistentSettings::Save());

    // Renaming a new file onto the link's own path would replace the link with a regular file, so
    // the save has to work on the path the link leads to.
    EXPECT_TRUE(std::filesystem::is_symlink(file_));
    EXPECT_EQ(std::filesystem::read_symlink(file_), "real/tovek.json");
    EXPECT_EQ(nlohmann::json::parse(ReadFile(target))["ints"]["HandSelection"], 3);
    // A newly created file normally gets its mode from the umask, so these narrower permissions
    // survive only if the save carries them over.
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()), {}), 1);
}

TEST_F(PersistentSettingsTest, StaleTemporaryFilesAreRemovedOnlyWhenTheirProcessIsGone) {
    // A child that exits at once and is then waited for yields a process id that no longer belongs
    // to a running process. Without the wait it would linger and could still pass for alive.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const auto temporary = [&](const std::string& suffix) { return folder_ / ("settings.json" + suffix); };
    for (const std::string& suffix :
         {std::string(".tmp"), ".tmp-" + std::to_string(gone) + "-aB3dE9", std::string(".tmp-1-live00")}) {
        // Three leftovers are made: one that names no process, one with the id of the finished
        // child and one with id 1.
        std::ofstream(temporary(suffix)) << "{\"ints\":";
    }
    PersistentSettings::SetInt("x", 1);
    ASSERT_TRUE(PersistentSettings::Save());
    EXPECT_FALSE(std::filesystem::exists(temporary(".tmp")));
    EXPECT_FALSE(std::filesystem::exists(temporary(".tmp-" + std::to_string(gone) + "-aB3dE9")));
    // Process 1 is alive: its save may be under way.
    EXPECT_TRUE(std::filesystem::exists(temporary(".tmp-1-live00")));
}

TEST_F(PersistentSettingsTest, SaveIfChangedWritesOnlyAfterAChange) {
    // The counter is static and may include saves of earlier tests in the same process, so only
    // the difference is checked.
    const int before = PersistentSettings::saveCount();
    // True here means that nothing went wrong, not that a file was written.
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
