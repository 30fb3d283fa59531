#include <QApplication>
#include <benchmark/benchmark.h>

// Benchmarks run under an offscreen QApplication, like the program's own windows would.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
