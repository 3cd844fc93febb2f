/*
 * Builds a Markdown reference of component types by constructing one component of each creatable
 * type and walking its fields. DescribeComponentTypes picks and sorts the types, then hands a
 * fresh FieldDescriber to each component's VisitFields. The visitor turns each callback into a
 * table row, keeping a stack of path prefixes and a stack of open lists so that nested fields get
 * full names and lists learn their element type from the callbacks that follow. The rows and the
 * type's methods are then appended to one growing string.
 */
#include "apps/tovek-play/ComponentDocs.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/TypeRegistry.h"

namespace tovek_play {

namespace {

std::string Number(float value) {
    // The shortest text that reads back as the same float: 0.1, not 0.100000001.
    char text[32];
    // The shortest form of a float takes far fewer than 32 characters, so the conversion cannot
    // run out of room and only the end pointer is used.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Joins the values as a bracketed list, so 0 and 1.5 give "[0, 1.5]". A text longer than the
// opening bracket means a value is already there and a comma is due.
std::string Numbers(std::initializer_list<float> values) {
    std::string text = "[";
    for (const float value : values) {
        text += (text.size() > 1 ? ", " : "") + Number(value);
    }
    return text + "]";
}

// Markdown table cells hold no pipes.
std::string Cell(std::string text) {
    std::string out;
    for (const char c : text) {
        out += c == '|' ? std::string("\\|") : std::string(1, c);
    }
    return out;
}

// One table row. The name is the full path, and the type may be rewritten after the row is added,
// once a list's element has been visited.
struct FieldRow {
    std::string name;
    std::string type;
    std::string value;
};

// Lists a component's fields with the values it is constructed with; records and list elements
// are listed under their field's name ("attacks[].damage").
class FieldDescriber final : public engine::FieldVisitor {
public:
    // Finished rows in visiting order. Open lists refer to them by index, because adding rows can
    // move the vector's storage.
    std::vector<FieldRow> rows;

    void Field(std::string_view name, bool& value) override { Add(name, "bool", value ? "true" : "false"); }
    void Field(std::string_view name, int& value) override { Add(name, "int", std::to_string(value)); }
    void Field(std::string_view name, float& value) override { Add(name, "float", Number(value)); }
    void Field(std::string_view name, std::string& value) override {
        Add(name, "string", "\"" + value + "\"");
    }
    void Field(std::string_view name, engine::Vector2& v) override {
        Add(name, "Vector2", Numbers({v.x, v.y}));
    }
    void Field(std::string_view name, engine::Vector3& v) override {
        Add(name, "Vector3", Numbers({v.x, v.y, v.z}));
    }
    void Field(std::string_view name, engine::Quaternion& q) override {
        // A rotation is listed as its three Euler angles, although the type column says
        // Quaternion.
        const engine::Vector3 euler = q.eulerAngles();
        Add(name, "Quaternion", Numbers({euler.x, euler.y, euler.z}));
    }
    void Field(std::string_view name, engine::Color& c) override {
        Add(name, "Color", Numbers({c.r, c.g, c.b, c.a}));
    }
    void Field(std::string_view name, engine::LayerMask& mask) override {
        Add(name, "layer mask", std::to_string(static_cast<unsigned>(mask.value)));
    }
    void Field(std::string_view name, engine::AnimationCurve& curve) override {
        Add(name, "animation curve",
            curve.keys.empty() ? "no keys" : std::to_string(curve.keys.size()) + " keys");
    }
    void Field(std::string_view name, engine::SceneEventBase& event) override {
        Add(name, "scene event",
            event.persistentListenerCount() == 0
                ? "none"
                : std::to_string(event.persistentListenerCount()) + " listeners");
    }
    void EnumField(std::string_view name, int& value, std::span<const int> valid) override {
        EnumField(name, value, valid, {});
    }
    void EnumField(std::string_view name, int& value, std::span<const int> valid,
                   std::span<const std::string_view> names) override {
        std::string type = "enum:";
        // The current value stays a number unless a valid entry with the same value has a name.
        std::string current = std::to_string(value);
        // A bit set lists only its single bits.
        const bool bits = valid.size() > 16 && names.empty();
        for (size_t i = 0; i < valid.size(); ++i) {
            const std::string_view label = i < names.size() ? names[i] : std::string_view();
            // A value with more than one bit set is skipped: 6 & 5 is 4, so 6 is left out, while 4
            // & 3 is 0, so 4 stays. Zero passes the test too. The first entry is kept whatever its
            // bits, as the separator below counts on index 0 being written.
            if (bits && i > 0 && (valid[i] & (valid[i] - 1)) != 0) {
                continue;
            }
            type += (i == 0 ? " " : ", ") + (label.empty() ? std::string() : std::string(label) + " ") +
                    std::to_string(valid[i]);
            if (valid[i] == value && !label.empty()) {
                current = std::string(label);
            }
        }
        if (bits) {
            type += " and their sums";
        }
        Add(name, type, current);
    }
    void RefField(std::string_view name, engine::RefBinding binding) override {
        // Only whether the reference is set is shown; the type it accepts comes from the binding's
        // type information.
        Add(name, "reference to " + engine::detail::Demangle(binding.type.name()),
            binding.ref.IsSet() ? "set" : "none");
    }
    void ListField(std::string_view name, engine::ListAccess& list) override {
        // An empty name means this list is itself an element of the list being visited. It marks
        // the outer row and goes no deeper, so the inner list's elements are not described.
        if (name.empty()) {
            if (!lists_.empty()) {
                rows[lists_.back()].type = "list of lists";
            }
            return;
        }
        const size_t size = list.Size();
        // The element type is not known yet, so the row starts as plain "list"; the visit below
        // fills it in through lists_.
        Add(name, "list", size == 0 ? "empty" : std::to_string(size) + " entries");
        // One element shows what the list holds; the throwaway component is put back as it was.
        lists_.push_back(rows.size() - 1);
        prefix_.push_back(Path(name) + "[]");
        // Growing by one gives an element to visit even when the list is empty. With 2 entries,
        // index 2 is the added one, so the fields shown are those of a new entry and not of an
        // existing one.
        list.Resize(size + 1);
        list.VisitElement(*this, size);
        list.Resize(size);
        prefix_.pop_back();
        lists_.pop_back();
    }
    void RecordField(std::string_view name, void* record,
                     void (*visitRecord)(void*, FieldVisitor&)) override {
        if (name.empty()) {
            // The element of a list: its fields follow under the list's name.
            if (!lists_.empty()) {
                rows[lists_.back()].type = "list of records";
            }
            visitRecord(record, *this);
            return;
        }
        // The record gets a row of its own without a value, and the prefix pushed next puts its
        // fields under it, as in "a.b". The pop must match the push, or later fields would get
        // this record's name.
        Add(name, "record", "");
        prefix_.push_back(Path(name));
        visitRecord(record, *this);
        prefix_.pop_back();
    }
    using FieldVisitor::Field;

private:
    std::string Path(std::string_view name) const {
        return prefix_.empty() ? std::string(name) : prefix_.back() + "." + std::string(name);
    }

    void Add(std::string_view name, std::string type, std::string value) {
        if (name.empty()) {
            // The element of a list of plain values: the list's row says what it holds.
            if (!lists_.empty()) {
                // With 3 ints in a list, the row added as "list" becomes "list of int" here, and
                // no row is added for the element.
                rows[lists_.back()].type = "list of " + type;
            }
            return;
        }
        rows.push_back({Path(name), std::move(type), std::move(value)});
    }

    // Each part is a full path already ("attacks[]", "attacks[].range").
    std::vector<std::string> prefix_;
    // The rows of the lists being visited, innermost last.
    std::vector<size_t> lists_;
};

// The argument type as shown between a method's brackets. None gives an empty text, so such a
// method reads as "Name()".
const char* ArgName(engine::ArgKind kind) {
    switch (kind) {
        case engine::ArgKind::None:
            return "";
        case engine::ArgKind::Float:
            return "float";
        case engine::ArgKind::Int:
            return "int";
        case engine::ArgKind::Bool:
            return "bool";
        case engine::ArgKind::String:
            return "string";
        case engine::ArgKind::Vector2:
            return "Vector2";
        case engine::ArgKind::Vector3:
            return "Vector3";
        case engine::ArgKind::Object:
            return "object";
    }
    return "";
}

}  // namespace

std::string DescribeComponentTypes(const engine::TypeRegistry& registry) {
    std::vector<const engine::TypeInfo*> types;
    for (const engine::TypeInfo* info : registry.All()) {
        // A type without a create function cannot be constructed here, so it has no default values
        // to show and is left out.
        if (info->create) {
            types.push_back(info);
        }
    }
    // Sorting by name keeps the text independent of the order in which the registry hands out its
    // types.
    std::sort(types.begin(), types.end(),
              [](const engine::TypeInfo* a, const engine::TypeInfo* b) { return a->name < b->name; });

    std::string text =
        "# Component types\n"
        "\n"
        "Every component type a scene or template file can name (docs/scene-format.md), with its fields\n"
        "and the value each has when the file leaves it out. Enums are written by name or number.\n"
        "References name an object, a component, a template or an asset (\"none\": empty). A field\n"
        "`a[].b` is field `b` of each entry of list `a`; `a.b` is field `b` of record `a`.\n"
        "\n"
        "This file is made from the type registry: `tools/docs.sh` writes it again, and a test fails\n"
        "when it is out of date.\n";
    text += "\n" + std::to_string(types.size()) + " types: ";
    for (size_t i = 0; i < types.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::string("`") + types[i]->name + "`";
    }
    text += ".\n";
    for (const engine::TypeInfo* info : types) {
        text += "\n## " + info->name + "\n\n";
        // The component lives for one pass of the loop. It is built only to read its defaults,
        // which is why the describer may resize its lists.
        std::unique_ptr<engine::Component> component = info->create();
        FieldDescriber describer;
        component->VisitFields(describer);
        if (describer.rows.empty()) {
            text += "No fields.\n";
        } else {
            text += "| Field | Type | Default |\n|---|---|---|\n";
            for (const FieldRow& row : describer.rows) {
                // Cells are escaped because a string default may hold a pipe, which would
                // otherwise start a new column.
                text += "| `" + Cell(row.name) + "` | " + Cell(row.type) + " | " + Cell(row.value) + " |\n";
            }
        }
        if (!info->methods.empty()) {
            text += "\nMethods for scene events:";
            for (size_t i = 0; i < info->methods.size(); ++i) {
                // Two methods come out as `Open()`, `Move(float)`: the first gets a space before
                // it, later ones a comma.
                text += (i == 0 ? " `" : ", `") + info->methods[i].name + "(" +
                        ArgName(info->methods[i].arg) + ")`";
            }
            text += ".\n";
        }
    }
    return text;
}

}  // namespace tovek_play
