#pragma once

namespace stats {

// The first member's line is green; each later one's colour is the colour before it plus ten
// times a draw from 0 to kColourDrawMax.
inline constexpr int kFirstMemberColour = 32768;
inline constexpr int kColourDrawMax = 32767;

// colour + draw × 10 in 64 bits, kept to the 24 bits of a colour (red in the lowest byte): any
// colour and draw give a valid colour, with no overflow on the way.
int nextMemberColour(int colour, int draw);

} // namespace stats
