/*
 * Collects the names a component passes when it describes its fields to a visitor, so that a test
 * can compare them with an expected list. Each overload ignores the value and hands the name to
 * one private helper, which leaves the visited component unchanged.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace engine::testing {

/// Lists the names a component gives its settings, as scene files spell them.
class FieldNames final : public FieldVisitor {
public:
    // In visiting order, with duplicates kept. Nothing clears it, so visiting a second component
    // with the same object appends to the first one's names.
    std::vector<std::string> names;

    void Field(std::string_view name, bool&) override { Add(name); }
    void Field(std::string_view name, int&) override { Add(name); }
    void Field(std::string_view name, float&) override { Add(name); }
    void Field(std::string_view name, std::string&) override { Add(name); }
    void Field(std::string_view name, Vector2&) override { Add(name); }
    void Field(std::string_view name, Vector3&) override { Add(name); }
    void Field(std::string_view name, Quaternion&) override { Add(name); }
    void Field(std::string_view name, Color&) override { Add(name); }
    void Field(std::string_view name, LayerMask&) override { Add(name); }
    void Field(std::string_view name, AnimationCurve&) override { Add(name); }
    void Field(std::string_view name, SceneEventBase&) override { Add(name); }
    void EnumField(std::string_view name, int&, std::span<const int>) override { Add(name); }
    void RefField(std::string_view name, RefBinding) override { Add(name); }
    void ListField(std::string_view name, ListAccess&) override { Add(name); }
    // Records only the record's own name. The function that would visit its inner fields is not
    // called, so nested names do not appear.
    void RecordField(std::string_view name, void*, void (*)(void*, FieldVisitor&)) override { Add(name); }
    using FieldVisitor::Field;

private:
    void Add(std::string_view name) { names.emplace_back(name); }
};

}  // namespace engine::testing
