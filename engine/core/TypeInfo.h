#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Routine;

/// The per-frame and per-pass call points a type overrides; the world only calls those.
enum class CallPoint : uint32_t {
    None = 0,
    Start = 1u << 0,
    Update = 1u << 1,
    LateUpdate = 1u << 2,
    FixedUpdate = 1u << 3,
    OnGUI = 1u << 4,
    OnAnimatorIK = 1u << 5,
    OnApplicationQuit = 1u << 6,
    // Any of the collision callbacks, any of the trigger callbacks: physics records contacts only
    // for objects with such a component.
    OnCollision = 1u << 7,
    OnTrigger = 1u << 8,
};

constexpr uint32_t operator|(uint32_t mask, CallPoint point) {
    return mask | static_cast<uint32_t>(point);
}
constexpr bool Has(uint32_t mask, CallPoint point) {
    return (mask & static_cast<uint32_t>(point)) != 0;
}

/// The argument kinds a method callable by name may take (scene events, Invoke, SendMessage-style calls).
enum class ArgKind { None, Float, Int, Bool, String, Vector2, Vector3, Object };

using MethodArg = std::variant<std::monostate, float, int, bool, std::string, Vector2, Vector3, Object*>;

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// For ArgKind::Object: the accepted argument type.
    std::type_index objectType = std::type_index(typeid(void));
    std::function<void(Component&, const MethodArg&)> call;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component&)> start;
};

/// What the host knows about a component type: its name, how to make one, the call points it
/// overrides, its execution-order priority and its methods callable by name.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    uint32_t callPoints = 0;
    /// Lower runs first within every pass; creation order breaks ties.
    int executionOrder = 0;
    /// At most one per object (bodies, character controllers).
    bool disallowMultiple = false;
    /// Adds the components this type needs before it is added.
    void (*addRequired)(GameObject&) = nullptr;
    std::vector<MethodInfo> methods;
    std::vector<RoutineInfo> routines;

    /// Searches this type and its registered bases; kind None matches any argument kind.
    const MethodInfo* FindMethod(std::string_view method, ArgKind kind) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    const RoutineInfo* FindRoutine(std::string_view routine) const;
    bool IsA(const TypeInfo& other) const;
};

}  // namespace engine
