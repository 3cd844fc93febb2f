#pragma once

// Private to engine/data: fills a component's fields from JSON, collecting references for later
// resolution (every object of a file exists before any reference is looked up).

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/JsonValues.h"

namespace engine::data {

struct PendingRef {
    RefBase* ref = nullptr;
    std::type_index type = std::type_index(typeid(void));
    Object* (*cast)(Object*) = nullptr;
    Json value;
    std::string where;
    std::string file;
    const void* scope = nullptr;
};

struct PendingListener {
    PersistentListener listener;
    Json target;
    Json objectArgument;
    std::string where;
};

struct PendingEvent {
    SceneEventBase* event = nullptr;
    std::vector<PendingListener> listeners;
    std::string file;
    const void* scope = nullptr;
};

/// What one load collects: the file for log lines and the references still to resolve.
struct ReadContext {
    std::string file;
    /// Handed to pending references; the resolver gets it back (the scope of paths).
    const void* scope = nullptr;
    std::vector<PendingRef> refs;
    std::vector<PendingEvent> events;
};

/// One reference to look up: its value in the file, the type it must have and where it was written.
struct RefRequest {
    const Json& value;
    std::type_index type;
    Object* (*cast)(Object*);
    const void* scope;
    const std::string& file;
    const std::string& where;
};

/// Finds the object a reference names; null when there is none (the resolver logs it).
using RefResolver = std::function<Object*(const RefRequest& request)>;

/// Resolves every pending reference and listener of `context`, then empties it.
void ResolvePending(ReadContext& context, const RefResolver& resolve);

class JsonFieldReader final : public FieldVisitor {
public:
    /// `fields` is the JSON object holding the fields; `where` its JSON path for log lines.
    JsonFieldReader(const Json& fields, std::string where, ReadContext& context);

    /// Logs every key of the fields object that no field visited.
    void ReportUnknownFields();

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Quaternion& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, LayerMask& value) override;
    void Field(std::string_view name, AnimationCurve& value) override;
    void Field(std::string_view name, SceneEventBase& value) override;
    void EnumField(std::string_view name, int& value, std::span<const int> valid) override;
    /// Takes an enumerator's name as well as its number.
    void EnumField(std::string_view name, int& value, std::span<const int> valid,
                   std::span<const std::string_view> names) override;
    void RefField(std::string_view name, RefBinding binding) override;
    void ListField(std::string_view name, ListAccess& list) override;
    void RecordField(std::string_view name, void* record, void (*visitRecord)(void*, FieldVisitor&)) override;
    using FieldVisitor::Field;

private:
    struct Frame {
        const Json* node = nullptr;
        std::string path;
        std::vector<std::string> seen;
        /// Every field name the visited type has, for suggestions.
        std::vector<std::string> fields;
    };

    const Json* Lookup(std::string_view name, std::string& where);
    void Report(const std::string& where, const std::string& message) const;
    void ReportUnknown(const Frame& frame) const;
    template <class T>
    void Read(std::string_view name, T& value, std::string (*read)(const Json&, T&));

    ReadContext& context_;
    std::vector<Frame> frames_;
    const Json* element_ = nullptr;
    std::string elementPath_;
};

}  // namespace engine::data
