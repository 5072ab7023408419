// Matching time of the value parser against the length of the text, for texts
// that make a backtracking matcher revisit the same work: it must grow linearly.
// Each figure stands beside a floor, one plain pass over the same text. Run by
// hand, not a test; --benchmark_filter picks a family.
#include <benchmark/benchmark.h>

#include <QString>

#include "modelcore/project/valueparser.h"

namespace {

// Blanks that both blank runs of the signed pattern can take, then a stray letter.
void BM_ParseInt32Blanks(benchmark::State& state) {
  const QString text = QString(static_cast<int>(state.range(0)), u' ') + u'x';
  CValueParser p;
  for (auto _ : state) {
    int32_t v = 0;
    benchmark::DoNotOptimize(p.ParseInt32(text, v));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseInt32Blanks)->Arg(25000)->Arg(100000)->Complexity(benchmark::oN);

// Nested optional elements without the final letter.
void BM_NestedOptional(benchmark::State& state) {
  const QString text(static_cast<int>(state.range(0)), u'a');
  const QString pattern = QStringLiteral("{a?a?}+b");
  CValueParser p;
  for (auto _ : state) {
    QString out;
    benchmark::DoNotOptimize(p.MatchGroup(pattern, text, out, 64, 0));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NestedOptional)->Arg(2500)->Arg(10000)->Complexity(benchmark::oN);

// The floor: one pass over a text of the same length.
void BM_FloorOnePass(benchmark::State& state) {
  const QString text = QString(static_cast<int>(state.range(0)), u' ') + u'x';
  for (auto _ : state) benchmark::DoNotOptimize(text.count(u' '));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FloorOnePass)->Arg(25000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
