/*
 * Picks the candidate with the smallest edit distance to a name, and joins names into readable
 * lists for messages. The public overloads only forward to two templates, so string and
 * string_view candidates go through the same algorithm. Nothing is kept between calls.
 */
#include "engine/core/NearestName.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {

namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits between two names, letter case ignored, a swap of neighbours counting as one.
size_t EditDistance(std::string_view a, std::string_view b) {
    // Three rows replace the full table: a cell needs the row above, its left neighbour and, for a
    // swap, the row two above.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            // "paly" against "play" costs 1 through this branch; changing both middle letters
            // would cost 2.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1])) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // The two swaps rotate the rows: the finished one becomes previous, and the oldest becomes
        // current to be overwritten.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

template <class Name>
std::string Nearest(std::string_view name, std::span<const Name> candidates) {
    // A slip is at most a third of the name's letters, and never more than three.
    const size_t allowed = std::clamp<size_t>(name.size() / 3, 1, 3);
    std::string best;
    // One past the limit, so a candidate has to be within it to win: a name of 6 letters allows 2
    // edits, one of 2 letters still allows 1.
    size_t bestDistance = allowed + 1;
    for (const Name& candidate : candidates) {
        const std::string_view text(candidate);
        // An exact match is passed over, while a name differing only in letter case has distance 0
        // and beats other slips.
        if (text.empty() || text == name) {
            continue;
        }
        const size_t distance = EditDistance(name, text);
        // Strictly less, so the earliest candidate wins a tie.
        if (distance < bestDistance) {
            best = std::string(text);
            bestDistance = distance;
        }
    }
    return best;
}

template <class Name>
std::string List(std::span<const Name> names, std::string_view lastJoin) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? lastJoin : std::string_view(", ");
        }
        text += std::string_view(names[i]);
    }
    return text;
}

}  // namespace

std::string NearestName(std::string_view name, std::span<const std::string_view> candidates) {
    return Nearest(name, candidates);
}
std::string NearestName(std::string_view name, std::span<const std::string> candidates) {
    return Nearest(name, candidates);
}
std::string ListNames(std::span<const std::string_view> names, std::string_view lastJoin) {
    return List(names, lastJoin);
}
std::string ListNames(std::span<const std::string> names, std::string_view lastJoin) {
    return List(names, lastJoin);
}

}  // namespace engine
