/*
 * Tells the engine which render components and asset files exist. Component types go into the
 * registry passed in, some with methods that can be called by name. Asset loaders go to the static
 * AssetTypes::Register instead, each tying a C++ type and a file ending to a Load function.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/AssetTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Register<Camera>("Camera");
    // SetEnabled is listed once, on Renderer; the three entries after it name Renderer as their
    // second type and do not list it again.
    registry.Register<Renderer>("Renderer").Method("SetEnabled", &Renderer::SetEnabled);
    registry.Register<MeshRenderer, Renderer>("MeshRenderer");
    registry.Register<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
    registry.Register<LineRenderer, Renderer>("LineRenderer");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<Light>("Light");
    // The cast spells out Play's one-argument signature. A default argument is not part of a
    // member pointer's type, so a call through the pointer has to supply withChildren.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Method("Play", static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Play))
        .Method("Emit", &ParticleSystem::Emit)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Pause", &ParticleSystem::Pause);

    // The lambda's stated return type converts the loader's unique_ptr to unique_ptr<Object>,
    // passing ownership on; a null from a failed load stays null.
    AssetTypes::Register<Material>(
        ".material.json",
        [](const std::filesystem::path& file) -> std::unique_ptr<Object> { return Material::Load(file); });
    AssetTypes::Register<Mesh>(
        ".mesh.json",
        [](const std::filesystem::path& file) -> std::unique_ptr<Object> { return Mesh::Load(file); });
    // A mesh collider names its mesh as the surface it reads: the same files, the same cached mesh.
    AssetTypes::Register<TriangleSource>(
        ".mesh.json",
        [](const std::filesystem::path& file) -> std::unique_ptr<Object> { return Mesh::Load(file); });
    AssetTypes::Register<RenderTexture>(".rendertexture.json",
                                        [](const std::filesystem::path& file) -> std::unique_ptr<Object> {
                                            return RenderTexture::Load(file);
                                        });
}

}  // namespace engine
