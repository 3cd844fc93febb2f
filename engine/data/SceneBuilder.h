#pragma once

// Private to engine/data: builds object hierarchies from the scene-file object format and
// resolves the references they hold. Scene loads and template materialisation use it; callers
// open the world's creation batch around it so that Awake runs only after Resolve.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/JsonFieldReader.h"

namespace engine {
class World;
}

namespace engine::data {

/// The scene handle of template roots: outside every scene, so no load removes them.
constexpr int cTemplateScene = -2;

class SceneBuilder {
public:
    /// `file` names the source in log lines.
    SceneBuilder(World& world, std::string file);

    /// Builds every entry of the document's "objects" list as a root; returns the roots built.
    std::vector<GameObject*> BuildScene(const Json& document);
    /// Builds one object entry (a template file's root) under `parent`; null when unusable.
    GameObject* BuildRoot(const Json& node, Transform* parent);
    /// Resolves the references collected so far.
    void Resolve();

private:
    struct Scope {
        std::string file;
        // The roots paths start from, under the names the file gives them.
        std::vector<std::pair<std::string, Ref<GameObject>>> roots;
    };

    GameObject* Build(const Json& node, Transform* parent, const std::string& where, Scope& scope, int depth);
    GameObject* BuildTemplateInstance(const Json& node, Transform* parent, const std::string& where,
                                      Scope& scope, int depth);
    void ApplyObjectKeys(const Json& node, GameObject& object, const std::string& where, const Scope& scope,
                         bool instance);
    void BuildComponents(const Json& list, GameObject& object, const std::string& where, Scope& scope);
    void ReadComponent(const Json& entry, Component& component, const std::string& where, Scope& scope);
    void ApplyOverrides(const Json& list, GameObject& instance, const std::string& where, Scope& scope);
    void BuildChildren(const Json& list, GameObject& object, const std::string& where, Scope& scope,
                       int depth);

    Object* ResolveRef(const RefRequest& request);
    GameObject* FindPath(std::string_view path, const Scope* scope) const;

    World& world_;
    std::string file_;
    // Deque: pending references keep pointers to their scope.
    std::deque<Scope> scopes_;
    ReadContext context_;
};

/// The component a path's "#Type" or "#Type:index" part names on `object`; with no part, the
/// object itself when `cast` accepts it, else its first component that `cast` accepts.
Object* SelectComponent(GameObject& object, std::string_view part, Object* (*cast)(Object*));

}  // namespace engine::data
