#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneEventBase;
struct LayerMask;
struct AnimationCurve;
class FieldVisitor;

/// A plain serialisable record (attack settings, wheel entries...): lists its fields like a component.
template <class T>
concept FieldRecord = requires(T& record, FieldVisitor& visitor) {
    record.VisitFields(visitor);
};

template <class T>
concept StoredEnum = std::is_enum_v<T> && requires(T value) {
    { EnumValues(value) } -> std::convertible_to<std::span<const int>>;
};

/// What a visitor needs to fill or read a Ref field without knowing its static type.
struct RefBinding {
    RefBase& ref;
    /// The Ref's target type.
    std::type_index type;
    /// Returns the object as the target type, or null when it is not one.
    Object* (*cast)(Object*);
};

/// Type-erased access to a list field's elements.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    /// Visits element i as a field named "" (the visitor knows it is inside a list).
    virtual void VisitElement(FieldVisitor& visitor, std::size_t i) = 0;
};

/// Walks a component's serialised settings, one call per field, in declaration order.
/// The scene loader, template instantiation and the debug dump implement it; a component's
/// VisitFields lists its fields once:
///     void Grabber::VisitFields(FieldVisitor& v) { Behaviour::VisitFields(v); v.Field("HandSide", HandSide);
///     ... }
/// A field's name is its C++ name, spelled as the scene files spell it.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    /// Written in files as Euler degrees [x, y, z] or a quaternion [x, y, z, w].
    virtual void Field(std::string_view name, Quaternion& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    /// Layer bits, or a list of layer names in files.
    virtual void Field(std::string_view name, LayerMask& value) = 0;
    virtual void Field(std::string_view name, AnimationCurve& value) = 0;
    virtual void Field(std::string_view name, SceneEventBase& value) = 0;

    /// An enum stored by number; numbers outside `valid` are logged and leave the value as it was.
    virtual void EnumField(std::string_view name, int& value, std::span<const int> valid) = 0;
    /// The same with the enumerators' names, one for each of `valid` ("" for a number without one),
    /// for visitors that read or show values by name. The others need not override it.
    virtual void EnumField(std::string_view name, int& value, std::span<const int> valid,
                           std::span<const std::string_view> names) {
        (void)names;
        EnumField(name, value, valid);
    }
    /// A reference to a scene object or component (by path), a template or an asset (by name).
    virtual void RefField(std::string_view name, RefBinding binding) = 0;
    virtual void ListField(std::string_view name, ListAccess& list) = 0;
    /// A nested record: the visitor calls `visitRecord` with itself positioned inside it.
    virtual void RecordField(std::string_view name, void* record,
                             void (*visitRecord)(void*, FieldVisitor&)) = 0;

    template <StoredEnum E>
    void Field(std::string_view name, E& value) {
        int number = static_cast<int>(value);
        if constexpr (requires { EnumNames(value); }) {
            EnumField(name, number, EnumValues(value), EnumNames(value));
        } else {
            EnumField(name, number, EnumValues(value));
        }
        value = static_cast<E>(number);
    }

    template <class T>
    void Field(std::string_view name, Ref<T>& ref) {
        RefField(name, RefBinding{ref, std::type_index(typeid(T)), [](Object* object) -> Object* {
                                      return dynamic_cast<T*>(object) != nullptr ? object : nullptr;
                                  }});
    }

    template <FieldRecord T>
    void Field(std::string_view name, T& record) {
        RecordField(name, &record, [](void* r, FieldVisitor& v) { static_cast<T*>(r)->VisitFields(v); });
    }

    template <class T>
    void Field(std::string_view name, std::vector<T>& list) {
        VectorAccess<T> access(list);
        ListField(name, access);
    }

private:
    template <class T>
    class VectorAccess final : public ListAccess {
    public:
        explicit VectorAccess(std::vector<T>& list) : list_(list) {}
        std::size_t Size() const override { return list_.size(); }
        void Resize(std::size_t size) override { list_.resize(size); }
        void VisitElement(FieldVisitor& visitor, std::size_t i) override { visitor.Field("", list_[i]); }

    private:
        std::vector<T>& list_;
    };
};

}  // namespace engine
