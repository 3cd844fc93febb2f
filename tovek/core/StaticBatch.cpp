#include "tovek/core/StaticBatch.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tovek {

void StaticBatch::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("CombineMaterial", CombineMaterial);
}

void StaticBatch::Start() {
    if (!CombineMaterial) {
        engine::Debug::Log("No material specified for mesh combine. Forget to assign it in the inspector?",
                           this);
        return;
    }
    engine::Transform* own = transform();
    const engine::Vector3 position = own->position();
    const engine::Quaternion rotation = own->rotation();
    own->SetPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);

    if (GetComponent<engine::MeshRenderer>() == nullptr) {
        gameObject()->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(CombineMaterial.Get());
    }

    std::vector<engine::MeshFilter*> filters;
    GetComponentsInChildren(filters);
    // The first filter stays as it is: with its own filter that is the holder's, else the first child's.
    std::vector<engine::CombineInstance> combine;
    const engine::Matrix4x4 toOwn = own->worldToLocalMatrix();
    for (size_t i = 1; i < filters.size(); ++i) {
        // In the holder's space, so its renderer does not apply its scale a second time.
        combine.push_back({filters[i]->sharedMesh, 0, toOwn * filters[i]->transform()->localToWorldMatrix()});
        filters[i]->gameObject()->SetActive(false);
    }

    engine::MeshFilter* ownFilter = GetComponent<engine::MeshFilter>();
    if (ownFilter == nullptr) {
        ownFilter = gameObject()->AddComponent<engine::MeshFilter>();
    }
    ownFilter->sharedMesh = nullptr;
    engine::Mesh* mesh = ownFilter->mesh();
    mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    mesh->CombineMeshes(combine, true, true);

    gameObject()->SetActive(true);
    own->SetPositionAndRotation(position, rotation);
}

}  // namespace Tovek
