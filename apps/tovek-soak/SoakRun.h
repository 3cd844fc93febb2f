#pragma once

#include <string>

#include "apps/tovek-play/InputScript.h"
#include "apps/tovek-play/PlaySession.h"

namespace tovek_play {

/// `lap` played end to end, once every `lapLength` seconds, until `seconds`: one long script, so its
/// player goes ever further into it, as a long session's would.
InputScript RepeatLaps(const InputScript& lap, double lapLength, double seconds);

/// What a stretch of a soak run measured: averages over its samples, peaks of the counts.
struct SoakStretch {
    double megabytes = 0.0;
    double microsecondsPerFrame = 0.0;
    long long objects = 0;
    long long components = 0;
    long long audioRecords = 0;
    long long hapticRecords = 0;
};

struct SoakReport {
    int frames = 0;
    SoakStretch first;
    SoakStretch last;
    PlaySummary summary;

    /// False when something kept growing: the live objects or components of the last tenth are more
    /// than a tenth (and 5) above the first tenth's, or a record list is past its bound. Time and
    /// memory are reported but not judged: they depend on the machine and the sanitizers.
    bool Flat(std::string& why) const;
    std::string Format() const;
};

/// Plays `frames` frames of the demo scene at 1/72 s on the soak lap (demo/soak-lap.json) repeated,
/// measuring the first and the last tenth of the run. Empty `error` when it ran.
SoakReport RunSoak(int frames, std::string& error);

}  // namespace tovek_play
