/*
 * Hands the canvas to the UI system once at start, which covers canvases that were missing or
 * inactive when the system made its own scan.
 */
#include "tovek/ui/VRCanvas.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "tovek/ui/VRUISystem.h"

namespace Tovek {

void VRCanvas::Start() {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (canvas == nullptr) {
        engine::Debug::LogWarning("VRCanvas has no Canvas on its object; nothing to register.", this);
        return;
    }
    if (VRUISystem* system = VRUISystem::Instance()) {
        system->AddCanvas(canvas);
    }
}

}  // namespace Tovek
