#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One listener stored in scene data: a method on a target object or component, called with a
/// fixed argument or with the event's own argument ("dynamic").
struct PersistentListener {
    /// A component, or a game object (which answers "SetActive" with a bool).
    RefBase target;
    std::string method;
    /// Pass the event's argument instead of the fixed one.
    bool dynamic = false;
    /// The fixed argument's kind; None calls a method without argument.
    ArgKind argKind = ArgKind::None;
    /// The fixed argument for every kind but Object.
    MethodArg argument;
    /// The fixed argument for ArgKind::Object.
    RefBase objectArgument;
};

/// The untyped part of a scene event: the persistent listeners the loader fills and copies.
class SceneEventBase {
public:
    using Token = uint64_t;

    virtual ~SceneEventBase() = default;

    /// True when scene data defined the event or a run-time listener was added.
    bool IsSet() const { return definedInData_ || !persistent_.empty() || HasRuntimeListeners(); }

    const std::vector<PersistentListener>& persistentListeners() const { return persistent_; }
    /// For the loader: replaces the stored listeners (defined even when the list is empty).
    void SetPersistentListeners(std::vector<PersistentListener> listeners);
    int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }

    /// The argument kind a dynamic listener receives; None for argument-free events and for events
    /// with two arguments, which take fixed arguments only.
    virtual ArgKind DynamicArgKind() const = 0;
    /// Whether dynamic listeners are allowed at all.
    virtual bool AcceptsDynamic() const = 0;

    /// Whether `listener` names a method its target answers with its argument kind.
    bool Resolves(const PersistentListener& listener) const;

protected:
    void InvokePersistent(const MethodArg& dynamicArgument) const;
    virtual bool HasRuntimeListeners() const = 0;

private:
    std::vector<PersistentListener> persistent_;
    bool definedInData_ = false;
};

namespace detail {

template <class T>
constexpr ArgKind SceneArgKind() {
    using A = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<A, float>) {
        return ArgKind::Float;
    } else if constexpr (std::is_same_v<A, int>) {
        return ArgKind::Int;
    } else if constexpr (std::is_same_v<A, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_same_v<A, std::string>) {
        return ArgKind::String;
    } else if constexpr (std::is_same_v<A, Vector2>) {
        return ArgKind::Vector2;
    } else if constexpr (std::is_same_v<A, Vector3>) {
        return ArgKind::Vector3;
    } else if constexpr (std::is_pointer_v<A>) {
        return ArgKind::Object;
    } else {
        return ArgKind::None;
    }
}

template <class T>
MethodArg ToMethodArg(const T& value) {
    using A = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<A>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<A>>;
        if constexpr (std::is_base_of_v<Object, Target>) {
            return MethodArg(static_cast<Object*>(const_cast<Target*>(value)));
        } else {
            return MethodArg(dynamic_cast<Object*>(const_cast<Target*>(value)));
        }
    } else {
        return MethodArg(value);
    }
}

}  // namespace detail

/// A scene event with zero, one or two arguments. Invoke calls the persistent listeners in data
/// order, then the run-time ones in the order they were added; listeners whose target or owner has
/// been removed are skipped. Listeners added during an invoke wait for the next one.
template <class... Args>
class SceneEvent : public SceneEventBase {
    static_assert(sizeof...(Args) <= 2, "scene events take at most two arguments");

public:
    using Listener = std::function<void(Args...)>;

    /// Returns a token for RemoveListener.
    Token AddListener(Listener listener) { return Add(nullptr, std::move(listener)); }
    /// The owner's removal ends the listener.
    Token AddListener(Object* owner, Listener listener) { return Add(owner, std::move(listener)); }
    /// Unknown or spent tokens are ignored.
    void RemoveListener(Token token) {
        for (Entry& entry : runtime_) {
            if (entry.token == token) {
                entry.removed = true;
            }
        }
        if (invokeDepth_ == 0) {
            Compact();
        }
    }
    void RemoveAllListeners() {
        for (Entry& entry : runtime_) {
            entry.removed = true;
        }
        if (invokeDepth_ == 0) {
            Compact();
        }
    }

    void Invoke(Args... args) {
        if constexpr (sizeof...(Args) == 1) {
            InvokePersistent(detail::ToMethodArg(args...));
        } else {
            InvokePersistent(MethodArg());
        }
        const size_t count = runtime_.size();
        ++invokeDepth_;
        for (size_t i = 0; i < count; ++i) {
            if (runtime_[i].removed || (runtime_[i].hasOwner && !runtime_[i].owner.IsLive())) {
                continue;
            }
            // Copy: the listener may remove itself, and the list may grow under it.
            Listener listener = runtime_[i].listener;
            listener(args...);
        }
        --invokeDepth_;
        if (invokeDepth_ == 0) {
            Compact();
        }
    }

    ArgKind DynamicArgKind() const override {
        if constexpr (sizeof...(Args) == 1) {
            return detail::SceneArgKind<Args...>();
        } else {
            return ArgKind::None;
        }
    }
    bool AcceptsDynamic() const override { return sizeof...(Args) == 1; }

protected:
    bool HasRuntimeListeners() const override {
        for (const Entry& entry : runtime_) {
            if (!entry.removed) {
                return true;
            }
        }
        return false;
    }

private:
    struct Entry {
        Token token = 0;
        RefBase owner;
        bool hasOwner = false;
        bool removed = false;
        Listener listener;
    };

    Token Add(Object* owner, Listener listener) {
        Entry& entry = runtime_.emplace_back();
        entry.token = nextToken_++;
        entry.owner.Set(owner);
        entry.hasOwner = owner != nullptr;
        entry.listener = std::move(listener);
        return entry.token;
    }
    void Compact() {
        std::erase_if(runtime_,
                      [](const Entry& e) { return e.removed || (e.hasOwner && !e.owner.IsLive()); });
    }

    std::vector<Entry> runtime_;
    Token nextToken_ = 1;
    int invokeDepth_ = 0;
};

}  // namespace engine
