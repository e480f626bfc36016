/*
 * Checks the out-of-time line picked for a count of done and total tasks, reading from a table set
 * here instead of the game's own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Strings.h"
#include "game/room/OutOfTimeMessage.h"

namespace {

struct Case {
    int done, total;
    bool close;
};

// "So close!" is for a room at least four fifths done, never for one barely begun.
class OutOfTimeLine : public ::testing::TestWithParam<Case> {};

TEST_P(OutOfTimeLine, SaysSoCloseOnlyNearTheEnd) {
    const nlohmann::json lines = {{"lost.close", "So close!"}, {"lost.far", "The mess won this round."}};
    engine::Strings::Use("en", lines, lines);
    const std::string line = OutOfTimeMessage::LineFor(GetParam().done, GetParam().total);
    EXPECT_EQ(line.rfind("So close!", 0) == 0, GetParam().close) << line;
}

// Two pairs straddle the limit: 19 of 24 is 0.79 and 20 of 24 is 0.83; 31 of 39 is 0.795 and 32 of
// 39 is 0.82. A room of 0 tasks is not close.
INSTANTIATE_TEST_SUITE_P(Counts, OutOfTimeLine,
                         ::testing::Values(Case{0, 24, false}, Case{19, 24, false}, Case{20, 24, true},
                                           Case{23, 24, true}, Case{31, 39, false}, Case{32, 39, true},
                                           Case{0, 0, false}));

}  // namespace
