/*
 * Builds clips that hold timing only, from plain values, a JSON record or a WAVE file's chunk
 * headers. Both loaders read the file, work out a length in seconds and finish in Create, which
 * swaps unusable values for defaults. A finished clip therefore has a finite length of 0 or more,
 * a positive frequency and at least one channel.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// "door.clip.json" -> "door", "shot.wav" -> "shot".
std::string AssetName(const std::filesystem::path& file, std::string_view extension) {
    std::string name = file.filename().string();
    // The size test must come first, since the subtraction would wrap for a name shorter than the
    // extension. The match is case-sensitive, so "SHOT.WAV" keeps its ending.
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        name.resize(name.size() - extension.size());
    }
    return name;
}

// Joins the bytes lowest first, as RIFF stores them, whatever the host's byte order or the
// pointer's alignment: 44 AC 00 00 in hex gives 44100.
uint32_t ReadU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const unsigned char* p) {
    return static_cast<uint16_t>(static_cast<uint16_t>(p[0]) | (static_cast<uint16_t>(p[1]) << 8));
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, float length, int frequency, int channels) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->SetName(std::move(name));
    clip->length_ = std::isfinite(length) && length > 0.0f ? length : 0.0f;
    clip->frequency_ = frequency > 0 ? frequency : 44100;
    clip->channels_ = channels > 0 ? channels : 1;
    return clip;
}

int AudioClip::samples() const {
    // Rounding matters because a float length can fall just under the true value: 0.7 s at 44100
    // Hz comes to about 30869.9995, which truncation would turn into 30869 instead of 30870.
    return static_cast<int>(std::lround(static_cast<double>(length_) * frequency_));
}

std::unique_ptr<AudioClip> AudioClip::LoadRecord(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Debug::LogError("Audio clip file " + file.string() + " cannot be read.");
        return nullptr;
    }
    // The last argument turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        Debug::LogError("Audio clip file " + file.string() + " is not a JSON object.");
        return nullptr;
    }
    const auto length = data.find("length");
    if (length == data.end() || !length->is_number() || !std::isfinite(length->get<double>()) ||
        length->get<double>() < 0.0) {
        Debug::LogError("Audio clip file " + file.string() +
                        " has no valid \"length\" (seconds, 0 or more).");
        return nullptr;
    }
    const int frequency = data.value("frequency", 44100);
    const int channels = data.value("channels", 1);
    return Create(AssetName(file, ".clip.json"), length->get<float>(), frequency, channels);
}

std::unique_ptr<AudioClip> AudioClip::LoadWave(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Audio file " + file.string() + " cannot be read.");
        return nullptr;
    }
    std::array<unsigned char, 12> header{};
    // Bytes 4 to 7, the RIFF size, are not compared with the real file size.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        std::string_view(reinterpret_cast<const char*>(header.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(header.data()) + 8, 4) != "WAVE") {
        Debug::LogError("Audio file " + file.string() + " is not a RIFF/WAVE file.");
        return nullptr;
    }
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    bool haveFormat = false;
    // Chunks may come in any order; "data" may precede "fmt " in some writers, so remember its size.
    int64_t dataBytes = -1;
    std::array<unsigned char, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const std::string_view id(reinterpret_cast<const char*>(chunk.data()), 4);
        const uint32_t size = ReadU32(chunk.data() + 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> format{};
            // A short or cut-off format chunk ends the scan; if none was read before it, the test
            // after the loop rejects the file.
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size())) {
                break;
            }
            channels = ReadU16(format.data() + 2);
            sampleRate = ReadU32(format.data() + 4);
            blockAlign = ReadU16(format.data() + 12);
            haveFormat = true;
            // Skips the rest of the chunk plus the pad byte that follows an odd size: size 18
            // skips 2 bytes, size 19 skips 4.
            in.seekg(static_cast<std::streamoff>(size - format.size() + (size & 1u)), std::ios::cur);
        } else {
            if (id == "data") {
                // An empty data chunk stores 0, which still counts as found because the starting
                // value is -1; the clip then has length 0.
                dataBytes = size;
            }
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
        if (haveFormat && dataBytes >= 0) {
            break;
        }
    }
    if (!haveFormat || dataBytes < 0 || channels == 0 || sampleRate == 0 || blockAlign == 0) {
        Debug::LogError("Audio file " + file.string() + " lacks a usable format or data chunk.");
        return nullptr;
    }
    // Integer division drops a partial last frame: 10 bytes at 4 per frame make 2 frames. In the
    // same way 176400 bytes make 44100 frames, or 1 s at 44100 Hz.
    const double frames = static_cast<double>(dataBytes / blockAlign);
    return Create(AssetName(file, ".wav"), static_cast<float>(frames / sampleRate),
                  static_cast<int>(sampleRate), channels);
}

}  // namespace engine
