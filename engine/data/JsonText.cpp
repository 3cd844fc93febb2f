#include "engine/data/JsonText.h"

#include <cmath>
#include <cstdlib>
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

struct DuplicateKey {
    size_t index;
    std::string key;
};

}  // namespace

bool ParseText(std::string_view text, nlohmann::json& out, std::string& error) {
    // Refused before parsing: everything that walks or copies a document recurses.
    if (size_t at = Scan::Find(text, Scan::Stop::TooDeep, cMaxJsonDepth); at != std::string_view::npos) {
        error = Place(text, at) + ": lists and objects nested deeper than " + std::to_string(cMaxJsonDepth) +
                " levels";
        return false;
    }
    // Objects being read, each with its keys so far; a second use of a key is refused, since
    // keeping only one of them would drop what the other holds without a word.
    std::vector<std::set<std::string>> open;
    size_t keyIndex = 0;
    auto check = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) {
            open.emplace_back();
        } else if (event == Event::object_end && !open.empty()) {
            open.pop_back();
        } else if (event == Event::key && !open.empty()) {
            if (!open.back().insert(parsed.get<std::string>()).second) {
                throw DuplicateKey{keyIndex, parsed.get<std::string>()};
            }
            ++keyIndex;
        }
        return true;
    };
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), check);
        return true;
    } catch (const DuplicateKey& duplicate) {
        error = Place(text, Scan::Find(text, Scan::Stop::Key, 0, duplicate.index)) + ": the key \"" +
                duplicate.key + "\" appears twice in one object";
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
