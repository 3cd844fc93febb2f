/*
 * Turns live component fields into JSON by acting as the visitor that a component hands its fields
 * to. A field call converts its value and passes it to Put, which adds it to the container on top
 * of a stack. Lists and records push a container of their own, let their contents be visited, pop
 * it and then put it into the parent. References go through WriteRef, which writes table indexes
 * or readable paths. DumpObject describes a hierarchy by using a fresh writer per component and
 * recursing through the child transforms.
 */
#include "engine/data/JsonFieldWriter.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneEvent.h"

namespace engine::data {

namespace {

// A null result tells the event writer that there is no argument to write, so the entry gets no
// argument key.
const char* ArgumentKey(ArgKind kind) {
    switch (kind) {
        case ArgKind::Float:
            return "float";
        case ArgKind::Int:
            return "int";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Vector2:
            return "vector2";
        case ArgKind::Vector3:
            return "vector3";
        case ArgKind::Object:
            return "object";
        case ArgKind::None:
            break;
    }
    return nullptr;
}

// Converts whichever alternative the variant holds; one not tested here comes out as JSON null.
// Object arguments do not come this way, since the event writer sends them to WriteRef.
Json ArgumentValue(const MethodArg& argument) {
    if (const auto* f = std::get_if<float>(&argument)) {
        return *f;
    }
    if (const auto* n = std::get_if<int>(&argument)) {
        return *n;
    }
    if (const auto* b = std::get_if<bool>(&argument)) {
        return *b;
    }
    if (const auto* s = std::get_if<std::string>(&argument)) {
        return *s;
    }
    if (const auto* v2 = std::get_if<Vector2>(&argument)) {
        return WriteVector2(*v2);
    }
    if (const auto* v3 = std::get_if<Vector3>(&argument)) {
        return WriteVector3(*v3);
    }
    return nullptr;
}

// Prepends ancestor names up to the root: Hand under Rig starts as "Hand" and becomes "Rig/Hand".
std::string ObjectPath(const GameObject& object) {
    std::string path = object.name();
    for (Transform* parent = object.transform()->parent(); parent != nullptr; parent = parent->parent()) {
        path = parent->gameObject()->name() + "/" + path;
    }
    return path;
}

}  // namespace

std::string DescribeReference(Object* object) {
    if (object == nullptr) {
        return {};
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        return ObjectPath(*gameObject);
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        const GameObject& owner = *component->gameObject();
        int index = 0;
        // Counts the components of the same type that stand before this one. With Grabber, Light,
        // Grabber, the first Grabber gets 0 and the second 1. Types are compared by address, which
        // relies on type() returning one shared descriptor per type.
        for (const auto& other : owner.components()) {
            if (other.get() == component) {
                break;
            }
            index += &other->type() == &component->type() ? 1 : 0;
        }
        std::string path = ObjectPath(owner) + "#" + component->type().name;
        return index > 0 ? path + ":" + std::to_string(index) : path;
    }
    return object->name();
}

JsonFieldWriter::JsonFieldWriter(std::vector<RefBase>* table) : table_(table) {
    // The root stays at the bottom of the stack, so Put has a target outside any list or record.
    // The pointer refers to this writer's own member, so a writer has to stay where it was built.
    stack_.push_back(&root_);
}

// An array ignores the name and appends, so list elements keep their visiting order. An object
// stores under the name, and a repeated name replaces the earlier value.
void JsonFieldWriter::Put(std::string_view name, Json value) {
    Json& target = *stack_.back();
    if (target.is_array()) {
        target.push_back(std::move(value));
    } else {
        target[std::string(name)] = std::move(value);
    }
}

Json JsonFieldWriter::WriteRef(Object* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (table_ != nullptr) {
        // Each non-null reference takes a new slot, even if its object is already in the table.
        // With 2 entries present, the next one is written as {"$ref": 2}, so entries must keep
        // their positions for as long as the JSON is used.
        table_->emplace_back(object);
        return Json{{"$ref", table_->size() - 1}};
    }
    return DescribeReference(object);
}

void JsonFieldWriter::Field(std::string_view name, bool& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, int& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, float& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, std::string& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, Vector2& value) {
    Put(name, WriteVector2(value));
}
void JsonFieldWriter::Field(std::string_view name, Vector3& value) {
    Put(name, WriteVector3(value));
}
void JsonFieldWriter::Field(std::string_view name, Quaternion& value) {
    Put(name, WriteQuaternion(value));
}
void JsonFieldWriter::Field(std::string_view name, Color& value) {
    Put(name, WriteColor(value));
}
void JsonFieldWriter::Field(std::string_view name, LayerMask& value) {
    Put(name, value.value);
}

void JsonFieldWriter::Field(std::string_view name, AnimationCurve& value) {
    Json keys = Json::array();
    for (const Keyframe& key : value.keys) {
        keys.push_back({{"time", key.time},
                        {"value", key.value},
                        {"inTangent", key.inTangent},
                        {"outTangent", key.outTangent}});
    }
    Put(name, std::move(keys));
}

void JsonFieldWriter::Field(std::string_view name, SceneEventBase& value) {
    Json listeners = Json::array();
    for (const PersistentListener& listener : value.persistentListeners()) {
        Json entry = {{"target", WriteRef(listener.target.GetObject())}, {"method", listener.method}};
        // A dynamic listener is marked as such and its stored argument is left out. Otherwise the
        // key names the argument's kind: an int argument of 3 is written as "int": 3.
        if (listener.dynamic) {
            entry["dynamic"] = true;
        } else if (const char* key = ArgumentKey(listener.argKind)) {
            entry[key] = listener.argKind == ArgKind::Object ? WriteRef(listener.objectArgument.GetObject())
                                                             : ArgumentValue(listener.argument);
        }
        listeners.push_back(std::move(entry));
    }
    Put(name, std::move(listeners));
}

// Writes the plain number, without checking it against the valid values.
void JsonFieldWriter::EnumField(std::string_view name, int& value, std::span<const int>) {
    Put(name, value);
}

void JsonFieldWriter::RefField(std::string_view name, RefBinding binding) {
    Put(name, WriteRef(binding.ref.GetObject()));
}

void JsonFieldWriter::ListField(std::string_view name, ListAccess& list) {
    Json elements = Json::array();
    // VisitElement calls back into this writer, so the array has to be on top for the elements to
    // land in it. It is popped before Put, which must see the parent as its target.
    stack_.push_back(&elements);
    for (size_t i = 0; i < list.Size(); ++i) {
        list.VisitElement(*this, i);
    }
    stack_.pop_back();
    Put(name, std::move(elements));
}

void JsonFieldWriter::RecordField(std::string_view name, void* record,
                                  void (*visitRecord)(void*, FieldVisitor&)) {
    Json fields = Json::object();
    // Keeps the record's field names in an object of their own, so they cannot overwrite equal
    // names in the parent.
    stack_.push_back(&fields);
    visitRecord(record, *this);
    stack_.pop_back();
    Put(name, std::move(fields));
}

Json DumpObject(GameObject& object) {
    Transform& transform = *object.transform();
    Json node = {{"name", object.name()},
                 {"tag", object.tag()},
                 {"layer", object.layer()},
                 {"active", object.activeSelf()},
                 {"static", object.isStatic},
                 {"position", WriteVector3(transform.localPosition())},
                 {"rotation", WriteQuaternion(transform.localRotation())},
                 {"scale", WriteVector3(transform.localScale())}};
    Json components = Json::array();
    for (const auto& component : object.components()) {
        // The transform's position, rotation and scale are already on the node itself.
        if (component.get() == &transform) {
            continue;
        }
        // Without a table, references come out as readable paths and names.
        JsonFieldWriter writer;
        component->VisitFields(writer);
        Json entry = {{"type", component->type().name}, {"fields", std::move(writer.result())}};
        // Written only when false, so an entry without this key stands for an enabled component.
        if (!component->enabledInData()) {
            entry["enabled"] = false;
        }
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    for (Transform* child : transform.children()) {
        children.push_back(DumpObject(*child->gameObject()));
    }
    node["children"] = std::move(children);
    return node;
}

}  // namespace engine::data
