/*
 * Finds files by name under the resources folder and turns them into assets and templates that are
 * cached and shared. FindFile searches a sorted index of the folder; Load and LoadTemplate check
 * their caches, call a loader when there is no entry, and keep ownership of the result.
 * LoadTemplateRoot goes a step further: the current world's TemplateStore builds an inactive
 * object tree from the template data and returns that same root while it exists. UnloadAll empties
 * the caches and the index, but not the roots a world has built.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/data/ProjectPaths.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/Template.h"

namespace engine {

namespace {

constexpr std::string_view cTemplateExtension = ".template.json";

struct Store {
    std::filesystem::path indexedRoot;
    bool indexed = false;
    // Relative paths with '/', sorted, so a name found twice always gives the same file.
    std::vector<std::string> files;
    // Key: extension + '\n' + file.
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    // A null entry marks a template file that was found but could not be loaded.
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Scans again only when the resources folder has changed to another path or after UnloadAll, so a
// file added in between is not seen.
void Index(Store& store) {
    const std::filesystem::path root = ProjectPaths::Resources();
    if (store.indexed && store.indexedRoot == root) {
        return;
    }
    store.indexed = true;
    store.indexedRoot = root;
    store.files.clear();
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) {
            store.files.push_back(std::filesystem::relative(it->path(), root, error).generic_string());
        }
    }
    std::sort(store.files.begin(), store.files.end());
}

// The holding area of one world: an inactive root outside every scene whose children are the
// materialised template roots. Being under an inactive parent, they never wake or run.
class TemplateStore final : public WorldSystem {
public:
    explicit TemplateStore(World& world) : world_(world) {}

    // While the world is quitting, a root already built is still returned but no new one is made.
    GameObject* Root(std::string_view name) {
        if (auto found = roots_.find(name); found != roots_.end()) {
            if (found->second) {
                return found->second.Get();
            }
            // The emptied reference has to go, because emplace below would not replace an existing
            // entry.
            roots_.erase(found);
        }
        if (world_.IsQuitting()) {
            return nullptr;
        }
        const Template* source = Resources::LoadTemplate(name);
        if (source == nullptr) {
            return nullptr;
        }
        // A template's references may name other templates, made here in turn.
        if (making_ >= cMaxMaking) {
            data::ReportDataError(data::DisplayPath(source->file()), "",
                                  "templates referring to templates deeper than " +
                                      std::to_string(cMaxMaking) + "; '" + std::string(name) + "' not made");
            return nullptr;
        }
        data::SceneBuilder builder(world_, data::DisplayPath(source->file()));
        if (!builder.CheckRoot(source->root())) {
            return nullptr;
        }
        // Raised after the last early return, so this count and the creation batch are each closed
        // again below. Resolve can call Root again, and the count then measures the nesting.
        ++making_;
        world_.BeginCreationBatch();
        // The holder and the template's objects are created under cTemplateScene. The old value is
        // back before Resolve runs, and a nested Root call sets it for itself.
        const int savedScene = world_.creationScene;
        world_.creationScene = data::cTemplateScene;
        if (!holder_) {
            holder_ = world_.CreateGameObject("Templates");
            holder_->SetActive(false);
        }
        GameObject* root = builder.BuildRoot(source->root(), holder_->transform());
        world_.creationScene = savedScene;
        if (root != nullptr) {
            // Registered before its references resolve, so a template naming itself finds this root.
            roots_.emplace(std::string(name), root);
            builder.Resolve();
        }
        world_.EndCreationBatch();
        --making_;
        return root;
    }

private:
    static constexpr int cMaxMaking = 16;

    World& world_;
    int making_ = 0;
    Ref<GameObject> holder_;
    std::map<std::string, Ref<GameObject>, std::less<>> roots_;
};

}  // namespace

std::unique_ptr<Object> Template::LoadFile(const std::filesystem::path& file) {
    data::Json root;
    std::string error;
    if (!data::ParseFile(file, root, error)) {
        data::ReportDataError(data::DisplayPath(file), "", error);
        return nullptr;
    }
    if (!root.is_object()) {
        data::ReportDataError(data::DisplayPath(file), "",
                              "a template holds one object, not " + data::Describe(root));
        return nullptr;
    }
    return std::make_unique<Template>(std::move(root), file);
}

std::filesystem::path Resources::FindFile(std::string_view name, std::string_view extension) {
    if (name.empty()) {
        return {};
    }
    Store& store = TheStore();
    Index(store);
    std::string wanted = std::string(name) + std::string(extension);
    // Matches the whole relative path or the bare file name, nothing in between. "Gun" and
    // "Props/Gun" both find Props/Gun.template.json, but "Props/Gun" does not find
    // Old/Props/Gun.template.json.
    for (const std::string& file : store.files) {
        const size_t slash = file.rfind('/');
        const std::string_view fileName =
            slash == std::string::npos ? std::string_view(file) : std::string_view(file).substr(slash + 1);
        if (file == wanted || fileName == wanted) {
            return store.indexedRoot / file;
        }
    }
    return {};
}

Object* Resources::Load(std::string_view name, std::type_index type, Object* (*cast)(Object*)) {
    if (name.empty()) {
        return nullptr;
    }
    Store& store = TheStore();
    // The loader registered for exactly this type first, then any whose assets are of it.
    std::vector<const AssetTypes::Entry*> entries;
    for (const AssetTypes::Entry& entry : AssetTypes::All()) {
        if (entry.type == type) {
            entries.insert(entries.begin(), &entry);
        } else {
            entries.push_back(&entry);
        }
    }
    // A missing file, a failed load or an asset of the wrong type moves on to the next loader.
    // Failed loads are not remembered, so a later request tries them again.
    for (const AssetTypes::Entry* entry : entries) {
        const std::filesystem::path file = FindFile(name, entry->extension);
        if (file.empty()) {
            continue;
        }
        // Keyed by file, so "Shot" and "Audio/Shot" give the same asset.
        const std::string key = entry->extension + '\n' + file.generic_string();
        // The extension is part of the key because two loaders can match one file: "Gun.template"
        // with .json and "Gun" with .template.json.
        auto cached = store.assets.find(key);
        if (cached == store.assets.end()) {
            std::unique_ptr<Object> loaded = entry->load(file);
            if (loaded == nullptr) {
                continue;
            }
            std::string fileName = file.filename().string();
            // Cut by length, since stem() would remove only the last part: Gun.template.json has
            // 17 characters, and less the 14 of .template.json that leaves Gun.
            loaded->SetName(fileName.substr(0, fileName.size() - entry->extension.size()));
            cached = store.assets.emplace(key, std::move(loaded)).first;
        }
        // An asset that cast refuses stays cached for a request whose type fits it.
        if (Object* match = cast(cached->second.get())) {
            return match;
        }
    }
    return nullptr;
}

// Cached under the name as asked, so "Gun" and "Props/Gun" give separate Template objects for one
// file. A name with no file is not remembered.
const Template* Resources::LoadTemplate(std::string_view name) {
    Store& store = TheStore();
    if (auto found = store.templates.find(name); found != store.templates.end()) {
        return found->second.get();
    }
    const std::filesystem::path file = FindFile(name, cTemplateExtension);
    if (file.empty()) {
        return nullptr;
    }
    std::unique_ptr<Object> loaded = Template::LoadFile(file);
    if (loaded == nullptr) {
        // Remembered, so an unusable file is reported once.
        store.templates.emplace(std::string(name), nullptr);
        return nullptr;
    }
    loaded->SetName(std::string(name));
    // The cast holds because LoadFile creates nothing but Template objects.
    auto* result = static_cast<Template*>(loaded.release());
    store.templates.emplace(std::string(name), std::unique_ptr<Template>(result));
    return result;
}

// Built roots belong to a world, so without a current one there is nothing to return.
GameObject* Resources::LoadTemplateRoot(std::string_view name) {
    World* world = World::Current();
    if (world == nullptr || name.empty()) {
        return nullptr;
    }
    return world->GetSystem<TemplateStore>().Root(name);
}

// Destroys the assets and templates the caches own, so pointers from Load and LoadTemplate must
// not be used afterwards. The next lookup scans the folder again.
void Resources::UnloadAll() {
    Store& store = TheStore();
    store.assets.clear();
    store.templates.clear();
    store.files.clear();
    store.indexed = false;
}

}  // namespace engine
