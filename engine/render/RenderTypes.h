#pragma once

namespace engine {

class TypeRegistry;

/// Registers the render components and the asset loaders: ".material.json" ({"shader", "renderQueue",
/// "color": [r,g,b,a], "mainTextureScale", "mainTextureOffset", "floats": {name: v}, "colors": {name:
/// [r,g,b,a]}, "vectors": {name: [x,y,z,w]}}), ".mesh.json" and ".rendertexture.json".
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
