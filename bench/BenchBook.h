#pragma once

#include <QString>
#include <vector>

// A generated household book: entries over 27 years by five members for twenty reasons, typed in
// date order (now and then one late) or in random date order. Written once into the build tree
// and reused by every later run.
struct BenchBook {
    QString name;  // "100k", "1m-random": how runs and filters name it
    int rows = 0;
    bool randomOrder = false;

    // The directory holding its 库.mdb, written first when missing; empty when it cannot be written.
    QString directory() const;

    static const std::vector<BenchBook>& all();
    // Null when no book has that name.
    static const BenchBook* named(const QString& name);
};
