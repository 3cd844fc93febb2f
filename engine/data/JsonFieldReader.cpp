/*
 * Fills an object's fields from JSON while its visitor names them one by one, with Lookup finding
 * the value for each name. A stack of frames says which JSON object names are looked up in, and
 * element_ with elementPath_ holds the current list element, which is asked for by an empty name.
 * Plain values are stored at once, while references and event listeners are queued in the shared
 * ReadContext until ResolvePending sets them. Problems are reported with file and path, and
 * reading goes on. Unknown keys can be told apart only after the visit, once the known names have
 * been collected.
 */
#include "engine/data/JsonFieldReader.h"

#include <algorithm>

#include "engine/core/AnimationCurve.h"
#include "engine/core/LayerMask.h"
#include "engine/core/NearestName.h"

namespace engine::data {

namespace {

// The texts complete "has no method '...' taking ..." in ResolvePending, which is why they carry
// their article.
const char* KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::String:
            return "a string";
        case ArgKind::Vector2:
            return "a Vector2";
        case ArgKind::Vector3:
            return "a Vector3";
        case ArgKind::Object:
            return "an object";
    }
    return "?";
}

// The keys that give a listener its fixed argument, one per argument kind.
struct ArgumentKey {
    const char* key;
    ArgKind kind;
};
constexpr ArgumentKey cArgumentKeys[] = {
    {"float", ArgKind::Float},   {"int", ArgKind::Int},         {"bool", ArgKind::Bool},
    {"string", ArgKind::String}, {"vector2", ArgKind::Vector2}, {"vector3", ArgKind::Vector3},
    {"object", ArgKind::Object},
};

}  // namespace

// Keeps the address of fields and a reference to context, so both must outlive the reader. where
// becomes the prefix of every reported path.
JsonFieldReader::JsonFieldReader(const Json& fields, std::string where, ReadContext& context)
    : context_(context) {
    frames_.push_back({&fields, std::move(where), {}, {}});
}

// Call this after the object's fields have been visited; before that, every key would count as
// unknown. It covers the outermost object only, as RecordField checks each record when it ends.
void JsonFieldReader::ReportUnknownFields() {
    ReportUnknown(frames_.front());
}

// Compares the keys in the data with the names the visitor asked for. The message suggests the
// nearest name if there is one, and otherwise lists the fields that exist.
void JsonFieldReader::ReportUnknown(const Frame& frame) const {
    if (!frame.node->is_object()) {
        return;
    }
    for (const auto& [key, value] : frame.node->items()) {
        if (std::find(frame.seen.begin(), frame.seen.end(), key) == frame.seen.end()) {
            const std::string nearest = NearestName(key, frame.fields);
            Report(frame.path + "/" + key,
                   "unknown field '" + key + "'" +
                       (nearest.empty()
                            ? (frame.fields.empty() ? "; this has no fields"
                                                    : "; the fields are " + ListNames(frame.fields, " and "))
                            : "; did you mean '" + nearest + "'?"));
        }
    }
}

// Returns null when there is nothing to read, which callers take as "leave the field alone". where
// is the path for messages and is meaningful only with a non-null result.
const Json* JsonFieldReader::Lookup(std::string_view name, std::string& where) {
    if (name.empty()) {
        where = elementPath_;
        // Null when no list element is current, as directly inside a record.
        return element_;
    }
    Frame& frame = frames_.back();
    if (!frame.node->is_object()) {
        return nullptr;
    }
    // Noted before the search, so that a field absent from the data can still be suggested for a
    // misspelled key.
    frame.fields.emplace_back(name);
    auto found = frame.node->find(name);
    if (found == frame.node->end()) {
        return nullptr;
    }
    // Only names found in the data go here. A key that never arrives in seen is one no field asked
    // for.
    frame.seen.emplace_back(name);
    where = frame.path + "/" + std::string(name);
    return &*found;
}

void JsonFieldReader::Report(const std::string& where, const std::string& message) const {
    ReportDataError(context_.file, where, message);
}

// Shared path of the simple field types: read returns an empty string on success and the reason
// otherwise.
template <class T>
void JsonFieldReader::Read(std::string_view name, T& value, std::string (*read)(const Json&, T&)) {
    std::string where;
    const Json* json = Lookup(name, where);
    if (json == nullptr) {
        return;
    }
    // Parsing works on a copy, so a value that fails halfway, such as a vector with one bad
    // component, leaves the field untouched.
    T parsed = value;
    if (std::string error = read(*json, parsed); !error.empty()) {
        Report(where, error + "; keeping the default");
        return;
    }
    value = parsed;
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    Read(name, value, &ReadBool);
}
void JsonFieldReader::Field(std::string_view name, int& value) {
    Read(name, value, &ReadInt);
}
void JsonFieldReader::Field(std::string_view name, float& value) {
    Read(name, value, &ReadFloat);
}
void JsonFieldReader::Field(std::string_view name, std::string& value) {
    Read(name, value, &ReadString);
}
void JsonFieldReader::Field(std::string_view name, Vector2& value) {
    Read(name, value, &ReadVector2);
}
void JsonFieldReader::Field(std::string_view name, Vector3& value) {
    Read(name, value, &ReadVector3);
}
void JsonFieldReader::Field(std::string_view name, Quaternion& value) {
    Read(name, value, &ReadRotation);
}
void JsonFieldReader::Field(std::string_view name, Color& value) {
    Read(name, value, &ReadColor);
}

// Takes either the bits as one integer or a list of layer names and numbers. A single bad entry
// costs only that layer, while a value of the wrong kind keeps the whole default.
void JsonFieldReader::Field(std::string_view name, LayerMask& value) {
    std::string where;
    const Json* json = Lookup(name, where);
    if (json == nullptr) {
        return;
    }
    if (json->is_number_integer()) {
        // Bits: 32-bit masks are often written unsigned (4294967295 for "everything").
        if (json->is_number_unsigned() && json->get<uint64_t>() <= 0xffffffffull) {
            value.value = static_cast<int>(static_cast<uint32_t>(json->get<uint64_t>()));
        } else if (int bits = 0; ReadInt(*json, bits).empty()) {
            value.value = bits;
        } else {
            Report(where, "the layer mask is out of range; keeping the default");
        }
        return;
    }
    if (!json->is_array()) {
        Report(where, "expected layer bits or a list of layer names, found " + Describe(*json) +
                          "; keeping the default");
        return;
    }
    // The list builds a new mask rather than adding to the default: [0, 3] gives 1 | 8 = 9, and an
    // empty list gives 0. Repeated layers change nothing.
    int bits = 0;
    for (size_t i = 0; i < json->size(); ++i) {
        const Json& entry = (*json)[i];
        // Stays negative unless the entry is a known name or a number from 0 to cLayerCount - 1.
        // The range check also keeps the shift below within bounds.
        int layer = -1;
        if (entry.is_string()) {
            layer = LayerMask::NameToLayer(entry.get<std::string>());
        } else if (int number = 0;
                   ReadInt(entry, number).empty() && number >= 0 && number < LayerMask::cLayerCount) {
            layer = number;
        }
        if (layer < 0) {
            const std::string nearest =
                entry.is_string() ? NearestName(entry.get<std::string>(), LayerMask::Names()) : std::string();
            Report(where + "/" + std::to_string(i),
                   "unknown layer " + entry.dump() + "; left out of the mask" +
                       (nearest.empty() ? std::string() : "; did you mean '" + nearest + "'?"));
            continue;
        }
        bits |= 1 << layer;
    }
    value.value = bits;
}

// Replaces the curve with the keys that could be read, in the order of the data. A bad key is
// skipped alone; if all are bad or the list is empty, the curve ends up without keys.
void JsonFieldReader::Field(std::string_view name, AnimationCurve& value) {
    std::string where;
    const Json* json = Lookup(name, where);
    if (json == nullptr) {
        return;
    }
    if (!json->is_array()) {
        Report(where, "expected a list of keys, found " + Describe(*json) + "; keeping the default");
        return;
    }
    AnimationCurve curve;
    for (size_t i = 0; i < json->size(); ++i) {
        const Json& entry = (*json)[i];
        const std::string at = where + "/" + std::to_string(i);
        if (!entry.is_object() || !entry.contains("time") || !entry.contains("value")) {
            Report(at, "a key needs \"time\" and \"value\"; key skipped");
            continue;
        }
        Keyframe key;
        // Each later read runs only while error is empty, so the message names the first problem
        // of the key.
        std::string error = ReadFloat(entry["time"], key.time);
        if (error.empty()) {
            error = ReadFloat(entry["value"], key.value);
        }
        // Tangents are optional; one that is absent keeps the value a new Keyframe starts with.
        if (error.empty() && entry.contains("inTangent")) {
            error = ReadFloat(entry["inTangent"], key.inTangent);
        }
        if (error.empty() && entry.contains("outTangent")) {
            error = ReadFloat(entry["outTangent"], key.outTangent);
        }
        if (!error.empty()) {
            Report(at, error + "; key skipped");
            continue;
        }
        curve.keys.push_back(key);
    }
    value = std::move(curve);
}

// Checks the form of each listener and queues the good ones. Whether the target exists and has the
// method is known only in ResolvePending, which installs the final list.
void JsonFieldReader::Field(std::string_view name, SceneEventBase& value) {
    std::string where;
    const Json* json = Lookup(name, where);
    if (json == nullptr) {
        return;
    }
    if (!json->is_array()) {
        Report(where, "expected a list of listeners, found " + Describe(*json) + "; the event stays empty");
        return;
    }
    PendingEvent pending;
    // The event's address is kept, so the event must not move or be destroyed before
    // ResolvePending has run.
    pending.event = &value;
    pending.file = context_.file;
    pending.scope = context_.scope;
    for (size_t i = 0; i < json->size(); ++i) {
        const Json& entry = (*json)[i];
        const std::string at = where + "/" + std::to_string(i);
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") ||
            !entry["method"].is_string()) {
            Report(at, "a listener needs a \"target\" and a \"method\" name; listener skipped");
            continue;
        }
        PendingListener listener;
        listener.where = at;
        // Kept as raw JSON of whatever kind it is; the resolver decides what it names.
        listener.target = entry["target"];
        listener.listener.method = entry["method"].get<std::string>();
        bool usable = true;
        std::string problemAt;
        std::string problem;
        // Keeps the first problem only, so a listener that fails in several ways gives one
        // message. Reading its other keys continues, which still brings unknown ones to light.
        auto fail = [&](std::string place, std::string message) {
            if (usable) {
                problemAt = std::move(place);
                problem = std::move(message);
            }
            usable = false;
        };
        // Counts "dynamic" together with the fixed-argument keys. With both "int" and "float" it
        // reaches 2, and the listener is dropped after the loop.
        int arguments = 0;
        for (const auto& item : entry.items()) {
            const std::string& key = item.key();
            const Json& argument = item.value();
            if (key == "target" || key == "method") {
                continue;
            }
            if (key == "dynamic") {
                ++arguments;
                bool dynamic = false;
                if (std::string error = ReadBool(argument, dynamic); !error.empty()) {
                    fail(at + "/dynamic", error);
                }
                listener.listener.dynamic = dynamic;
                // A dynamic listener receives the value the event is raised with, so the event
                // must be able to pass one.
                if (dynamic && !value.AcceptsDynamic()) {
                    fail(at + "/dynamic", "this event passes no single argument to a dynamic listener");
                }
                continue;
            }
            auto kind = std::find_if(std::begin(cArgumentKeys), std::end(cArgumentKeys),
                                     [&](const ArgumentKey& k) { return key == k.key; });
            // An unknown key is reported but does not cost the listener, unlike a bad argument.
            if (kind == std::end(cArgumentKeys)) {
                Report(at + "/" + key, "unknown listener key '" + key + "'");
                continue;
            }
            ++arguments;
            // Kind and value are set together, so the argument holds the type that argKind
            // announces. Without an argument key both keep their initial state.
            listener.listener.argKind = kind->kind;
            std::string error;
            switch (kind->kind) {
                case ArgKind::Float: {
                    float f = 0.0f;
                    error = ReadFloat(argument, f);
                    listener.listener.argument = f;
                    break;
                }
                case ArgKind::Int: {
                    int n = 0;
                    error = ReadInt(argument, n);
                    listener.listener.argument = n;
                    break;
                }
                case ArgKind::Bool: {
                    bool b = false;
                    error = ReadBool(argument, b);
                    listener.listener.argument = b;
                    break;
                }
                case ArgKind::String: {
                    std::string s;
                    error = ReadString(argument, s);
                    listener.listener.argument = std::move(s);
                    break;
                }
                case ArgKind::Vector2: {
                    Vector2 v;
                    error = ReadVector2(argument, v);
                    listener.listener.argument = v;
                    break;
                }
                case ArgKind::Vector3: {
                    Vector3 v;
                    error = ReadVector3(argument, v);
                    listener.listener.argument = v;
                    break;
                }
                case ArgKind::Object:
                    // An object argument is a reference like the target, so it waits as JSON for
                    // ResolvePending.
                    listener.objectArgument = argument;
                    break;
                case ArgKind::None:
                    break;
            }
            if (!error.empty()) {
                fail(at + "/" + key, error);
            }
        }
        // This message appears only if nothing failed earlier, because fail ignores later
        // problems.
        if (arguments > 1) {
            fail(at, "a listener takes one argument at most");
        }
        if (usable) {
            pending.listeners.push_back(std::move(listener));
        } else {
            Report(problemAt, problem + "; listener '" + listener.listener.method + "' skipped");
        }
    }
    // The event counts as defined by the data even when every listener was dropped.
    value.SetPersistentListeners({});
    // Queued even without listeners; ResolvePending then sets an empty list again, which changes
    // nothing.
    context_.events.push_back(std::move(pending));
}

// Without names only numbers are accepted, and messages list bare numbers.
void JsonFieldReader::EnumField(std::string_view name, int& value, std::span<const int> valid) {
    EnumField(name, value, valid, {});
}

// valid and names run in parallel: with valid {0, 1} and names {"Left", "Right"}, the text "Right"
// matches index 1 and stores 1. names may be shorter or hold empty entries; those values are then
// reachable by number. A number must be in valid, so an unlisted one is never stored.
void JsonFieldReader::EnumField(std::string_view name, int& value, std::span<const int> valid,
                                std::span<const std::string_view> names) {
    std::string where;
    const Json* json = Lookup(name, where);
    if (json == nullptr) {
        return;
    }
    // With no usable name at all, text in the data falls through to ReadInt and gets its error,
    // without an offer of names.
    const bool named = std::any_of(names.begin(), names.end(), [](std::string_view n) { return !n.empty(); });
    // "Left 0, Right 1 or None 2": what the setting takes, for every message about it.
    auto accepted = [&] {
        // Built only when a message needs it. A value without a name is shown as its number; of 32
        // values the first 24 are listed, followed by "...".
        std::vector<std::string> entries;
        for (size_t i = 0; i < valid.size(); ++i) {
            const std::string_view label = i < names.size() ? names[i] : std::string_view();
            entries.push_back(label.empty() ? std::to_string(valid[i])
                                            : std::string(label) + " " + std::to_string(valid[i]));
        }
        // A bit set takes every combination: its numbers say nothing past the first few.
        if (entries.size() > 24) {
            entries.resize(24);
            entries.emplace_back("...");
        }
        return ListNames(entries);
    };
    if (json->is_string() && named) {
        const std::string& text = json->get_ref<const std::string&>();
        for (size_t i = 0; i < valid.size() && i < names.size(); ++i) {
            if (names[i] == text) {
                value = valid[i];
                return;
            }
        }
        // Text never falls back to a number here: an unmatched name is reported and the setting
        // keeps its default.
        const std::string nearest = NearestName(text, names);
        Report(where, "'" + text + "' is not a value of this setting" +
                          (nearest.empty() ? std::string() : "; did you mean '" + nearest + "'?") +
                          " It takes " + accepted() + "; keeping the default");
        return;
    }
    int number = 0;
    if (std::string error = ReadInt(*json, number); !error.empty()) {
        Report(where,
               error + (named ? " or a name (" + accepted() + ")" : std::string()) + "; keeping the default");
        return;
    }
    // An integer of the right type may still be outside the setting's values, and storing it would
    // give the enum a value its code does not expect.
    if (std::find(valid.begin(), valid.end(), number) == valid.end()) {
        Report(where, std::to_string(number) + " is not a value of this setting (" + accepted() +
                          "); keeping the default");
        return;
    }
    value = number;
}

// Queues the reference instead of looking it up, because the object it names may not exist until
// everything has been read.
void JsonFieldReader::RefField(std::string_view name, RefBinding binding) {
    std::string where;
    const Json* json = Lookup(name, where);
    if (json == nullptr) {
        return;
    }
    // Null and the empty string both mean "no object" and clear a default at once. A missing
    // field, in contrast, keeps it.
    if (json->is_null() || (json->is_string() && json->get_ref<const std::string&>().empty())) {
        binding.ref.Reset();
        return;
    }
    // Text is a path or a name; an object with "$ref" is the form that Instantiate resolves by
    // index.
    if (!json->is_string() && !(json->is_object() && json->contains("$ref"))) {
        Report(where, "expected a path or a name, found " + Describe(*json) + "; the reference stays empty");
        return;
    }
    // Holds the address of the reference itself, which must stay valid until ResolvePending. File
    // and scope are stored with the entry, since the context's own may have changed by then.
    context_.refs.push_back(
        {&binding.ref, binding.type, binding.cast, *json, where, context_.file, context_.scope});
}

// Visits the elements in order, with each one current while VisitElement calls back into this
// reader. The JSON length decides the list's length, so an empty list clears the default.
void JsonFieldReader::ListField(std::string_view name, ListAccess& list) {
    std::string where;
    const Json* json = Lookup(name, where);
    if (json == nullptr) {
        return;
    }
    if (!json->is_array()) {
        Report(where, "expected a list, found " + Describe(*json) + "; keeping the default");
        return;
    }
    // Done once, before any element is visited: references and events inside the elements are
    // queued by address, and a later resize could move them.
    list.Resize(json->size());
    // The outer element is put aside because lists can nest; without restoring it, the outer list
    // would go on with the inner list's last element.
    const Json* savedElement = element_;
    std::string savedPath = std::move(elementPath_);
    for (size_t i = 0; i < json->size(); ++i) {
        element_ = &(*json)[i];
        // Gives messages the position: the third element of a list at "/points" is reported at
        // "/points/2".
        elementPath_ = where + "/" + std::to_string(i);
        list.VisitElement(*this, i);
    }
    element_ = savedElement;
    elementPath_ = std::move(savedPath);
}

// Reads a nested object through its own frame, so its field names and unknown keys do not mix with
// those of the object around it. The frame must be popped before the outer fields continue.
void JsonFieldReader::RecordField(std::string_view name, void* record,
                                  void (*visitRecord)(void*, FieldVisitor&)) {
    std::string where;
    const Json* json = Lookup(name, where);
    if (json == nullptr) {
        return;
    }
    if (!json->is_object()) {
        Report(where, "expected an object of fields, found " + Describe(*json) + "; keeping the default");
        return;
    }
    // Inside a record, names are looked up in it, not in the list element that holds it.
    const Json* savedElement = element_;
    element_ = nullptr;
    // where already includes a list index if the record is an element, so a field x gets a path
    // such as "/points/2/x".
    frames_.push_back({json, where, {}, {}});
    visitRecord(record, *this);
    // Only now has visitRecord asked for all its fields, so what remains unseen is unknown.
    ReportUnknown(frames_.back());
    frames_.pop_back();
    element_ = savedElement;
}

// Second half of reading: sets the queued references first, then builds the listener lists. The
// fields and events queued must still be at the same addresses.
void ResolvePending(ReadContext& context, const RefResolver& resolve) {
    // Taken out first: resolving may load templates, which read files of their own.
    std::vector<PendingRef> refs = std::move(context.refs);
    std::vector<PendingEvent> events = std::move(context.events);
    context.refs.clear();
    context.events.clear();
    // A reference that resolves to null is set to null, replacing any default the field had.
    for (PendingRef& pending : refs) {
        pending.ref->Set(
            resolve({pending.value, pending.type, pending.cast, pending.scope, pending.file, pending.where}));
    }
    // Targets and object arguments may be of any type, so this cast passes the object through;
    // Resolves below checks that the listener fits.
    Object* (*anyObject)(Object*) = [](Object* object) { return object; };
    for (PendingEvent& pending : events) {
        std::vector<PersistentListener> listeners;
        for (PendingListener& entry : pending.listeners) {
            const std::string targetWhere = entry.where + "/target";
            Object* target = resolve({entry.target, std::type_index(typeid(Object)), anyObject, pending.scope,
                                      pending.file, targetWhere});
            if (target == nullptr) {
                // The resolver has logged the missing target.
                continue;
            }
            entry.listener.target.Set(target);
            // An explicit null is left alone rather than passed to the resolver, where it could
            // count as a missing object.
            if (entry.listener.argKind == ArgKind::Object && !entry.objectArgument.is_null()) {
                const std::string argumentWhere = entry.where + "/object";
                entry.listener.objectArgument.Set(
                    resolve({entry.objectArgument, std::type_index(typeid(Object)), anyObject, pending.scope,
                             pending.file, argumentWhere}));
            }
            // Checked once target and arguments are in place, so that a wrong method name or
            // argument kind shows up at load time rather than when the event is raised.
            if (!pending.event->Resolves(entry.listener)) {
                // A dynamic listener takes the event's own argument kind, so that is the one the
                // message must name.
                const ArgKind kind =
                    entry.listener.dynamic ? pending.event->DynamicArgKind() : entry.listener.argKind;
                ReportDataError(pending.file, entry.where,
                                "'" + target->name() + "' has no method '" + entry.listener.method +
                                    "' taking " + KindName(kind) + "; listener skipped");
                continue;
            }
            listeners.push_back(std::move(entry.listener));
        }
        // Installs the surviving listeners in data order, or an empty list if none is left.
        pending.event->SetPersistentListeners(std::move(listeners));
    }
}

}  // namespace engine::data
