/*
 * Checks how NoteSequence::Append turns a line of note text into timed events on a Track,
 * returning an empty string on success and an error otherwise. Calls on the same Track continue
 * where the last one stopped, so bar lines and ties count across lines.
 */
#include <gtest/gtest.h>

#include "tools/synth/NoteSequence.h"

namespace synth {
namespace {

TEST(NoteSequenceTest, LengthsRestsTiesAndVelocities) {
    Track track;
    track.step = 0.5;
    ASSERT_EQ(NoteSequence::Append("C4 - E4:1/3 _ x@0.5 -:5/3 | G4:1 Bb3+D4:2 -", 4, track), "");
    // C4 0.5, rest 0.5, E4 1/3 held 0.5 more, a hit 0.5, a rest to the bar; then G4 1, a chord of 2, a rest 0.5.
    ASSERT_EQ(track.events.size(), 5u);
    EXPECT_DOUBLE_EQ(track.events[0].beat, 0.0);
    EXPECT_DOUBLE_EQ(track.events[1].beat, 1.0);
    EXPECT_NEAR(track.events[1].beats, 1.0 / 3.0 + 0.5, 1e-12);
    // A hit is an event without notes, while a rest only moves the time on.
    EXPECT_TRUE(track.events[2].notes.empty());
    EXPECT_DOUBLE_EQ(track.events[2].velocity, 0.5);
    EXPECT_EQ(track.events[4].notes, (std::vector<double>{58.0, 62.0}));
    EXPECT_DOUBLE_EQ(track.events[3].beat, 4.0);
    EXPECT_NEAR(track.lengthBeats, 7.5, 1e-12);
}

TEST(NoteSequenceTest, BarLinesAreCheckedAcrossLines) {
    Track track;
    ASSERT_EQ(NoteSequence::Append("C4:2", 4, track), "");
    // The line before ended at beat 2 of 4, so this bar line comes too early.
    EXPECT_NE(NoteSequence::Append("| C4:2", 4, track), "");
    Track whole;
    ASSERT_EQ(NoteSequence::Append("C4:2", 4, whole), "");
    EXPECT_EQ(NoteSequence::Append("_:2 |", 4, whole), "") << "a tie continues the note of the line before";
    EXPECT_DOUBLE_EQ(whole.events[0].beats, 4.0);
}

TEST(NoteSequenceTest, RejectsMalformedTokens) {
    // The last one fails because a tie after a rest has no note to hold.
    for (const char* bad : {"C4:0", "C4:-1", "C4:1/0", "C4@0", "C4@1.5", "C4+", "+C4", "Q4", "C10", "- _"}) {
        Track track;
        EXPECT_NE(NoteSequence::Append(bad, 4, track), "") << bad;
    }
}

}  // namespace
}  // namespace synth
