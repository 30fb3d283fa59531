#pragma once

#include <QString>
#include <optional>

struct BenchBook;

// One press in a fresh process: nothing of the book is in the program's memory, the key is
// derived anew and every page is decrypted again. The bench binary runs itself for each.
struct ColdPress {
    enum class Side { View, Raw };

    double usableMs = -1;
    double wholeMs = -1;
    double longestBlockMs = 0;
    double rssBeforeMb = 0;  // the main window shown, before the press
    double rssShownMb = 0;   // with the rows listed
    double peakMb = 0;
    double scrollPickMs = -1;
    int rows = -1;

    // Empty when the process failed.
    static std::optional<ColdPress> run(Side side, const BenchBook& book);

    // The fresh process's side: "--cold-press=view|raw --book=NAME" runs the press and prints
    // its figures; nullopt when the arguments ask for something else.
    static std::optional<int> runChild(const QStringList& arguments);
};
