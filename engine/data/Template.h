#pragma once

// Private to engine/data: a template file as read (one object hierarchy in the scene-file object
// format). Scenes build instances from it; Instantiate copies its materialised root.

#include <filesystem>
#include <memory>

#include "engine/core/Object.h"
#include "engine/data/JsonValues.h"

namespace engine {

class Template final : public Object {
public:
    Template(data::Json root, std::filesystem::path file) : root_(std::move(root)), file_(std::move(file)) {}

    const data::Json& root() const { return root_; }
    const std::filesystem::path& file() const { return file_; }

    /// The loader registered for ".template.json"; null (after a log line) when the file is unusable.
    static std::unique_ptr<Object> LoadFile(const std::filesystem::path& file);

private:
    data::Json root_;
    std::filesystem::path file_;
};

}  // namespace engine
