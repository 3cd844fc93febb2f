#include "tovek/core/ScaleMaterialHelper.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tovek {

void ScaleMaterialHelper::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("Tiling", Tiling);
    v.Field("Offset", Offset);
}

void ScaleMaterialHelper::Start() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr || renderer->sharedMaterial() == nullptr) {
        return;
    }
    engine::Material* material = renderer->material();
    material->SetMainTextureScale(Tiling);
    material->SetMainTextureOffset(Offset);
}

}  // namespace Tovek
