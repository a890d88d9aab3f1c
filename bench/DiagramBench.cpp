// Laying out state diagrams by dot, up to 100 states (the largest drawn whole), against building the graph
// and DOT text alone. The editor lays out again after each table edit; the goal is 200 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "core/diagram/Diagram.h"
#include "core/machine/Masin.h"
#include "layout/GraphvizLayout.h"

namespace lindar {
namespace {

// n states over "-01", every cell a command to a state at most 10 rows away (or to q0 now and then),
// as programs written by hand are: mostly local, a few long jumps.
std::unique_ptr<TMasin> Machine(int states) {
    auto machine = TMasin::CreateNew(4, "-01", "qLCR", "");
    std::mt19937 random(20);
    const char* moves = "LCR";
    for (int row = 1; row <= states; ++row) {
        for (int column = 1; column <= 3; ++column) {
            int next = row + static_cast<int>(random() % 21) - 10;
            if (next < 1 || next > states || random() % 30 == 0) next = 0;
            const std::string text = std::string(1, machine->BlankAlphabet[random() % 3]) + " q" +
                                     std::to_string(next) + " " + moves[random() % 3];
            machine->SetCellText(column, row, kNewRecord, text);
        }
    }
    return machine;
}

void BM_BuildDiagram100(benchmark::State& state) {
    auto machine = Machine(kDiagramMaxStates);
    for (auto _ : state) benchmark::DoNotOptimize(DotText(BuildDiagram(*machine)));
}
BENCHMARK(BM_BuildDiagram100)->Unit(benchmark::kMillisecond);

// Arg: the number of states; 40 is the largest whose labels get places in the ranks.
void BM_LayOutDiagram(benchmark::State& state) {
    auto machine = Machine(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(LayOutDiagram(BuildDiagram(*machine)));
}
BENCHMARK(BM_LayOutDiagram)
    ->Arg(10)
    ->Arg(kDiagramRankedLabelStates)
    ->Arg(kDiagramMaxStates)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lindar
