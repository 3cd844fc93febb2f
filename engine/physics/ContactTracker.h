#pragma once

// Private to engine/physics.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace engine::detail {

class PhysicsImpl;

/// The collider pairs that touch after each step, and the enter, stay and exit calls that follow:
/// every trigger call first, then every collision call.
class ContactTracker {
public:
    ContactTracker(const PhysicsImpl& impl, btCollisionDispatcher& dispatcher)
        : impl_(impl), dispatcher_(dispatcher) {}
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    /// A pair's manifold may have gone outside a step (shapes rebuilt, objects taken out or
    /// refiltered): the next gathering reads sleeping pairs afresh.
    void PairsCleaned() { pairsCleaned_ = true; }
    /// Whether the next gathering carries pairs of two sleeping objects over unread, so that it
    /// needs only the manifolds with an awake side.
    bool CarriesSleeping() const { return !pairsCleaned_; }
    /// Reads this step's touching pairs from the narrowphase's manifolds.
    void GatherPairs();
    /// Compares them with the last step's and calls the receivers.
    void DeliverEvents();
    /// Forgets the collider's pairs without exit reports.
    static void PurgePairs(Collider& collider);
    /// Forgets one pair (now ignored) without an exit report.
    void PurgePair(uint64_t key);
    void Clear() {
        current_.clear();
        previous_.clear();
    }

private:
    struct PointEntry {
        uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool sleeping = false;
        Vector3 point;
        Vector3 normal;  // toward a
        float separation = 0.0f;
        float impulse = 0.0f;
        // Gathering order, so the per-step sort keeps a pair's points in manifold order.
        uint32_t order = 0;
    };
    struct PairRecord {
        uint64_t key = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        // The colliders' pair epochs when the pair was seen; a purge moves a collider's on.
        uint32_t epochA = 0;
        uint32_t epochB = 0;
        bool trigger = false;
        bool sleeping = false;
        size_t pointsBegin = 0;
        size_t pointsCount = 0;
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool trigger;
        bool fromPrevious;
        size_t index;
    };

    void Deliver(Collider& self, Collider& other, EventKind kind, const PairRecord& record, bool selfIsA,
                 bool trigger);
    static bool Stale(const PairRecord& record);
    static bool Asleep(const PairRecord& record);
    Vector3 SolverPointVelocity(const Collider& collider, const Vector3& point) const;

    const PhysicsImpl& impl_;
    btCollisionDispatcher& dispatcher_;
    std::vector<PointEntry> points_;
    std::vector<PairRecord> current_;
    std::vector<PairRecord> previous_;
    // Sleeping pairs missing from this step's gathering, kept without events.
    std::vector<PairRecord> carried_;
    // Set where a pair's manifold may vanish outside a step; sleeping pairs are then read afresh.
    bool pairsCleaned_ = true;
    bool carrySleeping_ = false;
    std::vector<Event> events_;
    std::vector<uint64_t> purgeKeys_;
    bool delivering_ = false;
    Collision collision_;
};

}  // namespace engine::detail
