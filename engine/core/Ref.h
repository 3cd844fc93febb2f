#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// Untyped part of a checked handle; the scene loader and field visitors work on it.
class RefBase {
public:
    constexpr RefBase() = default;
    explicit RefBase(Object* object) { Set(object); }

    /// Set and live.
    bool IsLive() const { return object_ != nullptr && Object::IsLive(slot_, generation_); }
    /// Set at some point (possibly dead since).
    bool IsSet() const { return object_ != nullptr; }
    Object* GetObject() const { return IsLive() ? object_ : nullptr; }

    void Set(Object* object) {
        object_ = object;
        slot_ = object != nullptr ? object->slot() : 0;
        generation_ = object != nullptr ? object->generation() : 0;
        if (object != nullptr && object->IsRemoved()) {
            object_ = nullptr;
        }
    }
    void Reset() { Set(nullptr); }

protected:
    Object* object_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// A checked handle to an object or component: reads as null once its target is removed.
/// Store these, never raw pointers, wherever a reference outlives the current call.
template <class T>
class Ref : public RefBase {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(ToObject(object)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : RefBase(ToObject(static_cast<T*>(other.Get()))) {}

    T* Get() const {
        if (!IsLive()) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object_);
        } else {
            return dynamic_cast<T*>(object_);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsLive(); }

    /// Identity: two handles to the same object, or both null or dead.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !IsLive(); }

private:
    static Object* ToObject(T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return object;
        } else {
            return dynamic_cast<Object*>(object);
        }
    }
};

}  // namespace engine
