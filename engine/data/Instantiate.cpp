/*
 * Copies a GameObject hierarchy inside its own world in two passes. The first creates an object
 * for each source, with pose, scale and components, and records every original and its counterpart
 * in one map. The second sends the component fields through JsonFieldWriter and JsonFieldReader,
 * then lets ResolvePending redirect references through that map, which must be complete by then.
 * Both passes run inside one creation batch, closed only after fields, references and the root's
 * name are set. The public overloads differ only in the Request they hand to Copy.
 */
#include "engine/data/Instantiate.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFieldWriter.h"

namespace engine {

namespace {

// Decides the root's pose only; children take their local pose. Take an original at local (1,0,0)
// and world (4,0,0), and a new unrotated, unscaled parent at (10,0,0): UnderParentLocal puts the
// copy at world (11,0,0), UnderParentWorld leaves it at (4,0,0).
enum class Placement { KeepWorld, AtPose, UnderParentLocal, UnderParentWorld };

// position and rotation are read only for AtPose. parent must be set for the two UnderParent
// placements, is optional for AtPose and is ignored by KeepWorld.
struct Request {
    Placement placement = Placement::KeepWorld;
    Vector3 position;
    Quaternion rotation;
    Transform* parent = nullptr;
};

// Lists a parent before its children, the order in which Copy needs them to find the parent's
// copy.
void Collect(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform()->children()) {
        Collect(*child->gameObject(), out);
    }
}

// Returns null when nothing can be copied. The early returns all come before BeginCreationBatch,
// so none of them leaves a batch open.
Object* Copy(Object* original, const Request& request) {
    if (original == nullptr || original->IsRemoved()) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    auto* sourceRoot = dynamic_cast<GameObject*>(original);
    if (sourceRoot == nullptr) {
        // A component stands for its whole object; its counterpart is looked up in the map at the
        // end.
        if (auto* component = dynamic_cast<Component*>(original)) {
            sourceRoot = component->gameObject();
        }
    }
    if (sourceRoot == nullptr || sourceRoot->world() == nullptr) {
        Debug::LogError("Instantiate copies scene objects and templates; '" + original->name() +
                        "' is neither.");
        return nullptr;
    }
    World& world = *sourceRoot->world();
    // A world that is shutting down gets no new objects, and this is not logged as an error.
    if (world.IsQuitting()) {
        return nullptr;
    }
    if (request.parent != nullptr && (request.parent->IsRemoved() || request.parent->world() != &world)) {
        Debug::LogError("Instantiate was given a parent that is destroyed or in another world.", original);
        return nullptr;
    }

    // The list is finished before the first copy exists. A request.parent inside the original
    // hierarchy therefore cannot make the copy include itself.
    std::vector<GameObject*> sources;
    Collect(*sourceRoot, sources);
    std::unordered_map<const Object*, Object*> copies;
    std::vector<std::pair<Component*, Component*>> componentPairs;

    world.BeginCreationBatch();
    GameObject* rootCopy = nullptr;
    for (GameObject* source : sources) {
        GameObject* copy = world.CreateGameObject(source->name());
        copy->SetTag(source->tag());
        copy->SetLayer(source->layer());
        copy->isStatic = source->isStatic;
        copy->hideFlags = source->hideFlags;
        copy->SetActive(source->activeSelf());
        Transform& from = *source->transform();
        Transform& to = *copy->transform();
        if (source == sourceRoot) {
            rootCopy = copy;
            switch (request.placement) {
                case Placement::KeepWorld:
                    to.SetPositionAndRotation(from.position(), from.rotation());
                    break;
                case Placement::AtPose:
                    // The parent comes first because the pose that follows is a world pose;
                    // attaching afterwards with false would reinterpret it as local.
                    if (request.parent != nullptr) {
                        to.SetParent(request.parent, false);
                    }
                    to.SetPositionAndRotation(request.position, request.rotation);
                    break;
                case Placement::UnderParentLocal:
                    to.SetParent(request.parent, false);
                    to.SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
                    break;
                case Placement::UnderParentWorld:
                    to.SetParent(request.parent, false);
                    to.SetPositionAndRotation(from.position(), from.rotation());
                    break;
            }
        } else {
            // Parents precede children in sources, so at() finds the entry. Leaving out that order
            // would make it throw.
            to.SetParent(static_cast<GameObject*>(copies.at(from.parent()->gameObject()))->transform(),
                         false);
            to.SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
        }
        // The local scale is copied for every placement, so under a scaled parent the copy's world
        // size can differ from the original's.
        to.SetLocalScale(from.localScale());
        copies[source] = copy;
        copies[&from] = &to;
        for (const auto& component : source->components()) {
            // The transform exists already and its values were set above, so it is neither added
            // again nor sent through the field pass.
            if (component.get() == &from) {
                continue;
            }
            const TypeInfo& type = component->type();
            Component* made = nullptr;
            // Such a type may already be on the copy, for instance put there along with an earlier
            // component. That one is reused and paired with the source, since a second is not
            // allowed.
            if (type.disallowMultiple) {
                for (const auto& existing : copy->components()) {
                    if (&existing->type() == &type) {
                        made = existing.get();
                    }
                }
            }
            if (made == nullptr) {
                made = copy->AddComponent(type);
            }
            if (made != nullptr) {
                copies[component.get()] = made;
                componentPairs.emplace_back(component.get(), made);
            }
        }
    }

    // Fields go through the same visitor as files; references travel as indices into `table`.
    std::vector<RefBase> table;
    data::ReadContext context;
    context.file = "Instantiate(" + sourceRoot->name() + ")";
    std::vector<data::Json> written;
    written.reserve(componentPairs.size());
    // Each source is written and read straight back into its copy. References only get queued in
    // context here, because the table still points at the originals.
    for (auto& [source, copy] : componentPairs) {
        data::JsonFieldWriter writer(&table);
        source->VisitFields(writer);
        written.push_back(std::move(writer.result()));
        data::JsonFieldReader reader(written.back(), "", context);
        copy->VisitFields(reader);
        copy->SetEnabledFromData(source->enabledInData());
    }
    data::ResolvePending(context, [&](const data::RefRequest& ref) -> Object* {
        // A value without a "$ref" index becomes table.size(), which the range check below turns
        // into a null reference.
        const auto index = ref.value.is_object() ? ref.value.value("$ref", table.size()) : table.size();
        if (index >= table.size()) {
            return nullptr;
        }
        Object* target = table[index].GetObject();
        // Targets inside the hierarchy are swapped for their copies; others stay as they are.
        if (auto mapped = copies.find(target); mapped != copies.end()) {
            target = mapped->second;
        }
        return target != nullptr ? ref.cast(target) : nullptr;
    });
    rootCopy->SetName(sourceRoot->name() + "(Clone)");
    world.EndCreationBatch();

    if (original == sourceRoot) {
        return rootCopy;
    }
    // This also finds a Transform original, as transforms are in the map. A component for which no
    // copy could be made gives null.
    auto found = copies.find(original);
    return found != copies.end() ? found->second : nullptr;
}

}  // namespace

Object* Instantiate(Object* original) {
    return Copy(original, {});
}

Object* Instantiate(Object* original, const Vector3& position, const Quaternion& rotation) {
    return Copy(original, {Placement::AtPose, position, rotation, nullptr});
}

Object* Instantiate(Object* original, const Vector3& position, const Quaternion& rotation,
                    Transform* parent) {
    return Copy(original, {Placement::AtPose, position, rotation, parent});
}

Object* Instantiate(Object* original, Transform* parent, bool worldPositionStays) {
    if (parent == nullptr) {
        return Copy(original, {});
    }
    return Copy(
        original,
        {worldPositionStays ? Placement::UnderParentWorld : Placement::UnderParentLocal, {}, {}, parent});
}

}  // namespace engine
