// The main of a benchmark that drives windows: offscreen, every question answered by the
// scripted user interface so nothing waits for a person.
#pragma once
#include "platform/ui.h"

#include <QApplication>

#include <benchmark/benchmark.h>

inline int runQuietGuiBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vtl::ui::ScriptedUi quiet;
    vtl::ui::setBackend(&quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vtl::ui::setBackend(nullptr);
    return 0;
}
