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
/// Objects nested deeper than this below a root, counting through template instances, are skipped.
constexpr int cMaxObjectDepth = 128;
/// One load (a scene, or one template's root) that would make more objects than this is refused
/// whole, before anything is made: templates that list each other can multiply without bound.
constexpr size_t cMaxObjectsPerLoad = 200000;

class SceneBuilder {
public:
    /// `file` names the source in log lines.
    SceneBuilder(World& world, std::string file);

    /// False, after one error line, when `document` is not a scene or would make more than
    /// cMaxObjectsPerLoad objects; call before anything of the current scenes is removed.
    bool CheckScene(const Json& document);
    /// The same for one object entry (a template file's root).
    bool CheckRoot(const Json& node);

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

    // `level` is the object's depth below its root; the template chain is the templates being
    // expanded around it, outermost first.
    GameObject* Build(const Json& node, Transform* parent, const std::string& where, Scope& scope, int level);
    GameObject* BuildTemplateInstance(const Json& node, Transform* parent, const std::string& where,
                                      Scope& scope, int level);
    // Adds to counted_ the objects that building `node` makes, as Build would; stops early once
    // past cMaxObjectsPerLoad, so the count costs no more than that many steps.
    void CountObjects(const Json& node, int level);
    bool CheckCount();
    void ApplyObjectKeys(const Json& node, GameObject& object, const std::string& where, const Scope& scope,
                         bool instance);
    void BuildComponents(const Json& list, GameObject& object, const std::string& where, Scope& scope);
    void ReadComponent(const Json& entry, Component& component, const std::string& where, Scope& scope);
    void ApplyOverrides(const Json& list, GameObject& instance, const std::string& where, Scope& scope,
                        int level);
    void BuildChildren(const Json& list, GameObject& object, const std::string& where, Scope& scope,
                       int level);

    Object* ResolveRef(const RefRequest& request);
    GameObject* FindPath(std::string_view path, const Scope* scope) const;

    World& world_;
    std::string file_;
    // Deque: pending references keep pointers to their scope.
    std::deque<Scope> scopes_;
    ReadContext context_;
    std::vector<std::string> templateChain_;
    size_t counted_ = 0;
};

/// The component a path's "#Type" or "#Type:index" part names on `object`; with no part, the
/// object itself when `cast` accepts it, else its first component that `cast` accepts.
Object* SelectComponent(GameObject& object, std::string_view part, Object* (*cast)(Object*));

}  // namespace engine::data
