// The one line a tick writes about the rows it left out: the reasons with the rows each
// covers, four indexes named and the rest counted, and a row that keeps coming and going
// named when it starts and when it settles.
#include "sampling/left_out_lines.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace skein {
namespace {

// The seconds matter for Confirmed and Restarted, whose text quotes them; the other cases leave
// them at 0.
struct Note {
    std::uint32_t index;
    LeftOut reason;
    std::int64_t seconds = 0;
};

// The notes of a single tick and the whole text expected for it, line break included.
struct LineCase {
    const char* name;
    std::vector<Note> notes;
    std::string line;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class OneTickTest : public ::testing::TestWithParam<LineCase> {};

// EndTick hands out the line and forgets the notes, so calling it again with nothing noted must
// return an empty string.
TEST_P(OneTickTest, WritesOneLine) {
    LeftOutLines lines;
    for (const Note& note : GetParam().notes)
        lines.Note(note.index, note.reason, note.seconds);
    EXPECT_EQ(lines.EndTick(), GetParam().line);
    EXPECT_EQ(lines.EndTick(), "") << "nothing noted on the next tick";
}

// Notes count rows with consecutive indexes from first, all for the same reason, so that they fall
// into one group.
std::vector<Note> Came(std::uint32_t first, std::uint32_t count) {
    std::vector<Note> notes;
    for (std::uint32_t i = 0; i < count; ++i)
        notes.push_back({first + i, LeftOut::Came});
    return notes;
}

// Goes with the reasons that came, went or changed identity. The held, confirmed, dropped and
// restarted texts follow the index directly after a colon.
const std::string kOut = " left out of this second: ";

// Notes are grouped by reason, in the order in which each reason first came up, so rows 1 and 9
// share a group although row 7 was noted between them. A group names at most four indexes and
// counts the rest: 16,384 rows give four names and 16,380 more.
INSTANTIATE_TEST_SUITE_P(
    Ticks, OneTickTest,
    ::testing::Values(
        LineCase{"Nothing", {}, ""},
        LineCase{"OneRow",
                 {{21, LeftOut::HeldWentBack}},
                 "SkeinLight: interface 21: held (counter went back)\n"},
        LineCase{"TwoRows", Came(12, 2), "SkeinLight: interfaces 12 and 13" + kOut + "row came\n"},
        LineCase{"ThreeRows", Came(12, 3),
                 "SkeinLight: interfaces 12, 13 and 14" + kOut + "row came\n"},
        LineCase{"FourRowsAllNamed", Came(12, 4),
                 "SkeinLight: interfaces 12, 13, 14 and 15" + kOut + "row came\n"},
        LineCase{"FiveRowsOneCounted", Came(12, 5),
                 "SkeinLight: interfaces 12, 13, 14, 15 and 1 more" + kOut + "row came\n"},
        LineCase{"ATableOf16384", Came(100, 16'384),
                 "SkeinLight: interfaces 100, 101, 102, 103 and 16380 more" + kOut + "row came\n"},
        LineCase{"TwoReasonsInTheOrderTheyCameUp",
                 {{1, LeftOut::HeldOverSpeed},
                  {7, LeftOut::Went},
                  {9, LeftOut::HeldOverSpeed},
                  {11, LeftOut::ChangedIdentity}},
                 "SkeinLight: interfaces 1 and 9: held (over its link speed); interface 7" + kOut +
                     "row went; interface 11" + kOut + "row changed identity\n"},
        // The seconds are part of the reason: rows settled over as many seconds share it.
        LineCase{"SettledReadingsBySeconds",
                 {{3, LeftOut::Confirmed, 2},
                  {4, LeftOut::Confirmed, 3},
                  {5, LeftOut::Confirmed, 2},
                  {6, LeftOut::Dropped},
                  {7, LeftOut::Restarted, 10},
                  {8, LeftOut::Restarted, 11}},
                 "SkeinLight: interfaces 3 and 5: 2 s of growth confirmed; interface 4: 3 s of "
                 "growth confirmed; interface 6: held reading dropped; interface 7: restart "
                 "after 10 s below; interface 8: restart after 11 s below\n"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// A row that goes on one tick and comes back `gap` ticks later, then stays.
std::vector<std::string> GoesAndComesBack(std::uint64_t gap) {
    // Returns the text of every tick, empty ones included, so a position in the result is a tick
    // number. With a gap of 1 the first loop does not run and the row is back on the very next
    // tick.
    LeftOutLines lines;
    std::vector<std::string> said;
    lines.Note(41, LeftOut::Went);
    said.push_back(lines.EndTick());
    for (std::uint64_t tick = 1; tick < gap; ++tick)
        said.push_back(lines.EndTick());
    lines.Note(41, LeftOut::Came);
    said.push_back(lines.EndTick());
    // One tick more than settling takes, to show that the settled line is not repeated.
    for (std::uint64_t tick = 0; tick < kSettleTicks + 1; ++tick)
        said.push_back(lines.EndTick());
    return said;
}

// These strings are built from kOut when the program starts, so they must stay below it: globals
// in one file are initialized from top to bottom.
const std::string kWent = "SkeinLight: interface 41" + kOut + "row went\n";
const std::string kCame = "SkeinLight: interface 41" + kOut + "row came\n";
const std::string kSettled = "SkeinLight: interface 41 settled after coming and going\n";

// Settling is counted from the last change, not from the first. With a gap of 1 the row returns on
// tick 1 and settles on tick 4; with a gap of 2 it returns on tick 2 and settles on tick 5. Both
// lists thus require kSettleTicks to be 3.
TEST(LeftOutLinesTest, AReturnSoonAfterIsQuietAndTheRowIsNamedAgainWhenItSettles) {
    EXPECT_EQ(GoesAndComesBack(1), (std::vector<std::string>{kWent, "", "", "", kSettled, ""}));
    EXPECT_EQ(GoesAndComesBack(kSettleTicks - 1),
              (std::vector<std::string>{kWent, "", "", "", "", kSettled, ""}));
}

// After kSettleTicks quiet ticks the departure is over and done with, so the return is a fresh
// change and gets its own line. No settled line follows, because neither change was kept quiet.
TEST(LeftOutLinesTest, AReturnAfterTheRowSettledIsNamedAsAnyChange) {
    EXPECT_EQ(GoesAndComesBack(kSettleTicks),
              (std::vector<std::string>{kWent, "", "", kCame, "", "", "", ""}));
}

TEST(LeftOutLinesTest, ARowThatFlapsForAHundredTicksWritesTwoLines) {
    LeftOutLines lines;
    std::vector<std::string> said;
    for (int tick = 0; tick < 100; ++tick) {
        // Row 41 changes on every tick, so it never gets the quiet ticks it needs to settle, and
        // the last note, on tick 99, is a return.
        lines.Note(41, tick % 2 == 0 ? LeftOut::Went : LeftOut::Came);
        lines.Note(7, LeftOut::HeldOverSpeed); // another row's reason still comes through
        const std::string line = lines.EndTick();
        if (!line.empty())
            said.push_back(line);
    }
    for (std::uint64_t tick = 0; tick < kSettleTicks + 2; ++tick)
        if (const std::string line = lines.EndTick(); !line.empty())
            said.push_back(line);
    const std::string speed = "interface 7: held (over its link speed)";
    // Row 7 gives each of the 100 ticks a line, and row 41 adds the settled line after them. Row
    // 41 itself is named just twice, in the first line and in the last.
    ASSERT_EQ(said.size(), 101u);
    EXPECT_EQ(said.front(), "SkeinLight: interface 41" + kOut + "row went; " + speed + "\n");
    EXPECT_EQ(said[1], "SkeinLight: " + speed + "\n");
    EXPECT_EQ(said.back(), kSettled);
}

TEST(LeftOutLinesTest, RowsThatSettleOnOneTickShareTheLineInIndexOrder) {
    LeftOutLines lines;
    // Noted out of order on purpose, so that the sorted indexes in the settled line cannot come
    // from the order of the notes.
    for (const std::uint32_t index : {44u, 42u, 43u})
        lines.Note(index, LeftOut::Went);
    lines.EndTick();
    for (const std::uint32_t index : {42u, 43u, 44u})
        lines.Note(index, LeftOut::Came);
    lines.EndTick();
    std::string settled;
    // Joining the text of all the ticks shows that the three rows share a single line and that it
    // is written within kSettleTicks ticks of their return.
    for (std::uint64_t tick = 0; tick < kSettleTicks; ++tick)
        settled += lines.EndTick();
    EXPECT_EQ(settled, "SkeinLight: interfaces 42, 43 and 44 settled after coming and going\n");
}

} // namespace
} // namespace skein
