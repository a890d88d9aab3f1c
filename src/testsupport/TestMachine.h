// Small machines and tests written in the command notation, for the tests and the benchmarks.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"

namespace lindar {

// One cell of a machine: the row, the symbol read and the command as typed into the grid ("1 q2 R").
struct Rule {
    int row;
    char symbol;
    std::string command;
};

// A machine with the letters "qLCR" and the given cells.
inline std::unique_ptr<TMasin> MakeMachine(int taskType, std::string_view alphabet, std::initializer_list<Rule> rules) {
    auto machine = TMasin::CreateNew(taskType, alphabet, "qLCR", "");
    for (const Rule& rule : rules) {
        const int column = static_cast<int>(machine->BlankAlphabet.find(rule.symbol)) + 1;
        machine->SetCellText(column, rule.row, kNewRecord, rule.command);
    }
    return machine;
}

// The 4-state busy beaver over "-1" (task type 4): from a blank tape 107 steps, 13 marks.
inline std::unique_ptr<TMasin> BusyBeaver4() {
    return MakeMachine(4, "-1",
                       {{1, '-', "1 q2 R"},
                        {1, '1', "1 q2 L"},
                        {2, '-', "1 q1 L"},
                        {2, '1', "- q3 L"},
                        {3, '-', "1 q0 R"},
                        {3, '1', "1 q4 L"},
                        {4, '-', "1 q4 R"},
                        {4, '1', "- q1 R"}});
}

// Never stops (task type 4, "-1"): sweeps right over its marks, adds one, sweeps left, adds one, and so on.
inline std::unique_ptr<TMasin> Sweeper() {
    return MakeMachine(4, "-1", {{1, '1', "1 q1 R"}, {1, '-', "1 q2 L"}, {2, '1', "1 q2 L"}, {2, '-', "1 q1 R"}});
}

// A test from tape texts in the machine's characters.
inline TestRecord MakeTest(std::string_view alphabet, std::string_view initial, int initialHead,
                           std::string_view answer, int answerHead, int timeLimit) {
    TestRecord test;
    TextToTape(alphabet, initial, test.InitialTape);
    TextToTape(alphabet, answer, test.AnswerTape);
    test.InitialHead = initialHead;
    test.AnswerHead = answerHead;
    test.TimeLimit = timeLimit;
    return test;
}

// The running tape's characters from cell first to cell last.
inline std::string TapeText(TSituatsioon& s, int first, int last) {
    s.SetLeftmostCell(first);
    s.SetVisibleCells(last - first + 1);
    return s.RunningTapeText();
}

}  // namespace lindar
