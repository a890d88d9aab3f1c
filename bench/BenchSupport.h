// What the benchmarks share: the medians of ratios, a timer, and the loops the interpreter replaced.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/execution/Situatsioon.h"

namespace lindar {

// The table in the form the plain loop read: next state × 16, the symbol written, the move.
struct PlainEntry {
    std::int16_t next = 0;
    std::uint8_t write = 0;
    std::int8_t move = 0;
};

// The situation's compiled table in the plain form.
inline std::vector<PlainEntry> PlainTable(const TSituatsioon& s) {
    std::vector<PlainEntry> table((kMaxRow + 1) * 16 + 256);
    for (int state = 1; state <= kMaxRow; ++state) {
        for (int symbol = 1; symbol < 16; ++symbol) {
            const CompiledEntry& e = s.Entry(state, symbol);
            table[state * 16 + symbol] = {static_cast<std::int16_t>(e.Next()), e.Write, e.Move};
        }
    }
    return table;
}

struct Config {
    std::int32_t head;
    int state;  // × 16
    std::int32_t steps;
};

// The bound: the chain tape[head] -> entry -> head, nothing else.
inline __attribute__((noinline)) Config Reference(const PlainEntry* table, const std::uint8_t* start,
                                                  std::int32_t steps) {
    const std::uint8_t* cell = start;
    const PlainEntry* row = table + 16;
    for (std::int32_t n = steps; n > 0; --n) {
        const PlainEntry e = row[*cell];
        cell += e.move;
        row = table + e.next;
    }
    return {static_cast<std::int32_t>(cell - start), static_cast<int>(row - table), steps};
}

// The interpreter's loop as it was: the same chain with the write and the stop test.
inline __attribute__((noinline)) Config Plain(const PlainEntry* table, std::uint8_t* start, std::int32_t steps) {
    std::uint8_t* cell = start;
    const PlainEntry* row = table + 16;
    std::int32_t n = steps;
    for (; n > 0; --n) {
        const PlainEntry e = row[*cell];
        if (e.next == 0) break;
        *cell = e.write;
        cell += e.move;
        row = table + e.next;
    }
    if (n > 0 && row[*cell].write != 0) {  // a move into the passive state
        const PlainEntry e = row[*cell];
        *cell = e.write;
        cell += e.move;
        row = table;
        --n;
    }
    return {static_cast<std::int32_t>(cell - start), static_cast<int>(row - table), steps - n};
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

template <typename F>
double Seconds(F&& f) {
    const auto before = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
}

}  // namespace lindar
