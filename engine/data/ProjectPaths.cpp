/*
 * Works out the project root by searching once and remembering the answer, with an override that
 * wins while it is not empty.
 */
#include "engine/data/ProjectPaths.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path& Override() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path Search() {
    if (const char* env = std::getenv("TOVEK_ROOT"); env != nullptr && *env != '\0') {
        return std::filesystem::path(env);
    }
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    if (error) {
        return ".";
    }
    // From /work/game/build this tries that folder, then /work/game, /work and /. The root is its
    // own parent, so the loop must stop there.
    for (std::filesystem::path dir = current;; dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "resources", error) &&
            std::filesystem::is_directory(dir / "scenes", error)) {
            return dir;
        }
        if (dir == dir.root_path() || dir.empty()) {
            break;
        }
    }
    return current;
}

}  // namespace

std::filesystem::path ProjectPaths::Root() {
    if (!Override().empty()) {
        return Override();
    }
    // Later changes to TOVEK_ROOT or the current directory have no effect, and clearing the
    // override returns to this same answer.
    static const std::filesystem::path searched = Search();
    return searched;
}

void ProjectPaths::SetRoot(const std::filesystem::path& root) {
    Override() = root;
}

}  // namespace engine
