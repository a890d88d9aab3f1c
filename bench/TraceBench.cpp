// The pictures of a whole run: the space-time picture of a 999999-step run (its size stays bounded by
// the row and column caps), against a plain blind run of the same machine, and the step log of its last
// 1000 steps.
#include <benchmark/benchmark.h>

#include "core/execution/Situatsioon.h"
#include "core/trace/SpaceTime.h"
#include "core/trace/StepLog.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

// Never stops: sweeps right over its marks, adds one, sweeps left, adds one, and so on; after 999999
// steps its marks span about 1400 cells.
struct LongRun {
    std::unique_ptr<TMasin> machine =
        MakeMachine(4, "-1", {{1, '1', "1 q1 R"}, {1, '-', "1 q2 L"}, {2, '1', "1 q2 L"}, {2, '-', "1 q1 R"}});
    std::unique_ptr<TSituatsioon> s = TSituatsioon::Create(*machine);
    LongRun() {
        TestRecord t;
        t.InitialTape.fill(kBlank);
        t.AnswerTape.fill(kBlank);
        t.TimeLimit = kMaxTimeLimit;
        s->LoadTest(t);
    }
};

void BM_BlindRun999999(benchmark::State& state) {
    LongRun run;
    for (auto _ : state) {
        run.s->RunTo(0);
        benchmark::DoNotOptimize(RunEnd(*run.s));
    }
}
BENCHMARK(BM_BlindRun999999)->Unit(benchmark::kMillisecond);

void BM_SpaceTime999999(benchmark::State& state) {
    LongRun run;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const SpaceTimePicture picture = TakeSpaceTime(*run.s);
        const std::vector<std::uint32_t> pixels = SpaceTimePixels(picture);
        benchmark::DoNotOptimize(pixels.data());
        bytes = picture.Cells.size() + pixels.size() * sizeof(std::uint32_t);
        state.counters["rows"] = picture.Rows();
        state.counters["columns"] = picture.Columns;
    }
    state.counters["picture_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SpaceTime999999)->Unit(benchmark::kMillisecond);

void BM_StepLogLast1000Of999999(benchmark::State& state) {
    LongRun run;
    for (auto _ : state) benchmark::DoNotOptimize(RecordLastSteps(*run.s, 1000).size());
}
BENCHMARK(BM_StepLogLast1000Of999999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lindar
