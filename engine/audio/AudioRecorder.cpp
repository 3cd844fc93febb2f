#include "engine/audio/AudioRecorder.h"

namespace engine {

int AudioRecorder::Count(AudioEventKind kind) const {
    int count = 0;
    for (const AudioEvent& event : events_) {
        count += event.kind == kind ? 1 : 0;
    }
    return count;
}

int AudioRecorder::CountPlays(const std::string& clipName) const {
    int count = 0;
    for (const AudioEvent& event : events_) {
        count += event.kind != AudioEventKind::Stop && event.clipName == clipName ? 1 : 0;
    }
    return count;
}

}  // namespace engine
