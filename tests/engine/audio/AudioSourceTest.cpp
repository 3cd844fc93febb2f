/*
 * Checks when a source starts, advances and falls silent, and what the world's audio recorder
 * notes about it. Time moves only when a test steps the world in frames of 0.02 s, so durations
 * are checked as exact frame counts. Sources play one of two clips owned by the fixture, 1 s and
 * 0.5 s long. The recorder belongs to the world's audio system, so replacing the world also starts
 * a new record.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

class AudioSourceTest : public testing::WorldFixture {
protected:
    AudioSource* MakeSource(AudioClip* withClip = nullptr) {
        GameObject* object = GameObject::Create("Speaker");
        object->transform()->SetPosition({1.0f, 2.0f, 3.0f});
        auto* source = object->AddComponent<AudioSource>();
        source->clip = withClip;
        return source;
    }
    // Steps until the source falls silent; returns the number of frames, or -1 after `limit`.
    int FramesUntilSilent(const AudioSource& source, int limit = 1000) {
        // Steps before it looks, so the smallest result is 1 and a source that is already silent
        // also returns 1.
        for (int frame = 1; frame <= limit; ++frame) {
            world->Step(0.02f);
            if (!source.isPlaying()) {
                return frame;
            }
        }
        return -1;
    }
    AudioRecorder& recorder() { return world->GetSystem<AudioSystem>().recorder(); }

    std::unique_ptr<AudioClip> second = AudioClip::Create("second", 1.0f);
    std::unique_ptr<AudioClip> half = AudioClip::Create("half", 0.5f);
};

TEST_F(AudioSourceTest, PlaysForLengthOverPitchInRealTime) {
    struct Case {
        const char* what;
        float pitch;
        float timeScale;
        int silentAfter;  // 1 s clip, 0.02 s frames: ceil(50 / |pitch|)
    } cases[] = {
        {.what = "normal speed", .pitch = 1.0f, .timeScale = 1.0f, .silentAfter = 50},
        {.what = "double speed", .pitch = 2.0f, .timeScale = 1.0f, .silentAfter = 25},
        {.what = "half speed", .pitch = 0.5f, .timeScale = 1.0f, .silentAfter = 100},
        {.what = "negative pitch plays at its magnitude",
         .pitch = -2.0f,
         .timeScale = 1.0f,
         .silentAfter = 25},
        {.what = "time scale does not slow audio", .pitch = 1.0f, .timeScale = 0.25f, .silentAfter = 50},
        {.what = "pitch above the range is clamped to 3",
         .pitch = 5.0f,
         .timeScale = 1.0f,
         .silentAfter = 17},
    };
    // A partly used frame counts as a whole one: pitch 5 is clamped to 3, and 50 / 3 = 16.7 gives
    // 17 frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world = std::make_unique<World>();
        Time::SetTimeScale(c.timeScale);
        AudioSource* source = MakeSource(second.get());
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesUntilSilent(*source), c.silentAfter);
        // Reaching the end puts the position back to 0 and does not leave it at the clip's length.
        EXPECT_FLOAT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, TimeAdvancesByPitchAndZeroPitchHolds) {
    AudioSource* source = MakeSource(second.get());
    source->SetPitch(1.5f);
    source->Play();
    StepFrames(10);
    // 10 frames of 0.02 s at pitch 1.5 move the position by 0.3 s.
    EXPECT_NEAR(source->time(), 0.3f, 1e-5f);
    source->SetPitch(0.0f);
    // Four seconds pass, far longer than the clip. At pitch 0 the source counts as playing but
    // neither moves nor ends.
    StepFrames(200);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-5f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndNeverEnds) {
    AudioSource* source = MakeSource(half.get());
    source->loop = true;
    source->Play();
    StepFrames(30);  // 0.6 s into a 0.5 s clip
    EXPECT_TRUE(source->isPlaying());
    // The overshoot is kept when wrapping: 0.6 - 0.5 = 0.1 s into the second round.
    EXPECT_NEAR(source->time(), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, PlayStartsFromSeekAndRestartsWhenPlaying) {
    AudioSource* source = MakeSource(second.get());
    // A position set while silent is where the next Play begins. From 0.4 s there are 0.6 s left,
    // which is 30 frames.
    source->SetTime(0.4f);
    source->Play();
    EXPECT_FLOAT_EQ(recorder().Last()->time, 0.4f);
    EXPECT_EQ(FramesUntilSilent(*source), 30);

    source->Play();
    StepFrames(20);
    source->Play();  // restart: a full second again
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(FramesUntilSilent(*source), 50);

    source->SetTime(7.0f);  // beyond the clip: clamped to its end
    // The upper limit is the clip's length of 1 s.
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
}

TEST_F(AudioSourceTest, OneShotKeepsClipAndIsStoppedByStop) {
    AudioSource* source = MakeSource(second.get());
    source->SetVolume(0.5f);
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.4 = 0.2, the volume recorded
    // below.
    source->PlayOneShot(half.get(), 0.4f);
    EXPECT_EQ(source->clip.Get(), second.get());
    EXPECT_TRUE(source->isPlaying());
    const AudioEvent& shot = *recorder().Last();
    EXPECT_EQ(shot.kind, AudioEventKind::PlayOneShot);
    EXPECT_TRUE(shot.oneShot);
    EXPECT_EQ(shot.clipName, "half");
    EXPECT_FLOAT_EQ(shot.volume, 0.2f);
    // The duration comes from the one-shot's own clip, 0.5 s or 25 frames, and not from the 1 s
    // clip assigned to the source.
    EXPECT_EQ(FramesUntilSilent(*source), 25);

    source->PlayOneShot(half.get());
    // Stop also ends one-shots, although Play was never called on this source.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder().Last()->kind, AudioEventKind::Stop);
}

TEST_F(AudioSourceTest, RecordsWhereAndHowItPlayed) {
    AudioSource* source = MakeSource(second.get());
    source->SetVolume(0.7f);
    source->SetPitch(1.25f);
    source->SetSpatialBlend(2.0f);  // clamped to 1
    source->Play();
    const AudioEvent& play = *recorder().Last();
    EXPECT_EQ(play.kind, AudioEventKind::Play);
    EXPECT_EQ(play.objectName, "Speaker");
    EXPECT_EQ(play.source, source);
    EXPECT_EQ(play.position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(play.volume, 0.7f);
    EXPECT_FLOAT_EQ(play.pitch, 1.25f);
    EXPECT_FLOAT_EQ(play.spatialBlend, 1.0f);
    EXPECT_FALSE(play.oneShot);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndDeactivationStops) {
    GameObject* object = GameObject::Create("Radio");
    // Inactive while it is being set up, so the clip is in place before the source is first
    // enabled and starts by itself.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = second.get();
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    StepFrames(10);
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Deactivating the object records a stop just as an explicit Stop call does.
    EXPECT_EQ(recorder().Count(AudioEventKind::Stop), 1);
    object->SetActive(true);  // starts again from the beginning
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(FramesUntilSilent(*source), 50);
}

TEST_F(AudioSourceTest, ALongRunKeepsTheLatestRecordsAndCountsThemAll) {
    AudioSource* source = MakeSource(second.get());
    for (int i = 0; i < 3000; ++i) {
        // The pitch serves as a serial number for each shot; the last one, i = 2999, gets 1.2999.
        source->SetPitch(1.0f + static_cast<float>(i) / 10000.0f);
        source->PlayOneShot(half.get());
    }
    source->Stop();
    EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot), 3000);
    EXPECT_EQ(recorder().CountPlays(half->name()), 3000);
    // 3000 shots plus the one Stop. Totals and counts cover every event, including those no longer
    // kept in the list.
    EXPECT_EQ(recorder().total(), 3001);
    // The list may grow to twice the kept amount before it is trimmed, so only a range can be
    // checked.
    EXPECT_GE(recorder().events().size(), AudioRecorder::cKeptEvents);
    EXPECT_LE(recorder().events().size(), 2 * AudioRecorder::cKeptEvents);
    EXPECT_EQ(recorder().Last()->kind, AudioEventKind::Stop);
    // The last entry is the Stop, so the newest shot is the one before it.
    const AudioEvent& lastShot = recorder().events()[recorder().events().size() - 2];
    EXPECT_FLOAT_EQ(lastShot.pitch, 1.2999f);
    recorder().Clear();
    // Clear resets the running counts as well as the list.
    EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot), 0);
}

TEST_F(AudioSourceTest, DestroyedSourceStopsAndLeavesTheClock) {
    AudioSource* source = MakeSource(second.get());
    source->Play();
    Destroy(source->gameObject());
    StepFrames(60);  // would crash if the audio clock still advanced the removed source
    // Destroying the object stops its playing source, and that is recorded exactly once. The 60
    // frames last 1.2 s, longer than the clip would have played.
    EXPECT_EQ(recorder().Count(AudioEventKind::Stop), 1);
}

TEST_F(AudioSourceTest, ScheduledPlaybackStartsAndEndsOnTheAudioClock) {
    // Moves the audio clock to 0.1 s first, so that a start time wrongly taken as relative to now
    // would show.
    StepFrames(5);
    const double now = AudioSettings::dspTime();
    EXPECT_NEAR(now, 0.1, 1e-6);
    AudioSource* source = MakeSource(half.get());
    // Takes an absolute time on the audio clock. The source counts as playing while it waits, but
    // its position stays at 0.
    source->PlayScheduled(now + 0.1);
    EXPECT_TRUE(source->isPlaying());
    StepFrames(5);
    EXPECT_NEAR(source->time(), 0.0f, 1e-5f);
    // The 5 frames before this used up the 0.1 s wait; these 5 play the first 0.1 s of the clip.
    StepFrames(5);
    EXPECT_NEAR(source->time(), 0.1f, 1e-5f);
    // Ends playback after 0.2 s, or 10 frames, although 0.4 s of the clip remain.
    source->SetScheduledEndTime(AudioSettings::dspTime() + 0.2);
    EXPECT_EQ(FramesUntilSilent(*source), 10);

    // The delay is relative to now. The earlier end time no longer applies, so the clip plays in
    // full: 0.8 s is 40 frames.
    source->PlayDelayed(0.3f);
    EXPECT_EQ(FramesUntilSilent(*source), 40);  // 0.3 s wait + 0.5 s clip
}

TEST_F(AudioSourceTest, PlayClipAtPointMakesATemporary3DSource) {
    Time::SetTimeScale(0.5f);
    AudioSource::PlayClipAtPoint(second.get(), {4.0f, 0.0f, -1.0f}, 0.8f);
    const AudioEvent& event = *recorder().Last();
    EXPECT_EQ(event.kind, AudioEventKind::PlayClipAtPoint);
    EXPECT_EQ(event.objectName, "One shot audio");
    EXPECT_EQ(event.position, Vector3(4.0f, 0.0f, -1.0f));
    EXPECT_FLOAT_EQ(event.spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(event.volume, 0.8f);
    // 1 s of clip at time scale 0.5 lives 0.5 game seconds, i.e. 50 frames of 0.02 real seconds.
    StepFrames(49);
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);

    // Without a clip no temporary object is created.
    AudioSource::PlayClipAtPoint(nullptr, Vector3::zero);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, MisuseLogsAndDoesNothing) {
    LogCapture log;
    AudioSource* source = MakeSource(second.get());
    // Otherwise enabling the source again further down would start the clip and leave an event in
    // the recorder, which must be empty at the end.
    source->playOnAwake = false;
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count("Can not play a disabled audio source"), 1);
    source->SetEnabled(true);
    source->PlayOneShot(nullptr);
    EXPECT_EQ(log.Count("PlayOneShot was called with a null AudioClip."), 1);
    source->clip = nullptr;
    // An enabled source without a clip stays silent.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // None of the three misuses may leave a record, so the recorder lists only sounds that could
    // be played.
    EXPECT_TRUE(recorder().events().empty());
}

}  // namespace
}  // namespace engine
