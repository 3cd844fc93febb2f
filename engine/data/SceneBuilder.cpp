/*
 * Turns parsed JSON object entries into live GameObjects. The Check calls count the entries first,
 * expanding templates as they go, so that a load whose count passes the limit is refused while
 * nothing has been made. The build calls then create objects, apply their keys and fill their
 * components, and Resolve looks up the collected references once the whole hierarchy exists.
 * Scopes hold the roots each source file can name, and the template chain lists the expansions
 * under way, which stops cycles. Bad data is reported with its JSON path and skipped piece by
 * piece, so the rest still loads.
 */
#include "engine/data/SceneBuilder.h"

#include <algorithm>

#include "engine/core/AssetTypes.h"
#include "engine/core/LayerMask.h"
#include "engine/core/NearestName.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"

namespace engine::data {

namespace {

// The registered type a mistyped name most likely meant, or where every type is listed.
std::string NearestTypeHint(const std::string& typeName) {
    std::vector<std::string> names;
    for (const TypeInfo* info : TypeRegistry::Global().All()) {
        // BuildComponents refuses a type without a create function, so suggesting one would only
        // lead to the same error again.
        if (info->create) {
            names.push_back(info->name);
        }
    }
    const std::string nearest = NearestName(typeName, names);
    return nearest.empty() ? std::string(" (docs/components.md lists the types)")
                           : "; did you mean '" + nearest + "'?";
}

// "; did you mean 'Ground'?" for a layer name one slip from a project layer, else "".
std::string NearestLayerHint(const std::string& name) {
    const std::string nearest = NearestName(name, LayerMask::Names());
    return nearest.empty() ? std::string() : "; did you mean '" + nearest + "'?";
}

// Templates may hold instances of other templates, to this depth.
constexpr size_t cMaxTemplateDepth = 16;

// A key that is read outside ApplyObjectKeys must be listed here, or it is reported as unknown
// even though it took effect.
constexpr const char* cObjectKeys[] = {"name",       "tag",      "layer",    "active",
                                       "static",     "position", "rotation", "scale",
                                       "components", "children", "template", "overrides"};

bool IsObjectKey(const std::string& key) {
    return std::any_of(std::begin(cObjectKeys), std::end(cObjectKeys),
                       [&](const char* k) { return key == k; });
}

// Walks from the type up through its bases, so a path may name a base type and still match a
// component of a derived one.
bool TypeNamed(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
        if (t->name == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The name and index pick the component first and `cast` is applied last: when the picked
// component is not of the asked type the answer is null, and later components are not tried.
Object* SelectComponent(GameObject& object, std::string_view part, Object* (*cast)(Object*)) {
    if (part.empty()) {
        if (Object* self = cast(&object)) {
            return self;
        }
        for (const auto& component : object.components()) {
            if (Object* match = cast(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    std::string_view typeName = part;
    int index = 0;
    if (size_t colon = part.find(':'); colon != std::string_view::npos) {
        typeName = part.substr(0, colon);
        std::string digits(part.substr(colon + 1));
        // At most six digits keep std::stoi within int. "Light:" and "Light:x" give null instead
        // of letting it throw.
        if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) {
            return nullptr;
        }
        index = std::stoi(digits);
    }
    for (const auto& component : object.components()) {
        // The index counts down only on components whose type matches, because && skips the
        // decrement for the others. With "Light:1" the first match takes it from 1 to 0 and the
        // second match is returned.
        if (TypeNamed(component->type(), typeName) && index-- == 0) {
            return cast(component.get());
        }
    }
    return nullptr;
}

// The first scope belongs to the source file itself. BuildScene and BuildRoot rely on it being at
// the front; templates add theirs behind it.
SceneBuilder::SceneBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {
    context_.file = file_;
    scopes_.push_back({file_, {}});
}

bool SceneBuilder::CheckScene(const Json& document) {
    if (!document.is_object()) {
        ReportDataError(file_, "",
                        "a scene file holds an object with an \"objects\" list, not " + Describe(document));
        return false;
    }
    auto objects = document.find("objects");
    // A scene without an "objects" list is valid and builds nothing.
    if (objects == document.end()) {
        return true;
    }
    if (!objects->is_array()) {
        ReportDataError(file_, "/objects", "expected a list of objects, found " + Describe(*objects));
        return false;
    }
    // Starts over for each check, then adds up all roots of the list, since the limit holds for
    // the whole load and not for one root.
    counted_ = 0;
    for (const Json& node : *objects) {
        CountObjects(node, 0);
    }
    return CheckCount();
}

bool SceneBuilder::CheckRoot(const Json& node) {
    counted_ = 0;
    // Level 1 is the level BuildRoot gives a root placed under a parent, so the depth limit cuts
    // both walks at the same place.
    CountObjects(node, 1);
    return CheckCount();
}

bool SceneBuilder::CheckCount() {
    // Exactly 200000 objects still load. The count stops at the first one beyond, so the message
    // can say "more than" but not how many.
    if (counted_ <= cMaxObjectsPerLoad) {
        return true;
    }
    ReportDataError(
        file_, "",
        "it would make more than " + std::to_string(cMaxObjectsPerLoad) +
            " objects (templates that hold several instances of each other multiply); not loaded");
    return false;
}

// An instance entry adds nothing for itself, because the template's root stands in for it. A
// template whose root has two children counts 3, and an instance of it that lists one more child
// counts 4.
void SceneBuilder::CountObjects(const Json& node, int level) {
    // Once the count is past the limit every remaining call returns here, which keeps multiplying
    // templates from being walked to the end.
    if (counted_ > cMaxObjectsPerLoad || !node.is_object() || level > cMaxObjectDepth) {
        return;
    }
    const size_t before = counted_;
    if (auto name = node.find("template"); name != node.end()) {
        // The same cycle and depth tests as in BuildTemplateInstance, but silent: the build
        // reports these cases itself, with their path.
        if (!name->is_string() || templateChain_.size() >= cMaxTemplateDepth ||
            std::find(templateChain_.begin(), templateChain_.end(), name->get_ref<const std::string&>()) !=
                templateChain_.end()) {
            return;
        }
        const Template* source = Resources::LoadTemplate(name->get_ref<const std::string&>());
        if (source == nullptr) {
            return;
        }
        // The chain holds a template only while its own root is walked. The instance's children
        // below are counted after the pop, so they may use the same template again without it
        // being taken for a cycle.
        templateChain_.push_back(name->get<std::string>());
        CountObjects(source->root(), level);
        templateChain_.pop_back();
        // Nothing was added, so the template's root is unusable. Build returns null for such an
        // instance and never gets to its children, so they are not counted either.
        if (counted_ == before) {
            return;
        }
    } else {
        ++counted_;
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const Json& child : *children) {
            CountObjects(child, level + 1);
        }
    }
}

std::vector<GameObject*> SceneBuilder::BuildScene(const Json& document) {
    std::vector<GameObject*> roots;
    if (!document.is_object()) {
        return roots;
    }
    // Unknown top-level keys are reported but do not stop the build.
    for (const auto& [key, value] : document.items()) {
        if (key != "objects") {
            ReportDataError(file_, "/" + key, "unknown scene key '" + key + "'");
        }
    }
    auto objects = document.find("objects");
    if (objects == document.end()) {
        return roots;
    }
    if (!objects->is_array()) {
        ReportDataError(file_, "/objects", "expected a list of objects, found " + Describe(*objects));
        return roots;
    }
    // The path uses the position in the file's list, not in the result. If the second of three
    // entries is unusable, the error names /objects/1 and two roots are returned.
    for (size_t i = 0; i < objects->size(); ++i) {
        if (GameObject* root =
                Build((*objects)[i], nullptr, "/objects/" + std::to_string(i), scopes_.front(), 0)) {
            roots.push_back(root);
        }
    }
    return roots;
}

// Build records only parentless objects as roots of their scope. A root under a parent is
// therefore added here, or paths in its own file could not start from it.
GameObject* SceneBuilder::BuildRoot(const Json& node, Transform* parent) {
    GameObject* root = Build(node, parent, "", scopes_.front(), parent != nullptr ? 1 : 0);
    if (root != nullptr && parent != nullptr) {
        scopes_.front().roots.emplace_back(root->name(), root);
    }
    return root;
}

GameObject* SceneBuilder::Build(const Json& node, Transform* parent, const std::string& where, Scope& scope,
                                int level) {
    if (!node.is_object()) {
        ReportDataError(scope.file, where, "expected an object, found " + Describe(node) + "; skipped");
        return nullptr;
    }
    if (level > cMaxObjectDepth) {
        ReportDataError(scope.file, where,
                        "objects nested deeper than " + std::to_string(cMaxObjectDepth) + " levels; skipped");
        return nullptr;
    }
    // The mere presence of the key decides; BuildTemplateInstance reports a value that is not a
    // string.
    if (node.contains("template")) {
        return BuildTemplateInstance(node, parent, where, scope, level);
    }
    std::string name = "GameObject";
    if (auto found = node.find("name"); found != node.end()) {
        // A bad name is reported, but the object is still made.
        if (std::string error = ReadString(*found, name); !error.empty()) {
            ReportDataError(scope.file, where + "/name", error);
        }
    }
    GameObject* object = world_.CreateGameObject(name);
    if (parent != nullptr) {
        object->transform()->SetParent(parent, false);
    } else {
        // Only roots are recorded. Children are reached by walking down from them, so a path
        // always begins with a root's name.
        scope.roots.emplace_back(name, object);
    }
    // Comes after SetParent, so the local position, rotation and scale from the file are the last
    // ones written.
    ApplyObjectKeys(node, *object, where, scope, false);
    if (auto found = node.find("components"); found != node.end()) {
        BuildComponents(*found, *object, where + "/components", scope);
    }
    if (auto found = node.find("children"); found != node.end()) {
        BuildChildren(*found, *object, where + "/children", scope, level);
    }
    return object;
}

// Builds the template's root in a scope of its own, then lays the entry's name, keys, overrides,
// components and children over it. That second half uses the caller's scope, so its errors name
// the caller's file and its references start from the caller's roots.
GameObject* SceneBuilder::BuildTemplateInstance(const Json& node, Transform* parent, const std::string& where,
                                                Scope& scope, int level) {
    std::string name;
    if (std::string error = ReadString(node["template"], name); !error.empty()) {
        ReportDataError(scope.file, where + "/template", error + "; object skipped");
        return nullptr;
    }
    // If A holds B and B holds A, the chain is A, B when A comes up again, and the inner A is
    // skipped instead of recursing without end.
    if (std::find(templateChain_.begin(), templateChain_.end(), name) != templateChain_.end()) {
        ReportDataError(scope.file, where + "/template", "template '" + name + "' holds itself; skipped");
        return nullptr;
    }
    if (templateChain_.size() >= cMaxTemplateDepth) {
        ReportDataError(
            scope.file, where + "/template",
            "templates nested deeper than " + std::to_string(cMaxTemplateDepth) + "; '" + name + "' skipped");
        return nullptr;
    }
    const Template* source = Resources::LoadTemplate(name);
    if (source == nullptr) {
        ReportDataError(scope.file, where + "/template", "unknown template '" + name + "'; object skipped");
        return nullptr;
    }
    // The template's own paths start from its root under the name its file gives it.
    Scope& inner = scopes_.emplace_back();
    // `inner` and `scope` stay valid while nested templates add more scopes, because adding at the
    // end of a deque moves no element. The scope is kept after the build, since Resolve still
    // reads its roots.
    inner.file = DisplayPath(source->file());
    const void* outerScope = context_.scope;
    const std::string outerFile = context_.file;
    context_.scope = &inner;
    context_.file = inner.file;
    templateChain_.push_back(name);
    // The level is passed on unchanged: the template's root takes the place of the instance entry
    // and is not one step deeper.
    GameObject* object = Build(source->root(), parent, "", inner, level);
    templateChain_.pop_back();
    // Restored before the null check, so a template that made nothing also leaves the context as
    // it was.
    context_.scope = outerScope;
    context_.file = outerFile;
    if (object == nullptr) {
        return nullptr;
    }
    if (parent != nullptr) {
        // Build recorded nothing for an object with a parent, so the template's scope gets its
        // root here. This has to come before the rename below, because the template's own paths
        // use the name from its file.
        inner.roots.emplace_back(object->name(), object);
    } else {
        // Build has already put a parentless root into the template's scope, so only the caller's
        // scope is missing. With a template root "Crate" placed as "Box1", paths in the template
        // start with "Crate" and paths in the caller's file with "Box1".
        scope.roots.emplace_back(node.contains("name") && node["name"].is_string()
                                     ? node["name"].get<std::string>()
                                     : object->name(),
                                 object);
    }
    if (auto found = node.find("name"); found != node.end()) {
        std::string rename;
        if (std::string error = ReadString(*found, rename); !error.empty()) {
            ReportDataError(scope.file, where + "/name", error);
        } else {
            object->SetName(rename);
        }
    }
    ApplyObjectKeys(node, *object, where, scope, true);
    // Runs before the entry's own components and children are added, so a target finds what the
    // template supplied or an earlier override added, not what this entry adds further down.
    if (auto found = node.find("overrides"); found != node.end()) {
        ApplyOverrides(*found, *object, where + "/overrides", scope, level);
    }
    if (auto found = node.find("components"); found != node.end()) {
        BuildComponents(*found, *object, where + "/components", scope);
    }
    if (auto found = node.find("children"); found != node.end()) {
        BuildChildren(*found, *object, where + "/children", scope, level);
    }
    return object;
}

// Touches only the keys that are present, so an instance keeps the template's values for the ones
// it leaves out. Each key fails on its own: a bad value is reported, its setter is not called, and
// the loop goes on.
void SceneBuilder::ApplyObjectKeys(const Json& node, GameObject& object, const std::string& where,
                                   const Scope& scope, bool instance) {
    Transform& transform = *object.transform();
    for (const auto& [key, value] : node.items()) {
        const std::string at = where + "/" + key;
        std::string error;
        if (key == "tag") {
            std::string tag;
            error = ReadString(value, tag);
            if (error.empty() && !Tags::IsDefined(tag)) {
                const std::string nearest = NearestName(tag, Tags::All());
                error = "tag '" + tag + "' is not defined in the project settings" +
                        (nearest.empty() ? "; the tags are " + ListNames(Tags::All())
                                         : "; did you mean '" + nearest + "'?");
            }
            if (error.empty()) {
                object.SetTag(tag);
            }
        } else if (key == "layer") {
            // A string is looked up as a layer name, any other value is read as a number.
            int layer = -1;
            if (value.is_string()) {
                layer = LayerMask::NameToLayer(value.get<std::string>());
                if (layer < 0) {
                    error = "unknown layer '" + value.get<std::string>() + "'" +
                            NearestLayerHint(value.get<std::string>());
                }
            } else if (error = ReadInt(value, layer);
                       error.empty() && (layer < 0 || layer >= LayerMask::cLayerCount)) {
                // Reached only when the number could be read. An error from ReadInt stays in
                // `error` as it is, and either one keeps SetLayer from running.
                error = "layer " + std::to_string(layer) + " is outside 0..31";
            }
            if (error.empty()) {
                object.SetLayer(layer);
            }
        } else if (key == "active") {
            bool active = true;
            if (error = ReadBool(value, active); error.empty()) {
                object.SetActive(active);
            }
        } else if (key == "static") {
            bool isStatic = false;
            if (error = ReadBool(value, isStatic); error.empty()) {
                object.isStatic = isStatic;
            }
        } else if (key == "position") {
            Vector3 position;
            if (error = ReadVector3(value, position); error.empty()) {
                transform.SetLocalPosition(position);
            }
        } else if (key == "rotation") {
            Quaternion rotation;
            if (error = ReadRotation(value, rotation); error.empty()) {
                transform.SetLocalRotation(rotation);
            }
        } else if (key == "scale") {
            Vector3 scale;
            if (error = ReadVector3(value, scale); error.empty()) {
                transform.SetLocalScale(scale);
            }
        } else if (!IsObjectKey(key) || (!instance && (key == "template" || key == "overrides"))) {
            // Keys that the caller reads, such as "children", do not come here. "overrides" does
            // on a plain object, because only an instance has template content to override.
            error = "unknown object key '" + key + "'";
        }
        if (!error.empty()) {
            ReportDataError(scope.file, at, error);
        }
    }
}

// Each entry stands alone: an unusable one is reported and skipped, and the following ones are
// still built in list order.
void SceneBuilder::BuildComponents(const Json& list, GameObject& object, const std::string& where,
                                   Scope& scope) {
    if (!list.is_array()) {
        ReportDataError(scope.file, where, "expected a list of components, found " + Describe(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string at = where + "/" + std::to_string(i);
        std::string typeName;
        if (!entry.is_object() || !entry.contains("type") || !ReadString(entry["type"], typeName).empty()) {
            ReportDataError(scope.file, at, "a component needs a \"type\" name; skipped");
            continue;
        }
        // The object already has its transform, which ApplyObjectKeys fills, so an entry here
        // would be a second way to write the same values.
        if (typeName == "Transform") {
            ReportDataError(scope.file, at,
                            "the transform is written with the object's position, rotation and scale");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        if (type == nullptr || !type->create) {
            ReportDataError(
                scope.file, at + "/type",
                "unknown component type '" + typeName + "'" + NearestTypeHint(typeName) + "; skipped");
            continue;
        }
        Component* component = nullptr;
        if (type->disallowMultiple) {
            // A type another component required may already be there; the file's entry fills it.
            for (const auto& existing : object.components()) {
                // Compares the exact type, so a component of a derived type does not take an entry
                // meant for its base. Two entries of one such type in a list fill the same
                // component, the second after the first.
                if (&existing->type() == type) {
                    component = existing.get();
                }
            }
        }
        if (component == nullptr) {
            component = object.AddComponent(*type);
        }
        if (component == nullptr) {
            continue;
        }
        ReadComponent(entry, *component, at, scope);
    }
}

// Serves both component entries and overrides, which is why "type" and "target" both pass the key
// loop; the callers have already read them.
void SceneBuilder::ReadComponent(const Json& entry, Component& component, const std::string& where,
                                 Scope& scope) {
    for (const auto& [key, value] : entry.items()) {
        if (key == "type" || key == "fields" || key == "target") {
            continue;
        }
        if (key == "enabled") {
            bool enabled = true;
            if (std::string error = ReadBool(value, enabled); !error.empty()) {
                ReportDataError(scope.file, where + "/enabled", error);
            } else {
                component.SetEnabledFromData(enabled);
            }
            continue;
        }
        ReportDataError(scope.file, where + "/" + key, "unknown component key '" + key + "'");
    }
    // An entry may do no more than switch the component on or off, so missing fields are not an
    // error.
    auto fields = entry.find("fields");
    if (fields == entry.end()) {
        return;
    }
    if (!fields->is_object()) {
        ReportDataError(scope.file, where + "/fields",
                        "expected an object of fields, found " + Describe(*fields));
        return;
    }
    // References read below are looked up from the scope set here. For an override that is the
    // scope of the file that wrote it, so its paths start from that file's roots and not from the
    // template's.
    const void* savedScope = context_.scope;
    const std::string savedFile = context_.file;
    context_.scope = &scope;
    context_.file = scope.file;
    JsonFieldReader reader(*fields, where + "/fields", context_);
    component.VisitFields(reader);
    // Has to follow the visit, because only then has the component named the fields it knows.
    reader.ReportUnknownFields();
    context_.scope = savedScope;
    context_.file = savedFile;
}

// A target is a child path, then "#" and a component part. "Arm/Hand#Light:1" has its hash at 8,
// so the path "Arm/Hand" is walked from the instance and "Light:1" goes to SelectComponent.
// "#Light" has an empty path and means the instance's root.
void SceneBuilder::ApplyOverrides(const Json& list, GameObject& instance, const std::string& where,
                                  Scope& scope, int level) {
    if (!list.is_array()) {
        ReportDataError(scope.file, where, "expected a list of overrides, found " + Describe(list));
        return;
    }
    // Captures nothing, so it converts to the plain function pointer SelectComponent takes. It
    // accepts any component, since the target's type is given by name.
    Object* (*anyComponent)(Object*) = [](Object* o) -> Object* { return dynamic_cast<Component*>(o); };
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string at = where + "/" + std::to_string(i);
        std::string target;
        if (!entry.is_object() || !entry.contains("target") || !ReadString(entry["target"], target).empty()) {
            ReportDataError(scope.file, at,
                            "an override needs a \"target\" path inside the instance; skipped");
            continue;
        }
        const size_t hash = target.find('#');
        const std::string path = target.substr(0, hash);
        GameObject* object = &instance;
        size_t start = 0;
        // Goes down one path segment per turn. A segment that is not found sets the object to
        // null, which ends the walk and leads to the error below.
        while (object != nullptr && start < path.size()) {
            size_t slash = path.find('/', start);
            if (slash == std::string::npos) {
                slash = path.size();
            }
            Transform* child = object->transform()->Find(std::string_view(path).substr(start, slash - start));
            object = child != nullptr ? child->gameObject() : nullptr;
            start = slash + 1;
        }
        // An empty target is kept out and reported below; the instance entry's own "components"
        // and "children" keys add to its root.
        if (object != nullptr && hash == std::string::npos && !path.empty()) {
            // An object inside the instance: components and children added to it.
            for (const auto& [key, value] : entry.items()) {
                if (key == "components") {
                    BuildComponents(value, *object, at + "/components", scope);
                } else if (key == "children") {
                    // Keeps the depth limit right for objects added deep inside the instance.
                    // "Arm/Hand" has one slash, so its depth is 2: with the instance at level 3,
                    // Hand is at level 5 and its new children are built at 6.
                    const int depth = static_cast<int>(std::count(path.begin(), path.end(), '/')) + 1;
                    BuildChildren(value, *object, at + "/children", scope, level + depth);
                } else if (key != "target") {
                    ReportDataError(scope.file, at + "/" + key,
                                    "an override of an object adds \"components\" and \"children\"; '" + key +
                                        "' is for a component (write \"" + target + "#Type\")");
                }
            }
            continue;
        }
        Object* found = nullptr;
        if (object != nullptr && hash != std::string::npos) {
            found = SelectComponent(*object, std::string_view(target).substr(hash + 1), anyComponent);
        }
        auto* component = dynamic_cast<Component*>(found);
        // A path that leads nowhere, an empty target and an unknown component part all end here
        // with one message.
        if (component == nullptr) {
            ReportDataError(scope.file, at + "/target",
                            "'" + target +
                                "' names no component nor object inside the instance (write \"Child#Type\" "
                                "or \"Child\"); "
                                "skipped");
            continue;
        }
        ReadComponent(entry, *component, at, scope);
    }
}

void SceneBuilder::BuildChildren(const Json& list, GameObject& object, const std::string& where, Scope& scope,
                                 int level) {
    if (!list.is_array()) {
        ReportDataError(scope.file, where, "expected a list of child objects, found " + Describe(list));
        return;
    }
    // An unusable child is skipped with its own error, and its siblings are still built.
    for (size_t i = 0; i < list.size(); ++i) {
        Build(list[i], object.transform(), where + "/" + std::to_string(i), scope, level + 1);
    }
}

// Must follow the build, since a reference may name an object that stands later in the file than
// the component holding it.
void SceneBuilder::Resolve() {
    ResolvePending(context_, [this](const RefRequest& request) { return ResolveRef(request); });
}

// The first segment picks a root, from the scope if it has one of that name and else from the
// world; the other segments walk down its children. Asking the scope first keeps a template's
// paths inside their own instance when another root has the same name.
GameObject* SceneBuilder::FindPath(std::string_view path, const Scope* scope) const {
    if (path.empty()) {
        return nullptr;
    }
    // For "Door/Hinge" the slash is at 4 and `first` is "Door". The loop at the end then starts at
    // 5, finds no further slash, looks up "Hinge" and stops.
    size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    GameObject* object = nullptr;
    if (scope != nullptr) {
        for (const auto& [name, root] : scope->roots) {
            // When roots share a name, the first one recorded wins. An entry whose reference is
            // empty is passed over.
            if (name == first && root) {
                object = root.Get();
                break;
            }
        }
    }
    if (object == nullptr) {
        // Roots of other loaded scenes (kept objects included), never template roots.
        for (GameObject* candidate : world_.objects()) {
            if (candidate != nullptr && !candidate->IsRemoved() && !candidate->IsPendingDestroy() &&
                candidate->transform()->parent() == nullptr && candidate->scene() != cTemplateScene &&
                candidate->name() == first) {
                object = candidate;
                break;
            }
        }
    }
    while (object != nullptr && slash != std::string_view::npos) {
        const size_t start = slash + 1;
        slash = path.find('/', start);
        // When no slash is left, npos serves as the length and takes the rest of the path.
        Transform* child = object->transform()->Find(
            path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        object = child != nullptr ? child->gameObject() : nullptr;
    }
    return object;
}

// Tries the possible meanings of the text in a fixed order: an asset if the type is an asset type,
// an object path, a template's root, and last an asset for the other types. The first hit wins,
// and a miss gives one error and null.
Object* SceneBuilder::ResolveRef(const RefRequest& request) {
    if (!request.value.is_string()) {
        ReportDataError(request.file, request.where,
                        "expected a path or a name, found " + Describe(request.value));
        return nullptr;
    }
    const std::string& text = request.value.get_ref<const std::string&>();
    // Asset types ask Resources before the scene, so an object that happens to have the same name
    // does not hide the asset.
    const bool assetType = AssetTypes::Find(request.type) != nullptr;
    if (assetType) {
        if (Object* asset = Resources::Load(text, request.type, request.cast)) {
            return asset;
        }
    }
    const size_t hash = text.find('#');
    const std::string_view path = std::string_view(text).substr(0, hash);
    const std::string_view part =
        hash == std::string::npos ? std::string_view() : std::string_view(text).substr(hash + 1);
    GameObject* object = FindPath(path, static_cast<const Scope*>(request.scope));
    if (object == nullptr && path.find('/') == std::string_view::npos) {
        object = Resources::LoadTemplateRoot(path);
    }
    if (object != nullptr) {
        if (Object* selected = SelectComponent(*object, part, request.cast)) {
            return selected;
        }
        // An object that was found settles the meaning of the path, so no later step is tried when
        // it lacks the wanted component.
        ReportDataError(request.file, request.where,
                        "'" + text + "' has no component of the referenced type; the reference stays empty");
        return nullptr;
    }
    // Asset types have already asked Resources at the top, and a text with "#" names a component,
    // so neither asks here.
    if (!assetType && hash == std::string::npos) {
        if (Object* asset = Resources::Load(text, request.type, request.cast)) {
            return asset;
        }
    }
    ReportDataError(request.file, request.where, "reference '" + text + "' was not found; it stays empty");
    return nullptr;
}

}  // namespace engine::data
