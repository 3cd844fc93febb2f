#pragma once

#include "engine/core/StaticEvent.h"

namespace engine {

/// Application-wide state of the current world: playing, focus, the editor flag, and the
/// notification just before rendering.
struct Application {
    /// Raised once per frame after LateUpdate and OnGUI, once the XR layer has given its last pose
    /// update (XRSystem, which every world that reads devices, input or Application has).
    static StaticEvent onBeforeRender;

    /// True while a current world runs and is not quitting.
    static bool isPlaying();
    /// From the desktop input state, which sets it at each input poll; true when no world is current.
    static bool isFocused();
    static void SetIsFocused(bool focused);
    /// False unless a test or script sets it.
    static bool isEditor();
    static void SetIsEditor(bool editor);
};

}  // namespace engine
