#pragma once

#include "tovek/game/ReadSettings.h"

namespace Tovek {

/// The same prefill as ReadSettings, under the name the second settings screen uses.
class UseSettings final : public ReadSettings {};

}  // namespace Tovek
