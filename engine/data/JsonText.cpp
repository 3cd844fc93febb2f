#include "engine/data/JsonText.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include "engine/data/AtomicFile.h"

namespace engine::data {

namespace {

// Line and column (from 1) of a byte offset.
std::string Place(std::string_view text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset just past the string literal that starts at `at` (its opening quote).
size_t SkipString(std::string_view text, size_t at) {
    size_t i = at + 1;
    while (i < text.size() && text[i] != '"') {
        i += text[i] == '\\' ? 2 : 1;
    }
    return std::min(i + 1, text.size());
}

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The tokens of a document that the located errors need, in text order. A scan, not a parse:
// it runs before the parser (depth) or after it has accepted the text up to the place sought.
struct Scan {
    enum class Stop { None, TooDeep, Key, HugeNumber };

    // Finds where the text first nests deeper than `maxDepth`, the `keyIndex`-th key (from 0),
    // or the first number a double cannot hold, whichever `stop` asks for.
    static size_t Find(std::string_view text, Stop stop, int maxDepth = 0, size_t keyIndex = 0) {
        int depth = 0;
        size_t keys = 0;
        for (size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c == '"') {
                const size_t end = SkipString(text, i);
                size_t next = end;
                while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\n' ||
                                              text[next] == '\r')) {
                    ++next;
                }
                if (stop == Stop::Key && next < text.size() && text[next] == ':' && keys++ == keyIndex) {
                    return i;
                }
                i = end;
                continue;
            }
            if (c == '[' || c == '{') {
                if (stop == Stop::TooDeep && ++depth > maxDepth) {
                    return i;
                }
            } else if (c == ']' || c == '}') {
                --depth;
            } else if (stop == Stop::HugeNumber && (c == '-' || (c >= '0' && c <= '9'))) {
                size_t end = i;
                while (end < text.size() && IsNumberChar(text[end])) {
                    ++end;
                }
                if (std::isinf(std::strtod(std::string(text.substr(i, end - i)).c_str(), nullptr))) {
                    return i;
                }
                i = end;
                continue;
            }
            ++i;
        }
        return std::string_view::npos;
    }
};

// Builds the document as the library's own reader does, and refuses a key that an object already
// has: keeping only one of them would drop what the other holds without a word. (The library's
// callback reader would do the same job, but it walks the whole parent at the end of every object,
// which makes a long list of objects cost its length squared.)
class CheckedReader {
public:
    using Json = nlohmann::json;
    explicit CheckedReader(Json& out) : dom_(out, true) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const std::string& text) {
        return dom_.number_float(value, text);
    }
    bool string(std::string& value) { return dom_.string(value); }
    bool binary(Json::binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t size) {
        keys_.emplace_back();
        return dom_.start_object(size);
    }
    bool key(std::string& key) {
        if (!keys_.back().insert(key).second) {
            duplicate_ = key;
            return false;
        }
        ++keyIndex_;
        return dom_.key(key);
    }
    bool end_object() {
        keys_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return dom_.start_array(size); }
    bool end_array() { return dom_.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return dom_.parse_error(position, token, error);  // throws the error
    }

    // Set when a key was given twice: the key and how many keys came before it.
    std::optional<std::string> duplicate_;
    size_t keyIndex_ = 0;

private:
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<std::set<std::string>> keys_;
};

}  // namespace

bool ParseText(std::string_view text, nlohmann::json& out, std::string& error) {
    // Refused before parsing: everything that walks or copies a document recurses.
    if (size_t at = Scan::Find(text, Scan::Stop::TooDeep, cMaxJsonDepth); at != std::string_view::npos) {
        error = Place(text, at) + ": lists and objects nested deeper than " + std::to_string(cMaxJsonDepth) +
                " levels";
        return false;
    }
    try {
        CheckedReader reader(out);
        if (nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) {
            return true;
        }
        if (reader.duplicate_) {
            error = Place(text, Scan::Find(text, Scan::Stop::Key, 0, reader.keyIndex_)) + ": the key \"" +
                    *reader.duplicate_ + "\" appears twice in one object";
        } else {
            error = "the text could not be read";
        }
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() repeats the position in bytes; the line and column are what authors need.
        std::string what = e.what();
        if (size_t at = what.find("syntax error"); at != std::string::npos) {
            what = what.substr(at);
        }
        error = Place(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what;
    } catch (const nlohmann::json::out_of_range&) {
        const size_t at = Scan::Find(text, Scan::Stop::HugeNumber);
        error = Place(text, at == std::string_view::npos ? 0 : at) + ": a number too large to hold";
    } catch (const std::exception& e) {
        error = e.what();
    }
    return false;
}

bool ParseFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::string text;
    bool missing = false;
    if (!ReadFileText(file, text, error, missing)) {
        error = "the file cannot be read (" + error + ")";
        return false;
    }
    return ParseText(text, out, error);
}

}  // namespace engine::data
