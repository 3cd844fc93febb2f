/*
 * Turns floats, vectors and rotations into text and parses text back, using to_chars and
 * from_chars because they ignore the locale. Fixed and N0 share RoundedMagnitude, which rounds
 * unsigned decimal digits; each adds the minus sign afterwards, once it knows the result does not
 * read as zero. Vector and Rotation join Fixed results through Tuple. The parsers trim, drop one
 * plus sign and require from_chars to consume all the rest before they write to the output.
 */
#include "engine/math/TextFormat.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <system_error>

#include "engine/math/Math.h"

namespace engine {

namespace {

// Fixed clamps to this, which keeps the first dropped digit inside the 150 that RoundedMagnitude
// prints.
constexpr int kMaxDecimals = 99;

// Callers pass only non-finite values, so whatever is not NaN is an infinity and the comparison
// just picks its sign.
const char* NonFiniteText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0.0f ? "Infinity" : "-Infinity";
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Strips one leading '+', which from_chars does not take; "+-1" stays invalid.
bool StripPlus(std::string_view& text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        return !text.empty() && text.front() != '-';
    }
    return true;
}

// The magnitude's digits, rounded to `decimals` places with ties away from zero. The float's exact binary
// value has at most 149 fractional digits, so printing 150 of them involves no rounding at all.
std::string RoundedMagnitude(float value, int decimals) {
    // The largest float has 39 integer digits, so with the point and 150 decimals the text takes
    // at most 190 characters.
    char buffer[256];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                      std::chars_format::fixed, 150);
    std::string exact(buffer, result.ptr);
    const std::size_t point = exact.find('.');
    // The point is left out so that a carry can run straight from the decimals into the integer
    // digits.
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    // The first dropped digit decides alone. 0.125 at 2 decimals keeps 012 and drops a 5, so the
    // digits become 013 and print as 0.13.
    const bool roundUp = exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            // Reached with i at 0 only when the first digit was a 9 too, so the number grows: 99.5
            // at 0 decimals goes from 99 to 00 and then 100.
            if (i == 0) {
                digits.insert(digits.begin(), '1');
            }
        }
    }
    // Counted back from the end, since a carry may have added an integer digit.
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);
    if (decimals == 0) {
        return digits;
    }
    return digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

// Skips the point and the group commas as well, so it works on the text of both Fixed and N0.
bool AllZero(const std::string& digits) {
    return digits.find_first_not_of("0.,") == std::string::npos;
}

}  // namespace

std::string TextFormat::Fixed(float value, int decimals) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    decimals = Math::Clamp(decimals, 0, kMaxDecimals);
    std::string magnitude = RoundedMagnitude(value, decimals);
    // A result that reads as zero carries no sign.
    if (std::signbit(value) && !AllZero(magnitude)) {
        return "-" + magnitude;
    }
    return magnitude;
}

std::string TextFormat::N0(float value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    const std::string digits = RoundedMagnitude(value, 0);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before index 1 and one before index 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    // -0.4 rounds to 0 and so loses its sign.
    if (std::signbit(value) && !AllZero(grouped)) {
        return "-" + grouped;
    }
    return grouped;
}

std::string TextFormat::Float(float value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    if (value == 0.0f) {
        return "0";  // negative zero too: nothing that prints as zero carries a sign
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// Appending part by part: "(" + ... chains trip a false -Wrestrict in g++ 12 at -O3.
std::string Tuple(std::initializer_list<std::string> parts) {
    std::string text = "(";
    for (const std::string& part : parts) {
        // More than the opening bracket means that a part is already in place.
        if (text.size() > 1) {
            text += ", ";
        }
        text += part;
    }
    text += ')';
    return text;
}

}  // namespace

std::string TextFormat::Vector(const Vector3& v) {
    return Tuple({F2(v.x), F2(v.y), F2(v.z)});
}

std::string TextFormat::Vector(const Vector2& v) {
    return Tuple({F2(v.x), F2(v.y)});
}

std::string TextFormat::Rotation(const Quaternion& q) {
    return Tuple({Fixed(q.x, 5), Fixed(q.y, 5), Fixed(q.z, 5), Fixed(q.w, 5)});
}

bool TextFormat::TryParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    // StripPlus fails on a lone plus and on a plus before a minus; the empty check catches text
    // that was nothing but spaces.
    if (!StripPlus(text) || text.empty()) {
        return false;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    float value = 0.0f;
    auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a float: read it wide and let the cast give infinity or zero.
        double wide = 0.0;
        // 1e39 fits a double and becomes infinity, 1e-60 becomes zero, and 1e400 is beyond a
        // double too and fails.
        result = std::from_chars(first, last, wide);
        if (result.ec == std::errc::result_out_of_range) {
            return false;
        }
        value = static_cast<float>(wide);
    }
    // Leftover characters, such as the x in 1.5x, leave ptr short of last. This test comes before
    // out is written, so a failure leaves it alone.
    if (result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    out = value;
    return true;
}

// Has no wider second try as TryParseFloat does: a number outside int's range fails, and so does
// 1.0, because parsing stops at the point.
bool TextFormat::TryParseInt(std::string_view text, int& out) {
    text = Trim(text);
    if (!StripPlus(text) || text.empty()) {
        return false;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    int value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    out = value;
    return true;
}

std::string TextFormat::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The bytes of multi-byte UTF-8 characters lie outside this range and pass through
        // unchanged.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string TextFormat::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

}  // namespace engine
