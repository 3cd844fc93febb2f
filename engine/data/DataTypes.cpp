/*
 * Maps the ".template.json" ending to Template::LoadFile in AssetTypes, so such files load as
 * templates.
 */
#include "engine/data/DataTypes.h"

#include "engine/core/AssetTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Template.h"

namespace engine {

void RegisterDataTypes(TypeRegistry&) {
    AssetTypes::Register<Template>(".template.json", &Template::LoadFile);
}

}  // namespace engine
