/*
 * Reads JSON asset files and turns their number arrays into math types. A loader first calls
 * ReadObject, which logs a failure, then passes single values to the Read functions, which return
 * false without logging and leave the wording of an error to the caller. The vector and color
 * readers share ReadFloats and fill a local array first, so a failed read leaves the caller's
 * value as it was.
 */
#include "engine/render/RenderAssetFiles.h"

#include <fstream>

#include "engine/core/Debug.h"

namespace engine::render_files {

namespace {

// The size check keeps writes within out, which must hold maxCount floats. A non-number partway
// returns false with the earlier elements already written.
bool ReadFloats(const nlohmann::json& value, float* out, size_t minCount, size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

}  // namespace

bool ReadObject(const std::filesystem::path& file, std::string_view kind, nlohmann::json& out) {
    std::ifstream in(file);
    if (!in) {
        Debug::LogError(std::string(kind) + " file " + file.string() + " cannot be read.");
        return false;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is tested below.
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        Debug::LogError(std::string(kind) + " file " + file.string() + " is not a JSON object.");
        return false;
    }
    return true;
}

std::string AssetName(const std::filesystem::path& file, std::string_view extension) {
    std::string name = file.filename().string();
    // The length test comes first because the unsigned subtraction would wrap for a short name.
    // "Scope.rendertexture.json" has 24 characters and the extension 19, leaving "Scope"; a name
    // with another ending is returned whole.
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        name.resize(name.size() - extension.size());
    }
    return name;
}

bool ReadVector2(const nlohmann::json& value, Vector2& out) {
    float v[2];
    if (!ReadFloats(value, v, 2, 2)) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool ReadVector3(const nlohmann::json& value, Vector3& out) {
    float v[3];
    if (!ReadFloats(value, v, 3, 3)) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadVector4(const nlohmann::json& value, Vector4& out) {
    float v[4];
    if (!ReadFloats(value, v, 4, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadColor(const nlohmann::json& value, Color& out) {
    // Alpha starts at 1 and is overwritten only by a fourth element, so [1, 0.5, 0] reads as
    // opaque.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!ReadFloats(value, v, 3, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine::render_files
