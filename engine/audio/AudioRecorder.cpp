/*
 * Tallies calls by kind and clip name apart from the event list, so trimming the list leaves the
 * counts intact.
 */
#include "engine/audio/AudioRecorder.h"

namespace engine {

int AudioRecorder::CountPlays(const std::string& clipName) const {
    auto found = plays_.find(clipName);
    return found != plays_.end() ? found->second : 0;
}

void AudioRecorder::Clear() {
    events_.clear();
    kindCounts_ = {};
    plays_.clear();
    total_ = 0;
}

void AudioRecorder::Add(AudioEvent event) {
    ++total_;
    ++kindCounts_[static_cast<std::size_t>(event.kind)];
    if (event.kind != AudioEventKind::Stop) {
        ++plays_[event.clipName];
    }
    // Trimmed in halves, so each record costs one move on average.
    if (events_.size() >= 2 * cKeptEvents) {
        // At 2000 records the oldest 1001 go, leaving 999, and the push below makes 1000.
        events_.erase(events_.begin(), events_.end() - static_cast<std::ptrdiff_t>(cKeptEvents - 1));
    }
    events_.push_back(std::move(event));
}

}  // namespace engine
