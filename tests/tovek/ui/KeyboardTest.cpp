/*
 * Types on a VRKeyboard by pointer, by fingertip and by calling OnKeyHit directly, and checks the
 * text, caret, focus, labels and click sounds that follow. The fixture puts an input field and
 * eight keys on one canvas, and the tests pick keys by their index. A key edits the field at once
 * but the caret settles only at the end of the frame, so text is checked straight after a hit and
 * the caret after a step. The last test covers how focus shows, re-targets and hides the keyboard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TableRows.h"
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
        // Runs first because it creates the input layer and the main camera that the canvas and
        // pointers work with.
        PointerRig::SetUp();
        canvas = UiBuilder::MakeCanvas("Form", 2.0f, nullptr, {3, 2});
        field = UiBuilder::MakeInputField("Height", canvas->gameObject(), {0, 0.6f});
        keyboardObject = UiBuilder::Child("Keyboard", canvas->gameObject(), {0, -0.3f}, {3, 1});
        // Built in one batch, so the keyboard and its keys wake together as a scene's do.
        world->BeginCreationBatch();
        keyboard = keyboardObject->AddComponent<VRKeyboard>();
        // The special keys are spelled in mixed case on purpose, as the table below expects them
        // to match in any case. The order matters too: tests and table rows refer to these
        // positions.
        const char* texts[] = {"1", "8", "0", "a", "Space", "BACKSPACE", "enter", "Shift"};
        for (int i = 0; i < 8; ++i) {
            // Keys are 0.3 wide at a pitch of 0.35, so neighbours stay 0.05 apart and a pointer
            // aimed at a key's centre meets just that one: index 0 sits at x -1.4, index 7 at
            // 1.05.
            keys.push_back(Key(texts[i], {-1.4f + 0.35f * static_cast<float>(i), 0}));
        }
        // The only key given a shifted text, so the shift test can compare a key that changes with
        // one that does not. Set inside the batch, before the key wakes.
        keys[3]->KeycodeShift = "A";
        world->EndCreationBatch();
        input = field->gameObject()->AddComponent<VRTextInput>();
    }

    // Makes a button whose label and Keycode hold the same text. Keycode is assigned after the
    // component is added, which works because SetUp calls this inside a creation batch, so the key
    // has not woken yet.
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
    // In typing order: 0 to 2 are "1", "8" and "0", 3 is "a", 4 is space, 5 backspace, 6 enter and
    // 7 shift.
    std::vector<VRKeyboardKey*> keys;
    VRKeyboard* keyboard = nullptr;
    VRTextInput* input = nullptr;
};

TEST_F(KeyboardTest, TypingOnTheKeysWithThePointerFillsTheFocusedField) {
    input->AttachedKeyboard = keyboard;
    // Two separate links are set: the input knows which keyboard serves it, and the keyboard knows
    // which field receives its text.
    keyboard->AttachToInputField(field);
    UIPointer* pointer = MakePointer();
    Aim(pointer, At(field));
    Click();
    EXPECT_TRUE(field->isFocused());
    for (int key : {0, 1, 2}) {
        Aim(pointer, At(keys[key]));
        // Gives the pointer a frame to settle on the new key before the trigger goes down.
        StepFrames(1);
        Click(2);
    }
    EXPECT_EQ(field->text(), "180");
    // Each key press takes the selection; the typed key hands the focus back to the field.
    EXPECT_TRUE(field->isFocused());
    // Three characters typed into an empty field leave the caret behind the last one.
    EXPECT_EQ(field->caretPosition(), 3);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), field->gameObject());
}

TEST_F(KeyboardTest, AFingertipKeyTypesAtTheCaretWithoutTakingTheFocus) {
    keyboard->AttachToInputField(field);
    MakePointer();  // and with it the event system, which holds the field as its selection
    field->SetText("10");
    field->Select();
    // Between the two digits, so the result tells inserting from appending: "180" if the 8 goes in
    // at the caret, "108" if it lands at the end.
    field->SetCaretPosition(1);
    GameObject* pad = UiBuilder::Child("Pad", keys[1]->gameObject(), {}, {0.3f, 0.3f});
    auto* box = pad->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.3f, 0.3f, 0.04f};
    // The tip rests in the pad for more than one frame, yet the text must gain a single 8.
    pad->AddComponent<UIButtonCollider>()->CanBeHeldDown = false;
    GameObject* tip = GameObject::Create("Index tip");
    // Starts away from the key and spends a frame there, so the later move is a fresh entry into
    // the trigger box.
    tip->transform()->SetPosition({0, 0, 0});
    tip->AddComponent<engine::SphereCollider>()->radius = 0.005f;
    // Kinematic, so the tip stays where the test puts it instead of falling.
    tip->AddComponent<engine::Rigidbody>()->isKinematic = true;
    tip->AddComponent<UITrigger>();
    StepFrames(1);
    tip->transform()->SetPosition(At(keys[1]));
    StepFrames(2);
    EXPECT_EQ(field->text(), "180");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 2);
}

// One key hit: the text, caret and focus before it, the index of the key in the fixture's list,
// and the text and caret expected afterwards.
struct KeyCase {
    const char* what;
    const char* text;
    int caret;
    bool focused;
    int key;
    const char* typed;
    int caretAfterFrame;
};
// clang-format off
const KeyCase cKeyCases[] = {
    {.what = "append at the end", .text = "18", .caret = 2, .focused = true, .key = 2, .typed = "180",
     .caretAfterFrame = 3},
    {.what = "insert in focused text", .text = "10", .caret = 1, .focused = true, .key = 1, .typed = "180",
     .caretAfterFrame = 2},
    {.what = "unfocused appends at the end", .text = "10", .caret = 1, .focused = false, .key = 1,
     .typed = "108", .caretAfterFrame = 3},
    {.what = "space in any case", .text = "ab", .caret = 2, .focused = true, .key = 4, .typed = "ab ",
     .caretAfterFrame = 3},
    {.what = "backspace at the end", .text = "180", .caret = 3, .focused = true, .key = 5, .typed = "18",
     .caretAfterFrame = 2},
    {.what = "backspace inside moves the caret back", .text = "180", .caret = 2, .focused = true, .key = 5,
     .typed = "10", .caretAfterFrame = 1},
    {.what = "backspace at the start only clicks", .text = "180", .caret = 0, .focused = true, .key = 5,
     .typed = "180", .caretAfterFrame = 0},
    {.what = "enter changes nothing", .text = "180", .caret = 1, .focused = true, .key = 6, .typed = "180",
     .caretAfterFrame = 1},
};
// clang-format on
using KeyTest = engine::testing::TableTest<KeyboardTest, KeyCase>;

// Calls OnKeyHit directly, leaving pointers and colliders out, so a failing row points to the
// editing itself.
TEST_P(KeyTest, KeysEditAtTheCaretAndSpecialKeysMatchInAnyCase) {
    const KeyCase& c = GetParam();
    keyboard->AttachToInputField(field);
    field->SetText(c.text);
    if (c.focused) {
        field->ActivateInputField();
    } else {
        // Without focus the caret position does not count: with "10" and the caret at 1, the key 8
        // gives "108", and the caret ends at 3.
        field->DeactivateInputField();
    }
    field->SetCaretPosition(c.caret);
    keys[static_cast<size_t>(c.key)]->OnKeyHit();
    EXPECT_EQ(field->text(), c.typed);
    StepFrames(1);
    EXPECT_EQ(field->caretPosition(), c.caretAfterFrame);
    // Holds for each row, also the one that began without focus and those whose key changes no
    // text.
    EXPECT_TRUE(field->isFocused());
}
INSTANTIATE_TEST_SUITE_P(Keyboard, KeyTest, ::testing::ValuesIn(cKeyCases), engine::testing::RowName{});

TEST_F(KeyboardTest, ShiftFlipsEveryKeyAndItsLabelAndAKeyPressClicks) {
    engine::AudioRecorder& audio = world->GetSystem<engine::AudioSystem>().recorder();
    auto clip = engine::AudioClip::Create("click", 0.1f);
    keyboard->KeyPressSound = clip.get();
    keyboard->AttachToInputField(field);
    keys[7]->OnKeyHit();  // "Shift"
    EXPECT_TRUE(keyboard->UseShift);
    EXPECT_EQ(keys[3]->GetComponentInChildren<engine::Text>()->text, "A");
    EXPECT_EQ(keys[0]->GetComponentInChildren<engine::Text>()->text, "1");  // no shifted text
    // Shift is not used up by a letter. It stays on after this hit, and it takes the ToggleShift
    // below to get a lower-case "a".
    keys[3]->OnKeyHit();
    EXPECT_EQ(field->text(), "A");
    StepFrames(1);  // the caret moves at the end of the frame
    keyboard->ToggleShift();
    keys[3]->OnKeyHit();
    EXPECT_EQ(field->text(), "Aa");
    // The three plays are the Shift key, "A" and "a". Calling ToggleShift directly is no key press
    // and adds none.
    EXPECT_EQ(audio.CountPlays("click"), 3);

    // With no field attached the key has nowhere to type, so the press is reported in the log
    // instead.
    keyboard->AttachedInputField = nullptr;
    keys[0]->OnKeyHit();
    EXPECT_EQ(log.Count("Pressed Key : 1"), 1);
}

TEST_F(KeyboardTest, FocusShowsTheKeyboardAndAttachesItToTheFocusedField) {
    engine::InputField* other = UiBuilder::MakeInputField("Name", canvas->gameObject(), {0, 0.9f});
    auto* otherInput = other->gameObject()->AddComponent<VRTextInput>();
    for (VRTextInput* each : {input, otherInput}) {
        each->Reset();  // the editor's hook finds the scene's keyboard
        // Set on both inputs, so moving from one field to the other also asks the first to hide
        // the keyboard that the second needs.
        each->DeactivateKeyboardOnDeselect = true;
    }
    EXPECT_EQ(otherInput->AttachedKeyboard.Get(), keyboard);
    EXPECT_EQ(log.Count("Found and attached Keyboard to Keyboard"), 2);
    // Hidden first, so the selection below has to bring it back.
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

    // Lets the short time after showing run out, in which a lost focus leaves the keyboard up.
    // After that, deactivating the field hides it.
    StepFrames(10);
    other->DeactivateInputField();
    StepFrames(1);
    EXPECT_FALSE(keyboardObject->activeSelf());
}

}  // namespace
}  // namespace Tovek
