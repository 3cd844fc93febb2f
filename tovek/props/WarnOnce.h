#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace Tovek {

/// Logs a warning the first time a component meets a problem (a missing part, a value that is not
/// a number) and stays quiet after that: the caller keeps `reported`, one per kind of problem.
void WarnOnce(bool& reported, std::string_view message, const engine::Object* context);

}  // namespace Tovek
