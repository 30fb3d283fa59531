#pragma once

#include <optional>

#include "store/ReadScope.h"

class QWidget;

namespace frame {

// The reads of one press (a button, a menu command, a window's creation): the figures it shows
// come from reads that were all whole, or it shows none of them. A handler makes one before its
// first read and, when whole() is false after its reads, empties what it would have filled.
// When the press ends (the outermost one, when presses nest) after a failed read, the user is
// told once that the book cannot be read.
class WholeReads {
public:
    explicit WholeReads(QWidget* window);
    ~WholeReads();
    WholeReads(const WholeReads&) = delete;
    WholeReads& operator=(const WholeReads&) = delete;

    bool whole() const { return m_scope->whole(); }

private:
    // Ended before the message is shown: the message box runs the event loop, and what runs
    // there belongs to no press of this one.
    std::optional<store::ReadScope> m_scope;
    QWidget* m_window;
};

} // namespace frame
