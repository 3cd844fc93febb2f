#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/SceneEvent.h"
#include "engine/physics/Physics.h"

namespace Tovek {

/// A scene event carrying one ray hit. Listeners in scene data take fixed arguments only (a hit
/// record is no scene value); listeners added in code receive the hit.
class RaycastHitEvent final : public engine::SceneEventBase {
public:
    using Listener = std::function<void(const engine::RaycastHit&)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    void Invoke(const engine::RaycastHit& hit) {
        InvokePersistent(engine::MethodArg());
        // By index, on a copy of each: a listener may add another, which waits for the next hit.
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            Listener listener = listeners_[i];
            listener(hit);
        }
    }

    engine::ArgKind DynamicArgKind() const override { return engine::ArgKind::None; }
    bool AcceptsDynamic() const override { return false; }

protected:
    bool HasRuntimeListeners() const override { return !listeners_.empty(); }

private:
    std::vector<Listener> listeners_;
};

}  // namespace Tovek
