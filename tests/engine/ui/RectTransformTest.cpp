/*
 * Checks how a rect is derived from its parent's size, anchors, pivot and size delta, and how that
 * result ties in with the transform. The layout tests build a parent of known size through a
 * shared helper, set the fields on a child and read back the rect, position or corners. The last
 * test turns to canvases: which one a graphic belongs to, and when a canvas counts as a root.
 */
#include "engine/ui/RectTransform.h"
#include "tests/support/TableRows.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

class RectTransformTest : public testing::WorldFixture {
protected:
    // The object is parented before the RectTransform is added, so the component joins an object
    // that already has its place in the hierarchy. A null parent leaves the object at the top
    // level.
    RectTransform* MakeRect(const char* name, RectTransform* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        if (parent != nullptr) {
            object->transform()->SetParent(parent->transform(), false);
        }
        return object->AddComponent<RectTransform>();
    }
};

struct AnchoringCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    // Measured from the child's own pivot, not from the parent's corner. A centred pivot on a 100
    // by 50 rect therefore gives x = -50 and y = -25.
    Rect expected;
};
// clang-format off
const AnchoringCase cAnchoringCases[] = {
    {.what = "fixed size, centred pivot", .anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
     .pivot = {0.5f, 0.5f}, .sizeDelta = {100, 50}, .expected = {-50, -25, 100, 50}},
    {.what = "stretched, inset by 20", .anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f},
     .sizeDelta = {-20, -20}, .expected = {-190, -90, 380, 180}},
    {.what = "left half, pivot at the corner", .anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .pivot = {0, 0},
     .sizeDelta = {0, 0}, .expected = {0, 0, 200, 200}},
    {.what = "minimum above maximum is kept", .anchorMin = {1, 0}, .anchorMax = {0, 1}, .pivot = {0.5f, 0.5f},
     .sizeDelta = {0, 0}, .expected = {200, -100, -400, 200}},
};
// clang-format on
using AnchoringTest = engine::testing::TableTest<RectTransformTest, AnchoringCase>;

// Size is the anchor span times the parent size, plus sizeDelta; the origin is minus pivot times
// size. For the stretched row the width is 1 * 400 - 20 = 380 and x is -0.5 * 380 = -190. With the
// anchors swapped on x the width is (0 - 1) * 400 = -400, which puts x at +200: a negative size
// passes through without being reordered or clamped.
TEST_P(AnchoringTest, RectComesFromParentAnchorsSizeAndPivot) {
    const AnchoringCase& c = GetParam();
    RectTransform* panel = MakeRect("Panel");
    panel->sizeDelta = {400.0f, 200.0f};
    RectTransform* child = MakeRect("Child", panel);
    child->anchorMin = c.anchorMin;
    child->anchorMax = c.anchorMax;
    child->pivot = c.pivot;
    child->sizeDelta = c.sizeDelta;
    const Rect r = child->rect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
}
INSTANTIATE_TEST_SUITE_P(RectTransform, AnchoringTest, ::testing::ValuesIn(cAnchoringCases),
                         engine::testing::RowName{});

TEST_F(RectTransformTest, AnchoredPositionIsRelativeToTheAnchors) {
    RectTransform* panel = MakeRect("Panel");
    panel->sizeDelta = {400.0f, 200.0f};
    RectTransform* button = MakeRect("Button", panel);
    button->anchorMin = button->anchorMax = {1.0f, 1.0f};  // the panel's upper right corner: (200, 100)
    // The offset is added to the anchor point: 200 - 30 = 170 and 100 - 10 = 90.
    button->SetAnchoredPosition({-30.0f, -10.0f});
    EXPECT_EQ(button->transform()->localPosition(), Vector3(170.0f, 90.0f, 0.0f));
    // The opposite direction: moving the transform changes the anchored position, 150 - 200 = -50
    // and 100 - 100 = 0. The z of 5 has no part in it.
    button->transform()->SetLocalPosition({150.0f, 100.0f, 5.0f});
    EXPECT_EQ(button->anchoredPosition(), Vector2(-50.0f, 0.0f));
}

TEST_F(RectTransformTest, WorldCornersFollowTheTransform) {
    RectTransform* canvas = MakeRect("Canvas");
    canvas->sizeDelta = {200.0f, 100.0f};
    canvas->transform()->SetPosition({0.0f, 1.0f, 2.0f});
    canvas->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    canvas->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    // Corners start at the local lower left and go on to upper left, upper right and lower right.
    // The 200 by 100 rect scales to 2 m by 1 m around (0, 1, 2), so local x = -1 lands on z = 3
    // and y runs from 0.5 to 1.5.
    const std::array<Vector3, 4> corners = canvas->GetWorldCorners();
    // Local x (±1 m after scaling) now runs along world -z; y stays up.
    const Vector3 expected[4] = {{0, 0.5f, 3}, {0, 1.5f, 3}, {0, 1.5f, 1}, {0, 0.5f, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-5f);
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-5f);
        EXPECT_NEAR(corners[i].z, expected[i].z, 1e-5f);
    }
}

TEST_F(RectTransformTest, GraphicsBringTheirRectAndFindTheNearestCanvas) {
    GameObject* root = GameObject::Create("Root");
    auto* outer = root->AddComponent<Canvas>();
    GameObject* inner = GameObject::Create("Inner");
    inner->transform()->SetParent(root->transform());
    auto* nested = inner->AddComponent<Canvas>();
    GameObject* icon = GameObject::Create("Icon");
    icon->transform()->SetParent(inner->transform());
    auto* image = icon->AddComponent<Image>();
    // Nothing here adds a RectTransform to the icon, so adding the Image must have supplied it.
    EXPECT_NE(image->rectTransform(), nullptr);
    EXPECT_EQ(image->canvas(), nested);
    EXPECT_TRUE(outer->isRootCanvas());
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), outer);
    // The move out of the root happens while the hierarchy is inactive, and the nested canvas must
    // still notice that it has no canvas above it any more.
    root->SetActive(false);
    inner->transform()->SetParent(nullptr);
    EXPECT_TRUE(nested->isRootCanvas());
}

}  // namespace
}  // namespace engine
