#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Tovek {

class Grabber;

/// Lists the grabbers whose colliders are inside this object's trigger, in the order they entered,
/// and offers the first one with an empty hand (a magazine well asks it which hand may take a
/// magazine out).
class GrabberArea : public engine::Behaviour {
public:
    /// Output, refreshed every frame: the first empty grabber inside, or none.
    engine::Ref<Grabber> InArea;
    /// The grabbers inside, in entry order.
    std::vector<engine::Ref<Grabber>> grabbersInArea;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// The first grabber inside, in entry order, that holds nothing; none when there is none.
    Grabber* GetOpenGrabber();

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void PruneGrabbers();
};

}  // namespace Tovek
