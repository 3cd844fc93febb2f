#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

/// Named shader properties with no shader behind them: every value set is stored and read back.
/// Compared by identity; a renderer's `material` is a per-renderer instance (CreateInstance).
class Material final : public Object {
public:
    /// A new material whose "_Color" is white.
    static std::unique_ptr<Material> Create(std::string name = "New Material");
    /// A copy of every property, named after the source + " (Instance)".
    static std::unique_ptr<Material> CreateInstance(const Material& source);
    /// A ".material.json" record (see RenderTypes.h). Null after one log line; a bad property is
    /// logged and skipped while the rest loads.
    static std::unique_ptr<Material> Load(const std::filesystem::path& file);

    /// Stored for scenes; nothing compiles it.
    std::string shaderName = "Standard";
    /// Draw order bucket (2000 opaque geometry, 3000 transparent).
    int renderQueue = 2000;

    /// Missing properties read 0, clear, zero or null.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    /// (1, 1) when never set.
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    /// Any kind of property with this name.
    bool HasProperty(std::string_view name) const;

    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    /// "_MainTex" and its tiling and offset.
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }

private:
    Material() = default;

    template <class V>
    struct Property {
        std::string name;
        V value;
    };
    struct TextureSlot {
        std::string name;
        Ref<Texture> texture;
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset;
    };
    TextureSlot& Slot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;

    std::vector<Property<float>> floats_;
    std::vector<Property<Color>> colors_;
    std::vector<Property<Vector4>> vectors_;
    std::vector<TextureSlot> textures_;
};

}  // namespace engine
