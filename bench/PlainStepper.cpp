// A plain program that steps one machine from a blank tape, as its own process: what lindar-run run
// is measured against. Usage: plain_stepper sweeper|bb4; prints the steps made.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Entry {
    std::uint8_t write;
    std::int8_t move;
    std::uint8_t next;  // 0: the passive state
};

// [state][symbol], symbols 0 (blank) and 1.
constexpr Entry kSweeper[3][2] = {{}, {{1, -1, 2}, {1, 1, 1}}, {{1, 1, 1}, {1, -1, 2}}};
constexpr Entry kBusyBeaver4[5][2] = {
    {}, {{1, 1, 2}, {1, -1, 2}}, {{1, -1, 1}, {0, -1, 3}}, {{1, 1, 0}, {1, -1, 4}}, {{1, 1, 4}, {0, 1, 1}}};

template <std::size_t States>
long Run(const Entry (&table)[States][2], long limit) {
    std::vector<std::uint8_t> tape(2 * static_cast<std::size_t>(limit) + 3, 0);
    std::size_t head = static_cast<std::size_t>(limit) + 1;
    unsigned state = 1;
    long steps = 0;
    while (steps < limit && state != 0) {
        const Entry e = table[state][tape[head]];
        tape[head] = e.write;
        head += static_cast<std::size_t>(static_cast<long>(e.move));
        state = e.next;
        ++steps;
    }
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    const bool bb4 = argc > 1 && std::strcmp(argv[1], "bb4") == 0;
    std::printf("%ld\n", bb4 ? Run(kBusyBeaver4, 999999) : Run(kSweeper, 999999));
    return 0;
}
