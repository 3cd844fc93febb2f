/*
 * Follows one scripted session in which two hands meet a row of items, and checks what each item's
 * listeners did. Sounds are read from the audio recorder, haptics from the simulated headset
 * runtime, and highlight, ring and held item from the live objects. The recordings keep growing
 * over the session, so the expected counts depend on the order of the moments. A second test plays
 * the same script in strict mode and compares the full list of grabs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/tovek-play/PlaySession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/xr/SimulatedXRRuntime.h"
#include "engine/xr/XRSystem.h"
#include "tests/apps/PlayTestSupport.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace tovek_play {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::Moment;
using testing::SteppedPlay;

template <typename T>
T* Find(const char* object) {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing
    // object is reported here by name, while a missing component just gives null, so callers that
    // keep the pointer assert it themselves.
    GameObject* found = GameObject::Find(object);
    EXPECT_NE(found, nullptr) << object;
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// Returns a word for an empty hand, so one string comparison covers both cases and a failure
// message shows what the hand really held.
std::string HeldBy(Tovek::Grabber* hand) {
    return hand->HoldingItem() ? hand->HeldGrabbable->gameObject()->name() : "nothing";
}

// The listeners each item carries, on the play-through: sounds, haptics, highlight and ring as the
// right hand comes and takes each item, a pan taken by its separate handle, a ball that jumps into
// the hand, a far crate pulled in along the hand's ray, and the left hand posed by a valve's volume.
TEST(GrabListenersPlayTest, EachListenerAnswersTheHandsOnThePlayThrough) {
    SteppedPlay play("Grab Listeners", "demo/grab-listeners.json");
    ASSERT_TRUE(play.loaded()) << play.error();
    // Anything above the Info level while loading, such as a warning, fails the test even though
    // the scene itself loaded.
    for (const engine::LogEntry& entry : play.loadLog()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
    }
    const engine::AudioRecorder& audio = play.world().GetSystem<engine::AudioSystem>().recorder();
    const engine::SimulatedXRRuntime* xr = play.world().GetSystem<engine::XRSystem>().simulation();
    ASSERT_NE(xr, nullptr);
    // Filters the runtime's whole history again on each call, so the result is the total since the
    // start and not what is new since the last check. Pulses for the left hand are left out
    // because the valve keeps that hand busy in the same session.
    auto rightPulses = [&] {
        std::vector<engine::HapticImpulseRecord> pulses;
        for (const engine::HapticImpulseRecord& pulse : xr->hapticImpulses()) {
            if (pulse.deviceName.find("Right") != std::string::npos) {
                pulses.push_back(pulse);
            }
        }
        return pulses;
    };
    auto* left = Find<Tovek::Grabber>("LeftControllerAnchor");
    auto* right = Find<Tovek::Grabber>("RightControllerAnchor");
    auto* glow = Find<engine::Renderer>("Glow Cube");
    engine::Transform* ring = GameObject::Find("Glow Cube")->transform()->Find("Grab Ring");
    ASSERT_TRUE(left && right && glow && ring);
    // Fetched after the assertion because it goes through ring. The pointer stays usable while the
    // renderer is disabled, which is what the later checks read.
    auto* ringRenderer = ring->gameObject()->GetComponent<engine::Renderer>();

    const Moment moments[] = {
        {0.1, "set at start",
         [&] {
             // The valve's grab points were moved from the earlier hand model's offset to the new one.
             engine::Transform* top = GameObject::Find("Valve")->transform()->Find("Grip Top");
             // A local position, so the check does not depend on where the valve stands in the
             // scene.
             EXPECT_LT(Vector3::Distance(top->localPosition(), Vector3(-0.018f, 0.101f, 0.041f)), 1e-4f);
             EXPECT_EQ(Find<engine::Rigidbody>("Hammer")->centerOfMass(), Vector3(0.1f, 0.1f, 0));
         }},
        {1.6, "the chime plays at the cube as it is grabbed",
         [&] {
             EXPECT_EQ(HeldBy(right), "Chime Cube");
             EXPECT_EQ(audio.CountPlays("Chime"), 1);
             // Guards the three reads below, which would otherwise go through a null record if no
             // sound had played.
             ASSERT_NE(audio.Last(), nullptr);
             EXPECT_EQ(audio.Last()->clipName, "Chime");
             EXPECT_FLOAT_EQ(audio.Last()->volume, 0.8f);
             // Compared with a spot in the world, to show that the sound comes from the cube and
             // not from the listener or the origin.
             EXPECT_LT(Vector3::Distance(audio.Last()->position, Vector3(-0.6f, 0.95f, 0.6f)), 0.05f);
         }},
        {1.9, "the left hand in the valve's volume holds the posing dummy",
         [&] {
             EXPECT_EQ(HeldBy(left), "Dummy Grabbable");
             // The hand is full, yet the valve itself must stay free: what the hand holds at this
             // point is the dummy, and the valve changes state with the grip at 2.1 s.
             EXPECT_FALSE(Find<Tovek::Grabbable>("Valve")->BeingHeld);
         }},
        {2.1, "its grip takes the valve itself", [&] { EXPECT_EQ(HeldBy(left), "Valve"); }},
        {2.7, "let go inside the volume, it is posed again",
         [&] { EXPECT_EQ(HeldBy(left), "Dummy Grabbable"); }},
        {3.0, "the crate rests on the shelf while its twin falls through it to the floor",
         [&] {
             EXPECT_NEAR(GameObject::Find("Crate")->transform()->position().y, 0.575f, 0.01f);
             // The two heights tell the crates apart: 0.575 is on the shelf and 0.05 is on the
             // floor, with a tolerance of 0.01 that cannot confuse them.
             EXPECT_NEAR(GameObject::Find("Ghost Crate")->transform()->position().y, 0.05f, 0.01f);
             // Its mass high and to the side, the hammer stood on its end has toppled.
             EXPECT_GT(Vector3::Angle(GameObject::Find("Hammer")->transform()->up(), Vector3::up), 45.0f);
         }},
        {3.3, "a sound on grab",
         [&] {
             EXPECT_EQ(HeldBy(right), "Rattle Cube");
             EXPECT_EQ(audio.CountPlays("PickUp"), 1);
             // Pins the release sound at zero while the cube is still held, so the count of one at
             // 4.1 s can come only from letting go.
             EXPECT_EQ(audio.CountPlays("PutDown"), 0);
             EXPECT_EQ(HeldBy(left), "nothing");
         }},
        {4.1, "and one on release",
         [&] {
             EXPECT_EQ(audio.CountPlays("PutDown"), 1);
             EXPECT_FLOAT_EQ(audio.Last()->volume, 0.6f);
         }},
        {4.35, "the ring shows over the cube in range, and nothing buzzes yet",
         [&] {
             EXPECT_TRUE(ringRenderer->enabled());
             EXPECT_EQ(ring->localScale(), Vector3::one);
             // rfind with position 0 is a prefix test: it returns 0 when the name begins with
             // "CubePlain" and accepts whatever follows. The highlighted name is compared in full
             // instead.
             EXPECT_EQ(glow->sharedMaterial()->name().rfind("CubePlain", 0), 0u)
                 << glow->sharedMaterial()->name();
             // This zero is the baseline for the next moment, where a total of exactly one pulse
             // must then come from the hand moving over the cube.
             EXPECT_TRUE(rightPulses().empty());
         }},
        {5.0, "the hand over it: highlighted, a pulse, the ring grown",
         [&] {
             EXPECT_EQ(glow->sharedMaterial()->name(), "CubeHighlight");
             const auto pulses = rightPulses();
             // Exactly one: a pulse repeated on each frame of hovering would show up here. The
             // assertion also protects the index below.
             ASSERT_EQ(pulses.size(), 1u);
             EXPECT_FLOAT_EQ(pulses[0].amplitude, 0.4f);
             EXPECT_FLOAT_EQ(pulses[0].duration, 0.05f);
             EXPECT_EQ(ring->localScale(), Vector3(1.5f, 1.5f, 1.5f));
         }},
        {5.3, "grabbed: the standard material, a second pulse, no ring",
         [&] {
             EXPECT_EQ(HeldBy(right), "Glow Cube");
             EXPECT_EQ(glow->sharedMaterial()->name().rfind("CubePlain", 0), 0u)
                 << glow->sharedMaterial()->name();
             // At least two, since the total still includes the hover pulse from before the grab.
             EXPECT_GE(rightPulses().size(), 2u);
             EXPECT_FALSE(ringRenderer->enabled());
         }},
        {7.1, "the pan came with its handle", [&] { EXPECT_EQ(HeldBy(right), "Frying Pan"); }},
        {8.7, "the ball jumped into the open hand",
         [&] {
             EXPECT_EQ(HeldBy(right), "Magnet Ball");
             EXPECT_EQ(right->FreshGrip, true);
         }},
        {9.6, "and stays down once the grip let it go", [&] { EXPECT_EQ(HeldBy(right), "nothing"); }},
        {10.9, "the far crate flew along the hand's ray into it",
         [&] {
             EXPECT_EQ(HeldBy(right), "Far Crate");
             // Holding the crate is not enough; it must also have arrived, within 0.2 of the hand,
             // rather than hang at the far end of the ray.
             EXPECT_LT(Vector3::Distance(GameObject::Find("Far Crate")->transform()->position(),
                                         right->transform()->position()),
                       0.2f);
         }},
    };
    play.Run(moments);
}

TEST(GrabListenersPlayTest, ThePlayThroughRunsUnderStrict) {
    PlayOptions options;
    options.scene = "Grab Listeners";
    // Built from the project root, so the script is found whatever directory the test is started
    // from.
    options.script = (engine::ProjectPaths::Root() / "demo" / "grab-listeners.json").string();
    options.strict = true;
    options.logLevel = engine::LogLevel::Off;
    const PlayResult result = Play(options);
    EXPECT_EQ(result.exitCode, 0) << result.error;
    // The valve's posing dummy counts as held each time it poses the left hand.
    EXPECT_EQ(result.summary.grabs, (std::vector<std::string>{"Dummy Grabbable", "Chime Cube", "Valve",
                                                              "Dummy Grabbable", "Rattle Cube", "Glow Cube",
                                                              "Frying Pan", "Magnet Ball", "Far Crate"}));
    testing::ResetProcessState();
}

}  // namespace
}  // namespace tovek_play
