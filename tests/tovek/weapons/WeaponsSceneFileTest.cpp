/*
 * Checks that component types can be looked up by name in the global registry and that their field
 * visitors report the expected names. One table row drives one parameterized run: the row's type
 * is found, added to a fresh object, and asked to visit its fields with a collector whose result
 * is compared with the row. Renaming, reordering, adding or dropping a visited field in a listed
 * type therefore needs the same change in the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/FieldNames.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/weapons/GunRig.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::testing::FieldNames;

// Adds nothing to GunRig; it gives the table test below its own fixture type.
class WeaponsSceneFileTest : public testing::GunRig {};

// One expected registration. The type string serves both as the registry key and as the name of
// the object created for the run.
struct RegistrationCase {
    const char* type;
    std::vector<std::string> fields;
};
// Spelling and letter case count, as in "magazineSlide" beside "HeldMagazine". An empty list, as
// for Bullet, passes only when the visitor collects no name at all.
const RegistrationCase cRegistrationCases[] = {
    {.type = "MagazineSlide",
     .fields = {"AcceptableMagazineName", "AttachedWeapon", "InsertSpeed", "ClipSnapDistance", "EjectForce",
                "EjectDirection", "OffsetMagOnEject", "MagEjectOffset", "ReattachInterval", "HeldMagazine",
                "MagazineDistance", "CanGrabMagazine", "ClipAttachSound", "ClipDetachSound"}},
    {.type = "Magazine", .fields = {"CurrentBulletCount", "MaxBulletCount", "BulletGraphicsParent"}},
    {.type = "MagazineEjector", .fields = {"magazineSlide"}},
    {.type = "BulletInsert", .fields = {"Weapon", "magazine", "AcceptBulletName", "InsertSound"}},
    {.type = "Bullet", .fields = {}},
    {.type = "AmmoDispenser",
     .fields = {"LeftGrabber", "RightGrabber", "AmmoDispenserObject", "PistolClip", "ShotgunShell",
                "RifleClip", "CurrentPistolClips", "CurrentRifleClips", "CurrentShotgunShells"}},
    {.type = "AmmoDisplay", .fields = {"Weapon", "AmmoLabel"}},
    {.type = "HeldAmmoDisplay", .fields = {"LeftGrabber", "RightGrabber", "AmmoDisplayText"}},
    {.type = "Revolver",
     .fields = {"CylinderArm", "CylinderArmOpenAngle", "CylinderTransform", "RotateCylinderOnFire",
                "CylinderOpenSound", "CylinderCloseSound", "BulletInserts", "OpenSpeed", "CloseSpeed",
                "FlickCloseMagnitude", "UseAngularXForFlickClose", "AutoEjectEmptyShells",
                "DisableHandTriggerOnSpindleOpen", "SecondHandTrigger", "HammerTransform", "HammerOpenAngle",
                "SpinOnButton1", "MagnitudeShower"}},
    {.type = "WeaponSpinner", .fields = {"GraphicsTransform", "SpinOnButton1", "SpinSpeed"}},
    {.type = "Bow",
     .fields = {"BowForce", "AlignBowToArrow", "BowModel", "ArrowRest", "CanGrabArrowFromKnock",
                "ArrowPrefabName", "ArrowRestLeftHanded", "ArrowKnock", "IgnoreXPosition", "IgnoreYPosition",
                "AllowNegativeZ", "CanGrabArrow", "ClosestGrabber", "GrabbedArrow", "arrowGrabber",
                "MaxStringDistance", "StringDistance", "PercentageUI", "AlignBowSpeed"}},
    {.type = "BowArm",
     .fields = {"BowItem", "BowPercentStart", "RotateDegrees", "Speed", "RotateX", "RotateZ"}},
    {.type = "Arrow", .fields = {"Flying", "ZVel", "ShaftCollider", "ProjectileObject"}},
    {.type = "ArrowGrabArea", .fields = {}},
    {.type = "PunctureCollider",
     .fields = {"FRequiredPenetrationForce", "MinPenetration", "MaxPenetration", "BreakDistance",
                "HasPunctured", "PuncturedObject", "PunctureValue"}},
};
using RegistrationTest = engine::testing::TableTest<WeaponsSceneFileTest, RegistrationCase>;

TEST_P(RegistrationTest, AmmunitionBowAndPunctureComponentsAreRegisteredWithEachOfTheirSettings) {
    const RegistrationCase& c = GetParam();
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(c.type);
    // An ASSERT and not an EXPECT, because the pointer is dereferenced when the component is
    // added.
    ASSERT_NE(type, nullptr);
    GameObject* object = GameObject::Create(c.type);
    // Switched off before the component is added, so the component never joins an active object.
    object->SetActive(false);
    engine::Component* component = object->AddComponent(*type);
    ASSERT_NE(component, nullptr);
    FieldNames names;
    component->VisitFields(names);
    // Comparing the sequences checks length and order too: Magazine must yield CurrentBulletCount,
    // MaxBulletCount and BulletGraphicsParent, in that order.
    EXPECT_EQ(names.names, c.fields);
}
INSTANTIATE_TEST_SUITE_P(WeaponsSceneFile, RegistrationTest, ::testing::ValuesIn(cRegistrationCases),
                         engine::testing::RowName{});

}  // namespace
}  // namespace Tovek
