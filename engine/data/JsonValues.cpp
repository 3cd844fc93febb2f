/*
 * Converts between JSON values and the engine's basic types, and reports mistakes in data files.
 * The readers share one contract: an empty string means success, any other result is the message,
 * and the output is assigned only on success. The list-shaped types go through ReadFloats, which
 * checks the length and then has ReadFloat check each element, so a message can name the element
 * at fault. ReportDataError logs a message with its file and place and counts it.
 */
#include "engine/data/JsonValues.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/data/ProjectPaths.h"

namespace engine::data {

namespace {

// A string where a list belongs gives, for example, "expected a list of 3 numbers, found a
// string".
std::string Expected(const char* what, const Json& value) {
    return std::string("expected ") + what + ", found " + Describe(value);
}

// Fills `out` with exactly `count` finite floats.
std::string ReadFloats(const Json& value, float* out, size_t minCount, size_t maxCount, const char* what,
                       size_t& count) {
    // A list of the wrong length gets the same message as a value that is no list, so `what` has
    // to state the accepted lengths.
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        return Expected(what, value);
    }
    count = value.size();
    for (size_t i = 0; i < count; ++i) {
        // Elements before the bad one are already written to `out` by then, which is why callers
        // pass a local array. The index counts from 0: a bad y in [1, "a", 3] is reported as
        // element 1.
        if (std::string error = ReadFloat(value[i], out[i]); !error.empty()) {
            return "element " + std::to_string(i) + ": " + error;
        }
    }
    return {};
}

}  // namespace

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unusable value";
    }
}

std::string ReadFloat(const Json& value, float& out) {
    if (!value.is_number()) {
        return Expected("a number", value);
    }
    const double number = value.get<double>();
    // Checked as a double, before narrowing: 1e39 is finite here but has no finite float, so it is
    // refused.
    if (!std::isfinite(number) ||
        std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return "the number is out of range";
    }
    out = static_cast<float>(number);
    return {};
}

std::string ReadInt(const Json& value, int& out) {
    if (value.is_number_integer()) {
        // Non-negative integers from parsed text are held as unsigned, and one above the int64_t
        // range would change value if read as signed. So 3000000000 is refused here, while
        // -3000000000 is refused by the signed check below. A number written as 3.0 is held as
        // floating point and reaches neither.
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
                return "the number is out of range";
            }
            out = static_cast<int>(number);
            return {};
        }
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return "the number is out of range";
        }
        out = static_cast<int>(number);
        return {};
    }
    return Expected("a whole number", value);
}

std::string ReadBool(const Json& value, bool& out) {
    if (!value.is_boolean()) {
        return Expected("true or false", value);
    }
    out = value.get<bool>();
    return {};
}

std::string ReadString(const Json& value, std::string& out) {
    if (!value.is_string()) {
        return Expected("a string", value);
    }
    out = value.get<std::string>();
    return {};
}

std::string ReadVector2(const Json& value, Vector2& out) {
    float v[2] = {};
    size_t count = 0;
    if (std::string error = ReadFloats(value, v, 2, 2, "a list of 2 numbers", count); !error.empty()) {
        return error;
    }
    out = {v[0], v[1]};
    return {};
}

std::string ReadVector3(const Json& value, Vector3& out) {
    float v[3] = {};
    size_t count = 0;
    if (std::string error = ReadFloats(value, v, 3, 3, "a list of 3 numbers", count); !error.empty()) {
        return error;
    }
    out = {v[0], v[1], v[2]};
    return {};
}

std::string ReadRotation(const Json& value, Quaternion& out) {
    float v[4] = {};
    size_t count = 0;
    if (std::string error =
            ReadFloats(value, v, 3, 4, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", count);
        !error.empty()) {
        return error;
    }
    // The length of the list picks the meaning: three numbers are Euler degrees, four are
    // quaternion components.
    if (count == 3) {
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return {};
    }
    // Summed in double, since the square of a large float can overflow a float.
    const double norm = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                                  static_cast<double>(v[2]) * v[2] + static_cast<double>(v[3]) * v[3]);
    // Written as a negated comparison so that NaN would fail too. Lengths up to 1e-6 count as 0,
    // because dividing by them would give no dependable direction.
    if (!(norm > 1e-6) || !std::isfinite(norm)) {
        return "a quaternion of length 0 is not a rotation";
    }
    // Scales to length 1, so a file need not be exact: [0, 0, 3, 4] has length 5 and becomes [0,
    // 0, 0.6, 0.8].
    out = Quaternion(static_cast<float>(v[0] / norm), static_cast<float>(v[1] / norm),
                     static_cast<float>(v[2] / norm), static_cast<float>(v[3] / norm));
    return {};
}

std::string ReadColor(const Json& value, Color& out) {
    // ReadFloats writes only the elements present, so a three-number colour keeps this alpha of 1.
    // Channels are not clamped to 0..1.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    size_t count = 0;
    if (std::string error = ReadFloats(value, v, 3, 4, "a colour [r, g, b] or [r, g, b, a]", count);
        !error.empty()) {
        return error;
    }
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

Json WriteVector2(const Vector2& v) {
    return Json::array({v.x, v.y});
}
Json WriteVector3(const Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}
Json WriteQuaternion(const Quaternion& q) {
    return Json::array({q.x, q.y, q.z, q.w});
}
Json WriteColor(const Color& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

std::string DisplayPath(const std::filesystem::path& file) {
    std::error_code code;
    std::filesystem::path relative = std::filesystem::relative(file, ProjectPaths::Root(), code);
    // A first component of ".." means the file lies outside the project root, and its path is then
    // shown as given. Inside the root, the file scenes/a.json is shown as just that, with forward
    // slashes on every platform.
    if (!code && !relative.empty() && *relative.begin() != "..") {
        return relative.generic_string();
    }
    return file.generic_string();
}

namespace {
// Only ever goes up, so callers compare the value from before a load with the one after it.
uint64_t g_dataErrors = 0;
}  // namespace

uint64_t DataErrorsReported() {
    return g_dataErrors;
}

// An empty `where` stands for the document's root and is logged as "/".
void ReportDataError(const std::string& file, const std::string& where, const std::string& message) {
    ++g_dataErrors;
    Debug::LogError(file + ": " + (where.empty() ? std::string("/") : where) + ": " + message);
}

}  // namespace engine::data
