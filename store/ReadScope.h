#pragma once

namespace store {

// The reads of one user action (a button, a command, a window's creation): whether every read of
// the book since the action began came whole. Scopes nest; an inner one (the bank overview rebuilt
// by a loan command) joins the action around it, which answers for all of them.
//
// Once a read of the action has failed, its later reads fail at once: the action shows none of
// its figures anyway, and a lock would otherwise keep the window waiting once per read.
class ReadScope {
public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

    // True while no read of the action has failed.
    bool whole() const;
    // True for the scope the action began with.
    bool isOutermost() const { return m_outermost; }

    // For the store's reads: one failed; and whether a read is to fail without being tried.
    static void noteFailure();
    static bool refusing();

private:
    bool m_outermost;
};

} // namespace store
