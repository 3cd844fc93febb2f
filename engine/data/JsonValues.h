#pragma once

// Private to engine/data: JSON value conversions shared by the field reader, the scene builder
// and the settings files. Each returns an error text ("" when the value was taken).

#include <filesystem>
#include <string>

#include "engine/data/JsonText.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::data {

using Json = nlohmann::json;

std::string ReadFloat(const Json& value, float& out);
std::string ReadInt(const Json& value, int& out);
std::string ReadBool(const Json& value, bool& out);
std::string ReadString(const Json& value, std::string& out);
std::string ReadVector2(const Json& value, Vector2& out);
std::string ReadVector3(const Json& value, Vector3& out);
/// Three numbers are Euler degrees, four a quaternion (normalised; a zero one is refused).
std::string ReadRotation(const Json& value, Quaternion& out);
/// Three or four numbers.
std::string ReadColor(const Json& value, Color& out);

Json WriteVector2(const Vector2& v);
Json WriteVector3(const Vector3& v);
Json WriteQuaternion(const Quaternion& q);
Json WriteColor(const Color& c);

/// A short name for the value's JSON type, for log lines ("a string", "an array"...).
std::string Describe(const Json& value);

/// A path as log lines show it: relative to the project root when it lies inside it.
std::string DisplayPath(const std::filesystem::path& file);

/// One data error: "<file>: <where>: <message>".
void ReportDataError(const std::string& file, const std::string& where, const std::string& message);

}  // namespace engine::data
