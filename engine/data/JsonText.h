#pragma once

// Reading JSON documents written by people or by other programs: scene, template, settings and
// input-script files. Hostile text gets a located message, never a crash or a hang.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::data {

/// Lists and objects nested deeper than this are refused: every walk of a document is then
/// bounded, and no scene needs more than a small part of it.
constexpr int cMaxJsonDepth = 256;

/// Parses `text`. On failure returns false and fills `error` with the line and column (from 1) and
/// what is wrong there: a syntax error, nesting deeper than cMaxJsonDepth, a key that appears twice
/// in one object, or a number too large for a double.
bool ParseText(std::string_view text, nlohmann::json& out, std::string& error);

/// Mistakes reported in data files (scenes, templates, settings) since the program started: one
/// for each such log line, so a caller can tell whether a load of its own found any.
uint64_t DataErrorsReported();

/// Reads and parses a file; a file that cannot be read says why ("Permission denied").
bool ParseFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

}  // namespace engine::data
