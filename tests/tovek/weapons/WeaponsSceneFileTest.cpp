#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/FieldNames.h"
#include "tests/tovek/weapons/GunRig.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::testing::FieldNames;

class WeaponsSceneFileTest : public testing::GunRig {};

TEST_F(WeaponsSceneFileTest, AmmunitionBowAndPunctureComponentsAreRegisteredWithEachOfTheirSettings) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"MagazineSlide",
         {"AcceptableMagazineName", "AttachedWeapon", "InsertSpeed", "ClipSnapDistance", "EjectForce",
          "EjectDirection", "OffsetMagOnEject", "MagEjectOffset", "ReattachInterval", "HeldMagazine",
          "MagazineDistance", "CanGrabMagazine", "ClipAttachSound", "ClipDetachSound"}},
        {"Magazine", {"CurrentBulletCount", "MaxBulletCount", "BulletGraphicsParent"}},
        {"MagazineEjector", {"magazineSlide"}},
        {"BulletInsert", {"Weapon", "magazine", "AcceptBulletName", "InsertSound"}},
        {"Bullet", {}},
        {"AmmoDispenser",
         {"LeftGrabber", "RightGrabber", "AmmoDispenserObject", "PistolClip", "ShotgunShell", "RifleClip",
          "CurrentPistolClips", "CurrentRifleClips", "CurrentShotgunShells"}},
        {"AmmoDisplay", {"Weapon", "AmmoLabel"}},
        {"HeldAmmoDisplay", {"LeftGrabber", "RightGrabber", "AmmoDisplayText"}},
        {"Revolver",
         {"CylinderArm", "CylinderArmOpenAngle", "CylinderTransform", "RotateCylinderOnFire",
          "CylinderOpenSound", "CylinderCloseSound", "BulletInserts", "OpenSpeed", "CloseSpeed",
          "FlickCloseMagnitude", "UseAngularXForFlickClose", "AutoEjectEmptyShells",
          "DisableHandTriggerOnSpindleOpen", "SecondHandTrigger", "HammerTransform", "HammerOpenAngle",
          "SpinOnButton1", "MagnitudeShower"}},
        {"WeaponSpinner", {"GraphicsTransform", "SpinOnButton1", "SpinSpeed"}},
        {"Bow",
         {"BowForce", "AlignBowToArrow", "BowModel", "ArrowRest", "CanGrabArrowFromKnock", "ArrowPrefabName",
          "ArrowRestLeftHanded", "ArrowKnock", "IgnoreXPosition", "IgnoreYPosition", "AllowNegativeZ",
          "CanGrabArrow", "ClosestGrabber", "GrabbedArrow", "arrowGrabber", "MaxStringDistance",
          "StringDistance", "PercentageUI", "AlignBowSpeed"}},
        {"BowArm", {"BowItem", "BowPercentStart", "RotateDegrees", "Speed", "RotateX", "RotateZ"}},
        {"Arrow", {"Flying", "ZVel", "ShaftCollider", "ProjectileObject"}},
        {"ArrowGrabArea", {}},
        {"PunctureCollider",
         {"FRequiredPenetrationForce", "MinPenetration", "MaxPenetration", "BreakDistance", "HasPunctured",
          "PuncturedObject", "PunctureValue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(c.type);
        ASSERT_NE(type, nullptr);
        GameObject* object = GameObject::Create(c.type);
        object->SetActive(false);
        engine::Component* component = object->AddComponent(*type);
        ASSERT_NE(component, nullptr);
        FieldNames names;
        component->VisitFields(names);
        EXPECT_EQ(names.names, c.fields);
        engine::DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace Tovek
