/*
 * Stores named shader properties in four lists, one per kind, and finds them again by a linear
 * search on the name. Setters overwrite the entry with that name or append one, so a name occurs
 * at most once in a list, though it may occur in several lists. Texture, scale and offset share
 * one slot per name, so setting one of them creates the slot with defaults for the other two. Load
 * starts from Create and goes through the same setters, so file values replace defaults.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/RenderAssetFiles.h"

namespace engine {

namespace {

// The result points into the vector and is null when the name is absent. An append may reallocate
// the list and leave the pointer dangling, so use it at once and don't keep it.
template <class V>
V* FindValue(std::vector<V>& list, std::string_view name) {
    auto found = std::find_if(list.begin(), list.end(), [&](const V& p) { return p.name == name; });
    return found != list.end() ? &*found : nullptr;
}
template <class V>
const V* FindValue(const std::vector<V>& list, std::string_view name) {
    auto found = std::find_if(list.begin(), list.end(), [&](const V& p) { return p.name == name; });
    return found != list.end() ? &*found : nullptr;
}
// Overwriting in place keeps names unique. FindValue returns the first match, so a duplicate
// appended behind it would never be read.
template <class V, class T>
void Store(std::vector<V>& list, std::string_view name, const T& value) {
    if (V* existing = FindValue(list, name)) {
        existing->value = value;
    } else {
        list.push_back({std::string(name), value});
    }
}

}  // namespace

std::unique_ptr<Material> Material::Create(std::string name) {
    std::unique_ptr<Material> material(new Material());
    material->SetName(std::move(name));
    // Makes "_Color" exist from the start, so color() reads white and not the clear that GetColor
    // gives for a missing name.
    material->SetColor("_Color", Color::white);
    return material;
}

// Copies member by member, so a field added to the class must be added here too or instances lose
// it. The lists are separate afterwards: setting a property on the instance leaves the source
// alone.
std::unique_ptr<Material> Material::CreateInstance(const Material& source) {
    std::unique_ptr<Material> material(new Material());
    material->SetName(source.name() + " (Instance)");
    material->shaderName = source.shaderName;
    material->renderQueue = source.renderQueue;
    material->floats_ = source.floats_;
    material->colors_ = source.colors_;
    material->vectors_ = source.vectors_;
    material->textures_ = source.textures_;
    return material;
}

// SetInt stores through here as well, so whole numbers are exact only up to 2^24: 16777217 reads
// back as 16777216.
void Material::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
}
float Material::GetFloat(std::string_view name) const {
    const auto* p = FindValue(floats_, name);
    return p != nullptr ? p->value : 0.0f;
}
void Material::SetColor(std::string_view name, const Color& value) {
    Store(colors_, name, value);
}
Color Material::GetColor(std::string_view name) const {
    const auto* p = FindValue(colors_, name);
    return p != nullptr ? p->value : Color::clear;
}
void Material::SetVector(std::string_view name, const Vector4& value) {
    Store(vectors_, name, value);
}
Vector4 Material::GetVector(std::string_view name) const {
    const auto* p = FindValue(vectors_, name);
    return p != nullptr ? p->value : Vector4();
}

// The reference points into textures_ and the next new slot may move it, so the setters use it
// within one expression.
Material::TextureSlot& Material::Slot(std::string_view name) {
    if (TextureSlot* slot = FindValue(textures_, name)) {
        return *slot;
    }
    TextureSlot& added = textures_.emplace_back();
    added.name = std::string(name);
    return added;
}
const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    return FindValue(textures_, name);
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    Slot(name).texture = texture;
}
Texture* Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot != nullptr ? slot->texture.Get() : nullptr;
}
void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    Slot(name).scale = scale;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot != nullptr ? slot->scale : Vector2::one;
}
void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    Slot(name).offset = offset;
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot != nullptr ? slot->offset : Vector2::zero;
}

// A slot counts even when only its scale or offset was set, so true doesn't mean that GetTexture
// returns a texture.
bool Material::HasProperty(std::string_view name) const {
    return FindValue(floats_, name) != nullptr || FindValue(colors_, name) != nullptr ||
           FindValue(vectors_, name) != nullptr || FindSlot(name) != nullptr;
}

std::unique_ptr<Material> Material::Load(const std::filesystem::path& file) {
    nlohmann::json data;
    if (!render_files::ReadObject(file, "Material", data)) {
        return nullptr;
    }
    std::unique_ptr<Material> material = Create(render_files::AssetName(file, ".material.json"));
    const std::string where = "Material file " + file.string() + ": ";
    auto bad = [&](const std::string& what) {
        Debug::LogError(where + what + " is not valid and was skipped.");
    };
    if (auto shader = data.find("shader"); shader != data.end()) {
        // Both arms of the conditional must have the same type and bad() returns void, hence the
        // cast on the assignment. A value of the wrong type leaves the member's default in place.
        shader->is_string() ? void(material->shaderName = shader->get<std::string>()) : bad("\"shader\"");
    }
    if (auto queue = data.find("renderQueue"); queue != data.end()) {
        queue->is_number_integer() ? void(material->renderQueue = queue->get<int>()) : bad("\"renderQueue\"");
    }
    if (auto color = data.find("color"); color != data.end()) {
        Color value;
        render_files::ReadColor(*color, value) ? material->SetColor(value) : bad("\"color\"");
    }
    for (const char* key : {"mainTextureScale", "mainTextureOffset"}) {
        if (auto entry = data.find(key); entry != data.end()) {
            Vector2 value;
            // The comparison below goes through string_view because == on two char pointers would
            // compare addresses, not text.
            if (!render_files::ReadVector2(*entry, value)) {
                bad(std::string("\"") + key + "\"");
            } else if (std::string_view(key) == "mainTextureScale") {
                material->SetMainTextureScale(value);
            } else {
                material->SetMainTextureOffset(value);
            }
        }
    }
    // Walks one optional group of named values. A missing group is normal and silent, and one that
    // isn't an object is logged once. apply returns false without storing anything when a value
    // has the wrong shape; that entry is logged and the loop goes on.
    auto each = [&](const char* key, auto apply) {
        auto group = data.find(key);
        if (group == data.end()) {
            return;
        }
        if (!group->is_object()) {
            bad(std::string("\"") + key + "\"");
            return;
        }
        for (auto item = group->begin(); item != group->end(); ++item) {
            if (!apply(item.key(), item.value())) {
                bad(std::string("\"") + key + "\" entry \"" + item.key() + "\"");
            }
        }
    };
    each("floats", [&](const std::string& name, const nlohmann::json& value) {
        if (!value.is_number()) {
            return false;
        }
        material->SetFloat(name, value.get<float>());
        return true;
    });
    // Runs after the single "color" key, so a "_Color" entry in this group wins when a file has
    // both.
    each("colors", [&](const std::string& name, const nlohmann::json& value) {
        Color c;
        if (!render_files::ReadColor(value, c)) {
            return false;
        }
        material->SetColor(name, c);
        return true;
    });
    each("vectors", [&](const std::string& name, const nlohmann::json& value) {
        Vector4 v;
        if (!render_files::ReadVector4(value, v)) {
            return false;
        }
        material->SetVector(name, v);
        return true;
    });
    return material;
}

}  // namespace engine
