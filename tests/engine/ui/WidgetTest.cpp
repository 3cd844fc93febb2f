/*
 * Drives the UI widgets through their public calls and checks the state and events that come out.
 * The tests share one pattern: build a small hierarchy, attach listeners that record into local
 * variables, change values, then compare the recorded events with the visible state. Calls that
 * repeat the current value or bypass notification are mixed in, so the recorded lists show which
 * changes are announced and which are silent.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

class WidgetTest : public testing::WorldFixture {
protected:
    // Creates an object with one component T, placed under the parent if one is given. The
    // component is returned, and its object stays reachable through gameObject().
    template <class T>
    T* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        if (parent != nullptr) {
            object->transform()->SetParent(parent->transform());
        }
        return object->AddComponent<T>();
    }
};

TEST_F(WidgetTest, CanvasGroupsGateInteractionUpTheHierarchy) {
    auto* outer = Make<CanvasGroup>("Menu");
    auto* inner = Make<CanvasGroup>("Page", outer->gameObject());
    auto* button = Make<Button>("Confirm", inner->gameObject());
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    button->Press();
    EXPECT_EQ(clicks, 1);
    // The button is two levels below this group, so the refusal has to come from walking up past
    // the inner group, which still allows interaction.
    outer->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    button->Press();
    EXPECT_EQ(clicks, 1);
    button->onClick.Invoke();  // a direct invoke ignores interactable
    EXPECT_EQ(clicks, 2);

    // The walk now ends at the inner group, so the outer group's refusal no longer reaches the
    // button.
    inner->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable());
    inner->SetEnabled(false);  // a disabled group neither gates nor stops the walk
    EXPECT_FALSE(button->IsInteractable());

    outer->blocksRaycasts = false;
    outer->alpha = 0.5f;
    // With the inner group enabled and no longer ignoring its parents, both groups count again.
    // The alphas multiply, 0.5 * 0.4 = 0.2, and the outer group alone is enough to refuse
    // raycasts.
    inner->SetEnabled(true);
    inner->ignoreParentGroups = false;
    inner->alpha = 0.4f;
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(*button->gameObject()));
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(*button->gameObject()), 0.2f);
}

TEST_F(WidgetTest, SliderClampsRoundsNotifiesOnChangeAndStretchesItsFill) {
    auto* slider = Make<Slider>("Health");
    auto* fill = Make<RectTransform>("Fill", slider->gameObject());
    slider->fillRect = fill;
    slider->minValue = 0.0f;
    slider->maxValue = 200.0f;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // The first call notifies with 50, the repeat is silent, and 500 is clamped to the maximum
    // before listeners see it, so they receive 200.
    slider->SetValue(50.0f);
    slider->SetValue(50.0f);
    slider->SetValue(500.0f);
    EXPECT_EQ(seen, (std::vector<float>{50.0f, 200.0f}));
    slider->wholeNumbers = true;
    // Rounds to 50, a change from 200, and so adds the third and last notification.
    slider->SetValue(49.6f);
    EXPECT_FLOAT_EQ(slider->value(), 50.0f);

    struct Case {
        SliderDirection direction;
        Vector2 anchorMin, anchorMax;  // at a quarter of the range
    } cases[] = {
        {.direction = SliderDirection::LeftToRight, .anchorMin = {0, 0}, .anchorMax = {0.25f, 1}},
        {.direction = SliderDirection::RightToLeft, .anchorMin = {0.75f, 0}, .anchorMax = {1, 1}},
        {.direction = SliderDirection::BottomToTop, .anchorMin = {0, 0}, .anchorMax = {1, 0.25f}},
        {.direction = SliderDirection::TopToBottom, .anchorMin = {0, 0.75f}, .anchorMax = {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        slider->direction = c.direction;
        // The value is already 50 from the rounding step, so this call must lay out the fill even
        // when the value stays the same. 50 of 200 is a quarter: left to right fills 0 to 0.25,
        // and right to left fills 0.75 to 1.
        slider->SetValueWithoutNotify(50.0f);
        EXPECT_EQ(fill->anchorMin, c.anchorMin);
        EXPECT_EQ(fill->anchorMax, c.anchorMax);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(WidgetTest, ToggleNotifiesOnlyOnChangeAndShowsItsGraphic) {
    auto* toggle = Make<Toggle>("Snap turn");
    auto* check = Make<Image>("Check", toggle->gameObject());
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // A toggle starts switched on, so this changes nothing and sends no event. The press that
    // follows switches it off and gives the single recorded false.
    toggle->SetIsOn(true);
    toggle->Press();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    // The silent setter still has to update the graphic; it skips just the event.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(WidgetTest, InputFieldKeepsTheCaretInsideTheTextAndFocusPutsItAtTheEnd) {
    auto* field = Make<InputField>("Name");
    auto* label = Make<Text>("Label", field->gameObject());
    field->textComponent = label;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    field->SetText("hello");
    field->SetCaretPosition(9);
    EXPECT_EQ(field->caretPosition(), 5);
    // Shortening the text pulls the caret back from 5 to 2, and the selection focus with it, so
    // neither is left beyond the end.
    field->SetText("hi");
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_EQ(field->selectionFocusPosition(), 2);
    EXPECT_EQ(label->text, "hi");
    field->SetCaretPosition(-3);
    EXPECT_EQ(field->caretPosition(), 0);

    // The caret stood at 0, so finding it at 2 shows that gaining focus moved it to the end of the
    // text.
    field->Select();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 2);
    field->gameObject()->SetActive(false);  // deactivation ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));

    field->gameObject()->SetActive(true);
    field->interactable = false;
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());

    field->characterLimit = 3;
    // The text is cut to the limit before the event goes out, so listeners receive "abc" and not
    // the six characters passed in.
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"hello", "hi", "abc"}));
}

}  // namespace
}  // namespace engine
