/*
 * Checks how a transform hierarchy combines, reports and protects poses. The tests build small
 * parent and child pairs from named objects, write local or world values, and compare the results
 * with poses worked out by hand. Where a call is meant to be refused, a LogCapture is opened after
 * the setup, so the error count covers the refused calls alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

// Compares each component by itself with an absolute tolerance, since rotations leave small float
// errors that an exact compare would reject.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using TransformTest = testing::WorldFixture;

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* child = GameObject::Create("child")->transform();
    child->SetParent(parent);
    parent->SetPosition({1, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});
    // +90 about Y turns +Z into +X; scaled by 2 and moved by (1, 0, 0).
    ExpectNear(child->position(), {3, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->InverseTransformPoint(child->position()), {0, 0, 0});
    // The inverse undoes the steps in reverse: subtracting the position gives (2, 0, 0), turning
    // back gives (0, 0, 2), and dividing by the scale gives (0, 0, 1).
    ExpectNear(parent->InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    // Moving the parent again is seen by the cached child.
    parent->SetPosition({0, 1, 0});
    // The offset from the parent is still (2, 0, 0), so only the parent's new position (0, 1, 0)
    // is added to it.
    ExpectNear(child->position(), {2, 1, 0});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({0, 2, 0});
    parent->SetRotation(Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({1, 2, 1});
    Transform* child = GameObject::Create("child")->transform();
    child->SetPosition({1, 1, 1});
    // Keeping the world pose means solving for a new local one: (1, 1, 1) less the parent's
    // position is (1, -1, 1), turned back (-1, -1, 1), and divided by the scale (-1, -0.5, 1).
    child->SetParent(parent);
    ExpectNear(child->position(), {1, 1, 1});
    ExpectNear(child->rotation() * Vector3::forward, Vector3::forward);

    Transform* kept = GameObject::Create("kept")->transform();
    kept->SetLocalPosition({1, 0, 0});
    kept->SetParent(parent, false);
    ExpectNear(kept->localPosition(), {1, 0, 0});
    // +90 about Z turns +X into +Y.
    ExpectNear(kept->position(), {0, 3, 0});
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    b->SetParent(a);
    LogCapture log;
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TransformTest, ZeroScaleNeverPutsNanIntoInverseMaps) {
    Transform* flat = GameObject::Create("flat")->transform();
    flat->SetLocalScale({1, 0, 1});
    flat->SetPosition({0, 1, 0});
    const Vector3 local = flat->InverseTransformPoint({2, 5, 3});
    EXPECT_TRUE(local.IsFinite());
    // Less the position, the point is (2, 4, 3). The flattened Y axis has no inverse, so its 4
    // maps to 0 rather than to 4 / 0.
    ExpectNear(local, {2, 0, 3});
    Transform* child = GameObject::Create("child")->transform();
    // Keeping the child's world pose needs the parent's scale undone, which would divide by the
    // zero Y scale.
    child->SetParent(flat);
    EXPECT_TRUE(child->localPosition().IsFinite());
    EXPECT_TRUE(child->localScale().IsFinite());
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* first = GameObject::Create("first")->transform();
    Transform* second = GameObject::Create("second")->transform();
    first->SetParent(root);
    second->SetParent(root);
    EXPECT_EQ(root->GetChild(1), second);
    second->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), second);
    EXPECT_EQ(first->GetSiblingIndex(), 1);
    EXPECT_EQ(root->Find("first"), first);
    EXPECT_EQ(root->Find("missing"), nullptr);
    LogCapture log;
    // Two children give the valid indexes 0 and 1; an index past them returns null and logs one
    // error.
    EXPECT_EQ(root->GetChild(5), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The same parent again changes nothing, order included.
    first->SetParent(root);
    EXPECT_EQ(root->GetChild(1), first);
}

TEST_F(TransformTest, LookAtAndRotateFollowTheFrameConventions) {
    Transform* t = GameObject::Create("t")->transform();
    t->LookAt(Vector3{0, 0, -5});
    ExpectNear(t->forward(), {0, 0, -1});
    const Quaternion before = t->rotation();
    t->LookAt(t->position());  // zero direction: unchanged
    EXPECT_EQ(t->rotation(), before);

    Transform* r = GameObject::Create("r")->transform();
    r->Rotate({90, 0, 0});
    // +90 about X turns +Z into -Y.
    ExpectNear(r->forward(), {0, -1, 0});
    r->RotateAround({0, 0, 0}, Vector3::up, 90);
    EXPECT_TRUE(r->hasChanged);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TransformTest, NonFinitePosesAreRefusedWithALogLine) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetPosition({1, 2, 3});
    const float nan = std::nanf("");
    LogCapture log;
    t->SetPosition({nan, 0, 0});
    t->SetLocalPosition({0, std::numeric_limits<float>::infinity(), 0});
    t->SetRotation(Quaternion(nan, 0, 0, 1));
    // These components are finite, but a quaternion of length 0 cannot be normalised into a
    // rotation, so it is refused as well.
    t->SetLocalRotation(Quaternion(0, 0, 0, 0));
    t->SetLocalScale({nan, 1, 1});
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    // A refused setter changes nothing, not even the finite components beside the NaN: y and z
    // stay 2 and 3.
    EXPECT_EQ(t->position(), Vector3(1, 2, 3));
    EXPECT_EQ(t->rotation(), Quaternion::identity);
    EXPECT_EQ(t->localScale(), Vector3::one);
}

}  // namespace
}  // namespace engine
