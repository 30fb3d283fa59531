#include <gtest/gtest.h>

#include "stats/MemberColour.h"

namespace {

TEST(MemberColour, EachStepAddsTenTimesTheDrawWithinTheColourBits)
{
    const struct {
        int colour;
        int draw;
        int next;
    } cases[] = {
        {32768, 0, 32768},
        {32768, 1, 32778},
        {32768, 32767, 360438},
        // The sum passes the 24 colour bits: the low 24 bits are the colour.
        {16777215, 1, 9},
        {16777200, 32767, 327654},
        {16777215, 32767, 327669},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stats::nextMemberColour(c.colour, c.draw), c.next) << c.colour << " + " << c.draw << " x 10";
}

} // namespace
