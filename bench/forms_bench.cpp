// The window registry: every window of the program created in order and destroyed again, as
// each GUI test and each program start and end does. Measured whole and the destruction alone.
#include "quiet_gui_main.h"
#include "core/forms.h"
#include "platform/ui.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace vtl;

namespace {

void BM_FormsCreateDestroy(benchmark::State& state)
{
    for (auto _ : state) {
        Forms::create();
        Forms::destroy();
    }
}
BENCHMARK(BM_FormsCreateDestroy)->Unit(benchmark::kMillisecond);

void BM_FormsDestroy(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Forms::create();
        state.ResumeTiming();
        Forms::destroy();
    }
}
BENCHMARK(BM_FormsDestroy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runQuietGuiBenchmarks(argc, argv);
}
