/*
 * Steps a world holding a behaviour that draws from OnGUI and checks that GUI::Drawn() lists that
 * frame's elements in call order.
 */
#include "engine/ui/GUI.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

class Overlay : public Behaviour {
public:
    void OnGUI() override {
        GUI::Box({20, 20, 480, 24}, "box");
        if (showLabel) {
            GUI::Label({20, 50, 200, 20}, "label");
        }
    }
    bool showLabel = true;
};

using GUITest = testing::WorldFixture;

TEST_F(GUITest, RecordsWhatTheCurrentFrameDrew) {
    auto* overlay = GameObject::Create("overlay")->AddComponent<Overlay>();
    world->Step(0.02f);
    ASSERT_EQ(GUI::Drawn().size(), 2u);
    EXPECT_EQ(GUI::Drawn()[0].kind, GUIElement::Kind::Box);
    EXPECT_EQ(GUI::Drawn()[0].rect.width, 480.0f);
    EXPECT_EQ(GUI::Drawn()[1].text, "label");

    // Each frame starts empty; nothing carries over.
    overlay->showLabel = false;
    // A list that kept the previous frame's two elements would hold three here.
    world->Step(0.02f);
    ASSERT_EQ(GUI::Drawn().size(), 1u);
    // Disabling the overlay stops its drawing, and a step that draws nothing must still empty the
    // list.
    overlay->SetEnabled(false);
    world->Step(0.02f);
    EXPECT_TRUE(GUI::Drawn().empty());
}

}  // namespace
}  // namespace engine
