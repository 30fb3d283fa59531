#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "bench/ColdPress.h"
#include "bench/FreshProcess.h"

// Widget benchmarks need an application; the offscreen platform lets them run without a desktop.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const auto child = ColdPress::runChild(app.arguments()))
        return *child;
    if (const auto child = fresh::runChild(app.arguments()))
        return *child;
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Dates are made in local time: with TZ unset glibc looks at /etc/localtime for each.
    std::printf("TZ=%s, Qt platform %s\n", qEnvironmentVariableIsSet("TZ") ? qPrintable(qEnvironmentVariable("TZ")) : "(unset)",
                qPrintable(QApplication::platformName()));
    std::fflush(stdout);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
