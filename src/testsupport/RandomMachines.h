// Random machines and tests for the tests that hold the step loop and the runners against each other.
#pragma once

#include <memory>
#include <random>
#include <string>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"

namespace lindar {

// Up to 6 rows over 2 to 5 symbols: mostly full commands (every move, now and then into the passive
// state), some empty and some half-filled cells.
inline std::unique_ptr<TMasin> RandomMachine(std::mt19937& random) {
    const int taskType = static_cast<int>(random() % 5);
    const std::string alphabet = std::string("-abcd").substr(0, 2 + random() % 4);
    const int rows = 1 + static_cast<int>(random() % 6);
    auto machine = TMasin::CreateNew(taskType, alphabet, "qLCR", "");
    for (int r = 1; r <= rows; ++r) {
        for (std::size_t k = 0; k < alphabet.size(); ++k) {
            const unsigned kind = random() % 20;
            if (kind == 0) continue;
            const std::string write(1, alphabet[random() % alphabet.size()]);
            const std::string next = "q" + std::to_string(random() % 12 == 0 ? 0 : 1 + random() % rows);
            const std::string move(1, "LCRLR"[random() % 5]);
            const std::string text = kind == 1 ? write + " " + next : write + " " + next + " " + move;
            machine->SetCellText(static_cast<int>(k) + 1, r, kNewRecord, text);
        }
    }
    return machine;
}

inline TestRecord RandomTest(std::mt19937& random, int symbols) {
    TestRecord test;
    test.InitialTape.fill(kBlank);
    test.AnswerTape.fill(kBlank);
    const int marks = static_cast<int>(random() % 30);
    for (int i = 0; i < marks; ++i) test.InitialTape[random() % 40] = static_cast<std::uint8_t>(1 + random() % symbols);
    test.InitialHead = static_cast<std::int32_t>(random() % 40);
    test.TimeLimit = 1 + static_cast<std::int32_t>(random() % 20000);
    return test;
}

}  // namespace lindar
