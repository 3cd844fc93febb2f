#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tovek {

/// Shows the smoothed frame rate on its object's text, as "72 FPS".
class FPSText : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void WriteText();

    // Run-time state
    engine::Ref<engine::Text> text;
    /// Seconds; each frame moves a tenth of the way to the real frame time.
    float smoothedDelta = 0.0f;
};

}  // namespace Tovek
