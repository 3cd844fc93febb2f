#pragma once

// Private to engine/data: replacing a small file so that a reader never sees it half written, a
// crash or a failed write leaves the previous file whole, and two processes saving at once each
// publish a complete file (the last rename wins).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::data {

/// Reads a whole regular file. On failure returns false and says why in `error` ("Permission
/// denied", "is a folder, not a file"); `missing` is set when there is no file at all.
bool ReadFileText(const std::filesystem::path& file, std::string& text, std::string& error, bool& missing);

/// The file that `file` finally names once symbolic links are followed (the path itself when it is
/// not a link). A dangling link gives the path it points at.
std::filesystem::path FollowLinks(const std::filesystem::path& file);

/// Writes `text` to a uniquely named temporary file created exclusively beside `target`, flushes it
/// and renames it over `target`. An existing target's permissions are kept. Temporary files left
/// by earlier saves whose process is gone are removed first. On failure returns false with the
/// reason in `error`, and `target` is unchanged. `stopAfterBytes`, for tests, writes only that
/// many bytes and stops before the rename, as a crash would.
bool ReplaceFile(const std::filesystem::path& target, std::string_view text, std::string& error,
                 std::optional<std::size_t> stopAfterBytes = std::nullopt);

/// Renames `file` to the first free "<file><suffix><n>" for n from 1 to `last` without ever
/// replacing an existing one. Returns the new path, or empty with the reason in `error`.
std::filesystem::path MoveAsideNumbered(const std::filesystem::path& file, std::string_view suffix, int last,
                                        std::string& error);

}  // namespace engine::data
