/*
 * Reads /proc/self/status and turns its VmRSS and VmHWM lines into megabytes; both stay zero when
 * the file cannot be opened.
 */
#pragma once

#include <QFile>
#include <QRegularExpression>

// The process's resident memory, now and at its peak, from /proc/self/status.
struct ResidentMemory {
    double rssMb = 0;
    double peakMb = 0;

    static ResidentMemory now()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromLatin1(status.readAll());
        auto field = [&](const char* name) {
            const QRegularExpression line(QLatin1String(name) + QLatin1String(":\\s*(\\d+) kB"));
            // A missing line captures nothing and gives 0; kB over 1024, so 204800 kB gives 200
            // MB.
            return line.match(text).captured(1).toDouble() / 1024.0;
        };
        return {field("VmRSS"), field("VmHWM")};
    }
};
