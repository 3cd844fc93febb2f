/*
 * Builds render textures from arguments or from a JSON record. Load checks the record and then
 * goes through Create, so both ways set the name, size and depth alike.
 */
#include "engine/render/RenderTexture.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/render/RenderAssetFiles.h"

namespace engine {

std::unique_ptr<RenderTexture> RenderTexture::Create(std::string name, int width, int height, int depth) {
    // The constructor is private, so make_unique cannot reach it and new is used here.
    std::unique_ptr<RenderTexture> texture(new RenderTexture());
    texture->SetName(std::move(name));
    texture->SetSize(width, height);
    texture->depth_ = depth;
    return texture;
}

std::unique_ptr<RenderTexture> RenderTexture::Load(const std::filesystem::path& file) {
    nlohmann::json data;
    if (!render_files::ReadObject(file, "Render texture", data)) {
        return nullptr;
    }
    const auto width = data.find("width");
    const auto height = data.find("height");
    // The missing-key tests must come first, since the iterators are dereferenced right after
    // them. Load rejects a size below 1 with an error, whereas Create would quietly raise it to 1.
    if (width == data.end() || height == data.end() || !width->is_number_integer() ||
        !height->is_number_integer() || width->get<int>() < 1 || height->get<int>() < 1) {
        Debug::LogError("Render texture file " + file.string() +
                        " needs whole \"width\" and \"height\" of 1 or more.");
        return nullptr;
    }
    // A record without a depth gets 24, and the asset's name comes from the file name.
    return Create(render_files::AssetName(file, ".rendertexture.json"), width->get<int>(), height->get<int>(),
                  data.value("depth", 24));
}

}  // namespace engine
