/*
 * Enters the body, collider, controller, wheel and joint components in the registry it is given,
 * each under its class name as a string, and adds a loader for physics material files. The
 * components go to the registry passed in, while the loader goes through a static call on
 * AssetTypes, so the two registrations share no object.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/AssetTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // Only this type also binds methods by name; the others register the type alone.
    registry.Register<Rigidbody>("Rigidbody")
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<CharacterController>("CharacterController");
    registry.Register<WheelCollider>("WheelCollider");
    registry.Register<FixedJoint>("FixedJoint");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<SpringJoint>("SpringJoint");
    registry.Register<ConfigurableJoint>("ConfigurableJoint");

    // The declared return type converts the loaded material to a pointer to the base Object.
    AssetTypes::Register<PhysicsMaterial>(".physicmaterial.json",
                                          [](const std::filesystem::path& file) -> std::unique_ptr<Object> {
                                              return PhysicsMaterial::Load(file);
                                          });
}

}  // namespace engine
