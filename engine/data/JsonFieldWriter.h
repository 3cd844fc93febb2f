#pragma once

// Private to engine/data: writes a component's fields as JSON, for copies and the debug dump.

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/data/JsonValues.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::data {

class JsonFieldWriter final : public FieldVisitor {
public:
    /// With a table, references are written as {"$ref": index into the table} (in-memory copies);
    /// without one, as the paths and names a scene file would hold.
    explicit JsonFieldWriter(std::vector<RefBase>* table = nullptr);

    /// The fields written so far, as an object.
    Json& result() { return root_; }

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
    void RefField(std::string_view name, RefBinding binding) override;
    void ListField(std::string_view name, ListAccess& list) override;
    void RecordField(std::string_view name, void* record, void (*visitRecord)(void*, FieldVisitor&)) override;
    using FieldVisitor::Field;

private:
    void Put(std::string_view name, Json value);
    Json WriteRef(Object* object);

    std::vector<RefBase>* table_;
    Json root_ = Json::object();
    std::vector<Json*> stack_;
};

/// The path a scene file would use for an object or component ("Rig/Hand#Grabber:1"), or an
/// asset's name.
std::string DescribeReference(Object* object);

/// A hierarchy as the scene-file object format, with current field values (the debug dump).
Json DumpObject(GameObject& object);

}  // namespace engine::data
