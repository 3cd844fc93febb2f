#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/tovek/ui/PointerRig.h"
#include "tovek/ui/UIButtonCollider.h"
#include "tovek/ui/UITrigger.h"
#include "tovek/ui/VRKeyboard.h"
#include "tovek/ui/VRKeyboardKey.h"
#include "tovek/ui/VRTextInput.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector2;

class KeyboardTest : public testing::PointerRig {
protected:
    /// A canvas with an input field at the top and a row of keys below it.
    void SetUp() override {
        PointerRig::SetUp();
        canvas = UiBuilder::MakeCanvas("Form", 2.0f, nullptr, {3, 2});
        field = UiBuilder::MakeInputField("Height", canvas->gameObject(), {0, 0.6f});
        keyboardObject = UiBuilder::Child("Keyboard", canvas->gameObject(), {0, -0.3f}, {3, 1});
        // Built in one batch, so the keyboard and its keys wake together as a scene's do.
        world->BeginCreationBatch();
        keyboard = keyboardObject->AddComponent<VRKeyboard>();
        const char* texts[] = {"1", "8", "0", "a", "Space", "BACKSPACE", "enter", "Shift"};
        for (int i = 0; i < 8; ++i) {
            keys.push_back(Key(texts[i], {-1.4f + 0.35f * static_cast<float>(i), 0}));
        }
        keys[3]->KeycodeShift = "A";
        world->EndCreationBatch();
        input = field->gameObject()->AddComponent<VRTextInput>();
    }

    VRKeyboardKey* Key(const std::string& text, Vector2 position) {
        engine::Button* button = UiBuilder::MakeButton("Key " + text, keyboardObject, position, {0.3f, 0.3f});
        button->GetComponentInChildren<engine::Text>()->text = text;
        auto* key = button->gameObject()->AddComponent<VRKeyboardKey>();
        key->Keycode = text;
        return key;
    }

    /// Where a key sits in the world, for aiming at it.
    static engine::Vector3 At(const engine::Component* c) { return c->transform()->position(); }

    engine::Canvas* canvas = nullptr;
    engine::InputField* field = nullptr;
    GameObject* keyboardObject = nullptr;
    std::vector<VRKeyboardKey*> keys;
    VRKeyboard* keyboard = nullptr;
    VRTextInput* input = nullptr;
};

TEST_F(KeyboardTest, TypingOnTheKeysWithThePointerFillsTheFocusedField) {
    input->AttachedKeyboard = keyboard;
    keyboard->AttachToInputField(field);
    UIPointer* pointer = MakePointer();
    Aim(pointer, At(field));
    Click();
    EXPECT_TRUE(field->isFocused());
    for (int key : {0, 1, 2}) {
        Aim(pointer, At(keys[key]));
        StepFrames(1);
        Click(2);
    }
    EXPECT_EQ(field->text(), "180");
    // Each key press takes the selection; the typed key hands the focus back to the field.
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 3);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), field->gameObject());
}

TEST_F(KeyboardTest, AFingertipKeyTypesAtTheCaretWithoutTakingTheFocus) {
    keyboard->AttachToInputField(field);
    MakePointer();  // and with it the event system, which holds the field as its selection
    field->SetText("10");
    field->Select();
    field->SetCaretPosition(1);
    GameObject* pad = UiBuilder::Child("Pad", keys[1]->gameObject(), {}, {0.3f, 0.3f});
    auto* box = pad->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.3f, 0.3f, 0.04f};
    pad->AddComponent<UIButtonCollider>()->CanBeHeldDown = false;
    GameObject* tip = GameObject::Create("Index tip");
    tip->transform()->SetPosition({0, 0, 0});
    tip->AddComponent<engine::SphereCollider>()->radius = 0.005f;
    tip->AddComponent<engine::Rigidbody>()->isKinematic = true;
    tip->AddComponent<UITrigger>();
    StepFrames(1);
    tip->transform()->SetPosition(At(keys[1]));
    StepFrames(2);
    EXPECT_EQ(field->text(), "180");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 2);
}

TEST_F(KeyboardTest, KeysEditAtTheCaretAndSpecialKeysMatchInAnyCase) {
    keyboard->AttachToInputField(field);
    struct Case {
        const char* what;
        std::string text;
        int caret;
        bool focused;
        int key;
        std::string typed;
        int caretAfterFrame;
    } cases[] = {
        {"append at the end", "18", 2, true, 2, "180", 3},
        {"insert in focused text", "10", 1, true, 1, "180", 2},
        {"unfocused appends at the end", "10", 1, false, 1, "108", 3},
        {"space in any case", "ab", 2, true, 4, "ab ", 3},
        {"backspace at the end", "180", 3, true, 5, "18", 2},
        {"backspace inside moves the caret back", "180", 2, true, 5, "10", 1},
        {"backspace at the start only clicks", "180", 0, true, 5, "180", 0},
        {"enter changes nothing", "180", 1, true, 6, "180", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->SetText(c.text);
        if (c.focused) {
            field->ActivateInputField();
        } else {
            field->DeactivateInputField();
        }
        field->SetCaretPosition(c.caret);
        keys[static_cast<size_t>(c.key)]->OnKeyHit();
        EXPECT_EQ(field->text(), c.typed);
        StepFrames(1);
        EXPECT_EQ(field->caretPosition(), c.caretAfterFrame);
        EXPECT_TRUE(field->isFocused());
    }
}

TEST_F(KeyboardTest, ShiftFlipsEveryKeyAndItsLabelAndAKeyPressClicks) {
    engine::AudioRecorder& audio = world->GetSystem<engine::AudioSystem>().recorder();
    auto clip = engine::AudioClip::Create("click", 0.1f);
    keyboard->KeyPressSound = clip.get();
    keyboard->AttachToInputField(field);
    keys[7]->OnKeyHit();  // "Shift"
    EXPECT_TRUE(keyboard->UseShift);
    EXPECT_EQ(keys[3]->GetComponentInChildren<engine::Text>()->text, "A");
    EXPECT_EQ(keys[0]->GetComponentInChildren<engine::Text>()->text, "1");  // no shifted text
    keys[3]->OnKeyHit();
    EXPECT_EQ(field->text(), "A");
    StepFrames(1);  // the caret moves at the end of the frame
    keyboard->ToggleShift();
    keys[3]->OnKeyHit();
    EXPECT_EQ(field->text(), "Aa");
    EXPECT_EQ(audio.CountPlays("click"), 3);

    keyboard->AttachedInputField = nullptr;
    keys[0]->OnKeyHit();
    EXPECT_EQ(log.Count("Pressed Key : 1"), 1);
}

TEST_F(KeyboardTest, FocusShowsTheKeyboardAndAttachesItToTheFocusedField) {
    engine::InputField* other = UiBuilder::MakeInputField("Name", canvas->gameObject(), {0, 0.9f});
    auto* otherInput = other->gameObject()->AddComponent<VRTextInput>();
    for (VRTextInput* each : {input, otherInput}) {
        each->Reset();  // the editor's hook finds the scene's keyboard
        each->DeactivateKeyboardOnDeselect = true;
    }
    EXPECT_EQ(otherInput->AttachedKeyboard.Get(), keyboard);
    EXPECT_EQ(log.Count("Found and attached Keyboard to Keyboard"), 2);
    keyboardObject->SetActive(false);
    StepFrames(1);

    field->Select();
    StepFrames(1);
    EXPECT_TRUE(keyboardObject->activeSelf());
    EXPECT_EQ(keyboard->AttachedInputField.Get(), field);
    // Focusing another field while the keyboard shows moves the typing there.
    other->Select();
    StepFrames(1);
    EXPECT_TRUE(keyboardObject->activeSelf());  // within 0.1 s of showing
    EXPECT_EQ(keyboard->AttachedInputField.Get(), other);
    keys[0]->OnKeyHit();
    EXPECT_EQ(other->text(), "1");
    EXPECT_EQ(field->text(), "");

    StepFrames(10);
    other->DeactivateInputField();
    StepFrames(1);
    EXPECT_FALSE(keyboardObject->activeSelf());
}

}  // namespace
}  // namespace Tovek
