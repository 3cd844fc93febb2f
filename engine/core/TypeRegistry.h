/*
 * Builds one TypeInfo record per component type on first use and fills in what the type itself
 * tells: name, factory, call points and optional constants. Register then gives the record its
 * public name and base and returns a TypeBuilder, through which a module adds methods, routines
 * and an execution order. Added members are wrapped in functions that take a Component&, so
 * callers need no knowledge of the concrete type. The records are function statics, so the
 * registry and the base links can hold plain pointers to them.
 */
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace detail {

// Works on types alone, without an object. Taking &T::Start compiles only if the name is
// accessible from here and not overloaded in T. An override in a class between Behaviour and T
// counts too, since the pointer then names that class.
template <class T>
uint32_t DetectCallPoints() {
    uint32_t points = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        // A member pointer names the class that declares the function, so an inherited no-op
        // still has Behaviour's type: that is how idle types are told apart at compile time.
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>) {
            points = points | CallPoint::Start;
        }
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) {
            points = points | CallPoint::Update;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) {
            points = points | CallPoint::LateUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) {
            points = points | CallPoint::FixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) {
            points = points | CallPoint::OnGUI;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Behaviour::*)(int)>) {
            points = points | CallPoint::OnAnimatorIK;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Behaviour::*)()>) {
            points = points | CallPoint::OnApplicationQuit;
        }
        using CollisionCall = void (Behaviour::*)(const Collision&);
        // One of the three is enough to set the bit; the trigger test below works the same way.
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionCall> ||
                      !std::is_same_v<decltype(&T::OnCollisionStay), CollisionCall> ||
                      !std::is_same_v<decltype(&T::OnCollisionExit), CollisionCall>) {
            points = points | CallPoint::OnCollision;
        }
        using TriggerCall = void (Behaviour::*)(Collider&);
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCall> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay), TriggerCall> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit), TriggerCall>) {
            points = points | CallPoint::OnTrigger;
        }
    }
    return points;
}

std::string Demangle(const char* name);

}  // namespace detail

/// The type record of T, made on first use. AddComponent and the registry both go through it.
template <class T>
TypeInfo& TypeInfoOf() {
    // Made once, on the first call, and never moved: its address serves as the type's identity in
    // IsA and in the duplicate check of AttachComponent.
    static TypeInfo info = [] {
        TypeInfo made;
        made.name = detail::Demangle(typeid(T).name());
        made.callPoints = detail::DetectCallPoints<T>();
        // Abstract types and those without a default constructor leave create empty, so it has to
        // be tested before it is called.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            made.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        // The constants and AddRequiredComponents are optional: a type that neither declares nor
        // inherits them keeps the defaults of TypeInfo.
        if constexpr (requires { T::cDisallowMultiple; }) {
            made.disallowMultiple = T::cDisallowMultiple;
        }
        if constexpr (requires { T::cExecutionOrder; }) {
            made.executionOrder = T::cExecutionOrder;
        }
        if constexpr (requires(GameObject & object) { T::AddRequiredComponents(object); }) {
            made.addRequired = [](GameObject& object) { T::AddRequiredComponents(object); };
        }
        return made;
    }();
    return info;
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The world keeps its passes sorted by this number as behaviours join, so set it before any
    // are created. Registering the type again does not reset it.
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

    /// Registers a method callable by name. Takes no argument, or one float, int, bool, string,
    /// Vector2, Vector3 or object pointer; a return value is ignored.
    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*method)()) {
        // C is the class that declares the method and may be a base of T unrelated to Component,
        // so the cast goes down to T first and then up to C. The component handed in must really
        // be a T.
        Add(std::move(name), ArgKind::None,
            [method](Component& c, const MethodArg&) { (static_cast<C&>(static_cast<T&>(c)).*method)(); });
        return *this;
    }
    template <class R, class C, class A>
    TypeBuilder& Method(std::string name, R (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        if constexpr (std::is_pointer_v<Arg>) {
            using Target = std::remove_pointer_t<Arg>;
            MethodInfo& added =
                Add(std::move(name), ArgKind::Object, [method](Component& c, const MethodArg& arg) {
                    // An argument of another kind, or an object of another type, reaches the
                    // method as null, so such methods have to accept null.
                    Object* object = std::holds_alternative<Object*>(arg) ? std::get<Object*>(arg) : nullptr;
                    (static_cast<C&>(static_cast<T&>(c)).*method)(dynamic_cast<Target*>(object));
                });
            // Written at once, because the next Add may move the vector's elements and leave the
            // reference dangling.
            added.objectType = std::type_index(typeid(Target));
        } else {
            // Arg has const and reference stripped, so a const std::string& parameter registers as
            // String.
            constexpr ArgKind kind = KindOf<Arg>();
            Add(std::move(name), kind, [method](Component& c, const MethodArg& arg) {
                // Unlike the pointer case, a mismatched argument means the method is not called at
                // all. Nothing is converted: an int does not reach a float method.
                if (const Arg* value = std::get_if<Arg>(&arg)) {
                    (static_cast<C&>(static_cast<T&>(c)).*method)(*value);
                }
            });
        }
        return *this;
    }

    /// Registers a routine that StartCoroutine("Name") can start.
    template <class C>
    TypeBuilder& Coroutine(std::string name, Routine (C::*routine)()) {
        info_.routines.push_back({std::move(name), [routine](Component& c) {
                                      return (static_cast<C&>(static_cast<T&>(c)).*routine)();
                                  }});
        return *this;
    }

private:
    template <class Arg>
    static constexpr ArgKind KindOf() {
        if constexpr (std::is_same_v<Arg, float>) {
            return ArgKind::Float;
        } else if constexpr (std::is_same_v<Arg, int>) {
            return ArgKind::Int;
        } else if constexpr (std::is_same_v<Arg, bool>) {
            return ArgKind::Bool;
        } else if constexpr (std::is_same_v<Arg, std::string>) {
            return ArgKind::String;
        } else if constexpr (std::is_same_v<Arg, Vector2>) {
            return ArgKind::Vector2;
        } else if constexpr (std::is_same_v<Arg, Vector3>) {
            return ArgKind::Vector3;
        } else {
            // The condition depends on Arg, so it fails only for a type that reaches this branch,
            // not for the template as such.
            static_assert(sizeof(Arg) == 0, "unsupported argument type for a method callable by name");
        }
    }

    MethodInfo& Add(std::string name, ArgKind kind, std::function<void(Component&, const MethodArg&)> call) {
        MethodInfo& method = info_.methods.emplace_back();
        method.name = std::move(name);
        method.arg = kind;
        method.call = std::move(call);
        return method;
    }

    TypeInfo& info_;
};

/// Component types by name, for the scene loader, templates and methods called by name.
/// Each module registers its types through one explicit function called from one place.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    /// Base is the registered parent type whose methods this type also answers.
    template <class T, class Base = void>
    TypeBuilder<T> Register(std::string name) {
        TypeInfo& info = TypeInfoOf<T>();
        info.name = std::move(name);
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            // Makes the base record if it does not exist yet, so base and derived types can
            // register in either order.
            info.base = &TypeInfoOf<Base>();
        }
        // Registering twice (several test fixtures) replaces the methods rather than doubling them.
        info.methods.clear();
        info.routines.clear();
        Add(info);
        return TypeBuilder<T>(info);
    }

    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;

private:
    void Add(TypeInfo& info);

    // std::less<> allows lookup by string_view without building a string. The records are not
    // owned here.
    std::map<std::string, TypeInfo*, std::less<>> byName_;
};

}  // namespace engine
