/*
 * Gives the next member's line colour from the one before and a draw.
 */
#include "stats/MemberColour.h"

#include <QtGlobal>

namespace stats {

int nextMemberColour(int colour, int draw)
{
    return int((qint64(colour) + qint64(draw) * 10) & 0xFFFFFF);
}

} // namespace stats
