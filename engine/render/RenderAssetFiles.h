#pragma once

// Shared by the render module's asset loaders; not for other modules.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::render_files {

/// Parses a JSON object; false after one log line naming the file.
bool ReadObject(const std::filesystem::path& file, std::string_view kind, nlohmann::json& out);
/// The file name without the extension: "Glass.material.json" -> "Glass".
std::string AssetName(const std::filesystem::path& file, std::string_view extension);

/// Arrays of numbers of the exact length; false otherwise.
bool ReadVector2(const nlohmann::json& value, Vector2& out);
bool ReadVector3(const nlohmann::json& value, Vector3& out);
bool ReadVector4(const nlohmann::json& value, Vector4& out);
/// [r, g, b] or [r, g, b, a].
bool ReadColor(const nlohmann::json& value, Color& out);

}  // namespace engine::render_files
