/*
 * Gathers what is noted about rows during a tick and turns it into one line of text. Notes pile up
 * until EndTick groups them by reason and seconds, clears them and advances the tick counter.
 * Comings and goings first pass a filter that remembers recent changes across ticks, so a repeated
 * change adds no note. Time here is the number of EndTick calls, not a clock.
 */
#include "sampling/left_out_lines.h"

#include "base/product_identity.h"

#include <algorithm>

namespace skein {
namespace {

// "interface 21", "interfaces 12, 13 and 14", "interfaces 1, 2, 3, 4 and 16380 more".
void AppendRows(std::string& line, const std::vector<std::uint32_t>& indexes) {
    line += indexes.size() == 1 ? "interface " : "interfaces ";
    const std::size_t named = std::min(indexes.size(), kNamedRows);
    for (std::size_t i = 0; i < named; ++i) {
        // The last name gets " and " only when no count follows: three rows give "1, 2 and 3", six
        // give four names parted by commas, then " and 2 more".
        if (i > 0)
            line += i + 1 == named && named == indexes.size() ? " and " : ", ";
        line += std::to_string(indexes[i]);
    }
    if (named < indexes.size())
        line += " and " + std::to_string(indexes.size() - named) + " more";
}

void StartGroup(std::string& line) {
    line += line.empty() ? std::string(kDebugLinePrefix) : "; ";
}

} // namespace

bool LeftOutLines::QuietWhileFlapping(std::uint32_t index) {
    const auto found = std::find_if(changing_.begin(), changing_.end(),
                                    [index](const Changing& c) { return c.index == index; });
    if (found == changing_.end()) {
        changing_.push_back({index, tick_, false});
        return false;
    }
    // Still found here because Note runs before this tick's EndTick erases it. With a change on
    // tick 10, one on 12 is quiet, one on 13 is noted afresh.
    if (tick_ - found->lastChange >= kSettleTicks) {
        // It had settled: this is a change like any other, unless it is followed soon.
        *found = {index, tick_, false};
        return false;
    }
    found->lastChange = tick_;
    found->flapping = true;
    return true;
}

void LeftOutLines::Note(std::uint32_t index, LeftOut reason, std::int64_t seconds) {
    if ((reason == LeftOut::Came || reason == LeftOut::Went) && QuietWhileFlapping(index))
        return;
    noted_.push_back({index, reason, seconds});
}

std::string LeftOutLines::EndTick() {
    std::string line;
    // Each reason (and its seconds) once, in the order its first row came up, with all its
    // rows.
    for (std::size_t first = 0; first < noted_.size(); ++first) {
        const Noted& key = noted_[first];
        const auto same = [&key](const Noted& n) {
            return n.reason == key.reason && n.seconds == key.seconds;
        };
        // An earlier note with the same key has already written this group.
        if (std::any_of(noted_.begin(), noted_.begin() + static_cast<std::ptrdiff_t>(first), same))
            continue;
        group_.clear();
        for (std::size_t i = first; i < noted_.size(); ++i)
            if (same(noted_[i]))
                group_.push_back(noted_[i].index);
        StartGroup(line);
        AppendRows(line, group_);
        line += LeftOutText(key.reason, key.seconds);
    }
    noted_.clear();

    // Rows that stopped coming and going: named once more, then forgotten.
    group_.clear();
    const std::uint64_t now = tick_;
    const auto settled = [now](const Changing& c) { return now - c.lastChange >= kSettleTicks; };
    for (const Changing& c : changing_)
        if (settled(c) && c.flapping)
            group_.push_back(c.index);
    // Must follow the loop above, which reads these entries; a row that changed only once goes
    // without a word.
    changing_.erase(std::remove_if(changing_.begin(), changing_.end(), settled), changing_.end());
    if (!group_.empty()) {
        // The entries stand in order of first change, not by index.
        std::sort(group_.begin(), group_.end());
        StartGroup(line);
        AppendRows(line, group_);
        line += " settled after coming and going";
    }
    ++tick_;
    return line.empty() ? line : line + "\n";
}

} // namespace skein
