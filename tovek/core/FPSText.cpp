#include "tovek/core/FPSText.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Tovek {

void FPSText::Start() {
    text = GetComponent<engine::Text>();
}

void FPSText::Update() {
    smoothedDelta += (engine::Time::unscaledDeltaTime() - smoothedDelta) * 0.1f;
    WriteText();
}

void FPSText::OnGUI() {
    WriteText();
}

void FPSText::WriteText() {
    engine::Text* label = text.Get();
    // Nothing to show before a frame with time in it.
    if (label == nullptr || !(smoothedDelta > 0.0f)) {
        return;
    }
    // Nearest, not ceiling: the smoothed value settles a hair under the frame time (72 fps would read 73).
    label->text = std::to_string(static_cast<long>(std::lround(1.0f / smoothedDelta))) + " FPS";
}

}  // namespace Tovek
