// Format and Val over a million values: the work of a long report or of
// reading back a large journal.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_size.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

namespace {

// The count of values every benchmark here runs through per iteration; each one also reports
// iterations times this count as items processed.
const std::int64_t kValues = static_cast<std::int64_t>(BenchSize(1000000));

// Amounts from -500.00 to 4,999.99 in steps of a cent and a bit, so every
// rounding case and every length shows up.
basic::Currency AmountAt(std::int64_t i) {
    // For i = 1 the raw value is 137 - 5,000,000 = -4,999,863; from i = 401,460 on the product
    // passes 55,000,000, so the modulus wraps and the sequence starts over, shifted.
    return basic::Currency::FromRaw((i * 137) % 55000000 - 5000000);
}

void BM_FormatCurrency(benchmark::State& state) {
    for (auto _ : state) {
        for (std::int64_t i = 0; i < kValues; ++i) {
            // Each value makes a new string, and DoNotOptimize keeps the call from being dropped
            // as unused.
            std::string text = basic::Format(AmountAt(i), "###.00");
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_FormatCurrency)->Unit(benchmark::kMillisecond);

void BM_FormatSingle(benchmark::State& state) {
    for (auto _ : state) {
        for (std::int64_t i = 0; i < kValues; ++i) {
            // Dividing by 7 gives fractions that mostly need rounding to the three places of the
            // pattern.
            std::string text = basic::Format(static_cast<float>(i) / 7.0f, "####.000");
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_FormatSingle)->Unit(benchmark::kMillisecond);

void BM_Val(benchmark::State& state) {
    // The texts are built before the timed loop, so only Val is measured.
    std::vector<std::string> texts;
    texts.reserve(kValues);
    for (std::int64_t i = 0; i < kValues; ++i) texts.push_back(basic::NumberText(AmountAt(i)));
    for (auto _ : state) {
        double sum = 0;
        // Summing the results and passing the sum to DoNotOptimize keeps every call alive.
        for (const std::string& text : texts) sum += basic::Val(text);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_Val)->Unit(benchmark::kMillisecond);

void BM_IsNumeric(benchmark::State& state) {
    std::vector<std::string> texts;
    texts.reserve(kValues);
    for (std::int64_t i = 0; i < kValues; ++i) {
        // Every third text is "12abc", a number followed by letters.
        std::string text = i % 3 == 0 ? std::string("12abc") : basic::Str(AmountAt(i));
        text += ' ';
        texts.push_back(std::move(text));
    }
    for (auto _ : state) {
        std::int64_t numeric = 0;
        for (const std::string& text : texts) numeric += basic::IsNumeric(text);
        benchmark::DoNotOptimize(numeric);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_IsNumeric)->Unit(benchmark::kMillisecond);

}  // namespace
