/*
 * Checks that clips get their name, length and format from wave headers or small JSON records, and
 * that unusable files give null with one error. Each test writes its own input into a temporary
 * folder, made before the test and deleted after it. Wave files are put together byte by byte in
 * memory, so a test can vary the format, insert a chunk or cut the file short. The last test goes
 * through the asset registry and not directly to the loaders.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/core/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so tests running at the same time in separate
        // processes do not delete each other's files.
        folder =
            fs::temp_directory_path() /
            ("tovek-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path file = folder / name;
        // Binary mode keeps newline bytes unchanged on every platform. The temporary stream closes
        // at the end of the statement, so the file is complete when the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    static void U32(std::string& out, uint32_t v) {
        // Lowest byte first, as wave files require: 8000 is 0x1F40 and becomes 40 1F 00 00.
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
        }
    }
    static void U16(std::string& out, uint16_t v) {
        out.push_back(static_cast<char>(v & 0xffu));
        out.push_back(static_cast<char>(v >> 8));
    }
    // A PCM wave; `extraChunkFirst` puts an unrelated odd-sized chunk before the format chunk.
    static std::string Wave(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes,
                            bool extraChunkFirst) {
        // The body is built first because the RIFF header in front of it must state its size,
        // which excludes the header's own 8 bytes.
        std::string body = "WAVE";
        if (extraChunkFirst) {
            body += "LIST";
            // The stated size is 3 although 4 bytes follow, because the padding is not counted. A
            // reader that skipped only 3 would miss the start of the format chunk.
            U32(body, 3);
            body += std::string("abc") + '\0';  // padded to an even size
        }
        body += "fmt ";
        // A plain PCM format chunk holds 16 bytes, and the format tag 1 that follows means PCM.
        U32(body, 16);
        U16(body, 1);
        U16(body, channels);
        U32(body, rate);
        // Bytes per second: 8000 Hz with 2 channels of 16 bits gives 32000. The next field is the
        // size of one frame, here 4 bytes.
        U32(body, rate * channels * bits / 8);
        U16(body, static_cast<uint16_t>(channels * bits / 8));
        U16(body, bits);
        body += "data";
        U32(body, dataBytes);
        body += std::string(dataBytes, '\0');
        std::string file = "RIFF";
        U32(file, static_cast<uint32_t>(body.size()));
        return file + body;
    }

    fs::path folder;
};

TEST_F(AudioClipFiles, WaveLengthComesFromItsHeader) {
    // The expected length is the data size over bytes per second: 32000 / 32000 = 1 s, 1000 / 4000
    // = 0.25 s, 4000 / 16000 = 0.25 s. Cases that leave out extraChunkFirst get false.
    struct Case {
        const char* what;
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
        uint32_t dataBytes;
        bool extraChunkFirst;
        float length;
    } cases[] = {
        {.what = "stereo 16-bit, one second",
         .channels = 2,
         .rate = 8000,
         .bits = 16,
         .dataBytes = 32000,
         .length = 1.0f},
        {.what = "mono 8-bit, a quarter second",
         .channels = 1,
         .rate = 4000,
         .bits = 8,
         .dataBytes = 1000,
         .length = 0.25f},
        {.what = "chunk before the format is skipped",
         .channels = 1,
         .rate = 8000,
         .bits = 16,
         .dataBytes = 4000,
         .extraChunkFirst = true,
         .length = 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file =
            Write("shot.wav", Wave(c.channels, c.rate, c.bits, c.dataBytes, c.extraChunkFirst));
        std::unique_ptr<AudioClip> clip = AudioClip::LoadWave(file);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "shot");
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.rate));
        EXPECT_EQ(clip->channels(), c.channels);
    }
}

TEST_F(AudioClipFiles, RecordGivesNameAndLength) {
    std::unique_ptr<AudioClip> clip =
        AudioClip::LoadRecord(Write("slowdown.clip.json", R"({"length": 2.462})"));
    ASSERT_NE(clip, nullptr);
    // The whole ".clip.json" ending is removed from the name, not just the last extension.
    EXPECT_EQ(clip->name(), "slowdown");
    EXPECT_FLOAT_EQ(clip->length(), 2.462f);
}

TEST_F(AudioClipFiles, UnusableFilesLogOneLineAndLoadNothing) {
    // The RIFF header takes 12 bytes and the chunk header 8, so a cut at 30 leaves 10 of the 16
    // format bytes.
    const std::string truncated = Wave(1, 8000, 16, 100, false).substr(0, 30);
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;
    } cases[] = {
        {.what = "not a wave", .name = "a.wav", .bytes = "hello there, this is text"},
        {.what = "cut inside the format chunk", .name = "b.wav", .bytes = truncated},
        {.what = "record that is not JSON", .name = "c.clip.json", .bytes = "{length: "},
        {.what = "record without a length", .name = "d.clip.json", .bytes = R"({"frequency": 8000})"},
        {.what = "negative length", .name = "e.clip.json", .bytes = R"({"length": -1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const fs::path file = Write(c.name, c.bytes);
        // Only the last extension is compared; for "c.clip.json" that is ".json", which selects
        // the record loader.
        const bool wave = fs::path(c.name).extension() == ".wav";
        std::unique_ptr<AudioClip> clip = wave ? AudioClip::LoadWave(file) : AudioClip::LoadRecord(file);
        EXPECT_EQ(clip, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // The one error must also give the full path, so that the bad file can be found from the
        // log.
        EXPECT_EQ(log.CountContaining(file.string()), 1);
    }
}

TEST_F(AudioClipFiles, BothFileKindsAreRegisteredForClips) {
    RegisterAudioTypes(TypeRegistry::Global());
    // The lookup goes by asset type and file name alone: boom.wav is never written to disk.
    const AssetTypes::Entry* wave = AssetTypes::FindForFile(typeid(AudioClip), "boom.wav");
    const AssetTypes::Entry* record = AssetTypes::FindForFile(typeid(AudioClip), "boom.clip.json");
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(record, nullptr);
    std::unique_ptr<Object> loaded = record->load(Write("boom.clip.json", R"({"length": 0.5})"));
    // The entry returns a plain Object, so its real type is checked before the static cast below
    // relies on it.
    ASSERT_NE(dynamic_cast<AudioClip*>(loaded.get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<AudioClip*>(loaded.get())->length(), 0.5f);
    EXPECT_NE(TypeRegistry::Global().Find("AudioSource"), nullptr);
}

}  // namespace
}  // namespace engine
