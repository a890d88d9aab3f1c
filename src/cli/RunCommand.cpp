// `lindar-run run`: runs a machine blindly on one test and prints how the run ended.
#include "cli/RunCommand.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "core/execution/Arvud.h"
#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"

namespace lindar {
namespace {

constexpr const char* kUsage =
    "usage: lindar-run run MACHINE.lnd [options]\n"
    "\n"
    "Loads the machine file, builds one test, runs the machine on it blindly (to the passive state, an\n"
    "empty or half-filled cell, the head leaving a one-way tape, or the time limit) and prints, one field a\n"
    "line:\n"
    "  stop: <why the machine stopped>\n"
    "  comment: <the verdict's comment>\n"
    "  verdict: <1 passed, 2 passed in a half-filled cell, 3 failed, 4 test unintelligible>\n"
    "  time: <steps made>\n"
    "  head: <head place>\n"
    "  state: <state, 0 the passive state>\n"
    "  tape: <index of the first cell shown> <the cells' characters>\n"
    "The tape shown runs from the first non-blank cell or the head, whichever is further left, to the last\n"
    "non-blank cell or the head, whichever is further right.\n"
    "\n"
    "The test (without --tape, --answer or --args: the default test of the machine's task type):\n"
    "  --tape TEXT         initial tape from cell 0, in characters of the machine's blank+alphabet\n"
    "  --head N            initial head place, 0 to 999 (default 0)\n"
    "  --answer TEXT       the tape of the right answer, from cell 0\n"
    "  --answer-head N     the head place of the right answer, 0 to 999 (default 0)\n"
    "  --args X1,X2,...    task types 0 to 2: one to four arguments, 0 to 999999999 each, written on the\n"
    "                      initial tape in the task type's notation, the head on the last one\n"
    "  --value F           the value expected: the answer tape holds the arguments followed by F, the head\n"
    "                      on F (without it the test lacks its value and is unintelligible)\n"
    "  --limit N           time limit, 1 to 999999 (default 500000)\n"
    "Output:\n"
    "  --json              print the fields as one JSON object instead\n"
    "  --help              show this text\n"
    "\n"
    "Exit status: 0 when the test is passed (verdict 1 or 2), 1 when it is failed (3 or 4), 2 for input\n"
    "that cannot be used (an unreadable or faulty machine file, a character outside the blank+alphabet, a\n"
    "number out of range, a bad option).\n";

struct RunOptions {
    std::string machinePath;
    std::optional<std::string> tape, answer, args, value;
    std::int64_t head = 0, answerHead = 0, limit = 500000;
    bool json = false, help = false;
};

// A reason the options cannot be used, for the error stream.
struct Refusal {
    std::string text;
};

std::optional<Refusal> ParseOptions(const std::vector<std::string>& args, RunOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionWord word = SplitOption(args[i]);
        const std::string& name = word.name;
        auto take = [&]() -> std::optional<std::string> {
            if (word.value) return word.value;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        auto number = [&](std::int64_t& target, std::int64_t min, std::int64_t max) -> std::optional<Refusal> {
            const auto text = take();
            if (!text) return Refusal{name + " needs a value"};
            const auto parsed = ParseInteger(*text, min, max);
            if (!parsed) {
                return Refusal{name + " takes a whole number from " + std::to_string(min) + " to " +
                               std::to_string(max) + ", not '" + *text + "'"};
            }
            target = *parsed;
            return std::nullopt;
        };
        auto text = [&](std::optional<std::string>& target) -> std::optional<Refusal> {
            target = take();
            if (!target) return Refusal{name + " needs a value"};
            return std::nullopt;
        };
        std::optional<Refusal> refusal;
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--json") {
            o.json = true;
        } else if (name == "--tape") {
            refusal = text(o.tape);
        } else if (name == "--answer") {
            refusal = text(o.answer);
        } else if (name == "--args") {
            refusal = text(o.args);
        } else if (name == "--value") {
            refusal = text(o.value);
        } else if (name == "--head") {
            refusal = number(o.head, 0, kTestTapeCells - 1);
        } else if (name == "--answer-head") {
            refusal = number(o.answerHead, 0, kTestTapeCells - 1);
        } else if (name == "--limit") {
            refusal = number(o.limit, 1, kMaxTimeLimit);
        } else if (IsOptionWord(name)) {
            refusal = Refusal{"unknown option " + name};
        } else if (o.machinePath.empty()) {
            o.machinePath = name;
        } else {
            refusal = Refusal{"one machine file only; '" + name + "' is one too many"};
        }
        if ((name == "--help" || name == "--json") && word.value) refusal = Refusal{name + " takes no value"};
        if (refusal) return refusal;
    }
    if (o.help) return std::nullopt;
    if (o.machinePath.empty()) return Refusal{"no machine file given"};
    if ((o.args || o.value) && (o.tape || o.answer))
        return Refusal{"--args and --value do not go with --tape and --answer"};
    if (o.value && !o.args) return Refusal{"--value needs --args"};
    return std::nullopt;
}

// Fills cells from a text in the machine's characters (given in UTF-8).
std::optional<Refusal> ReadTape(const std::string& option, const std::string& utf8, const TMasin& machine,
                                TestTape& cells) {
    const std::string text = Utf8ToCp1257(utf8);
    if (text.size() > static_cast<std::size_t>(kTestTapeCells)) {
        return Refusal{option + " is " + std::to_string(text.size()) + " cells long; a test's tape holds 1000"};
    }
    if (const std::size_t i = text.find_first_not_of(machine.BlankAlphabet); i != std::string::npos) {
        return Refusal{option + ": '" + Cp1257ToUtf8(text.substr(i, 1)) + "' (cell " + std::to_string(i) +
                       ") is not a character of the machine's blank+alphabet \"" + Cp1257ToUtf8(machine.BlankAlphabet) +
                       "\""};
    }
    TextToTape(machine.BlankAlphabet, text, cells);
    return std::nullopt;
}

std::optional<Refusal> ReadNumber(const std::string& option, const std::string& text, NumberTuple& tuple) {
    const auto parsed = ParseInteger(text, 0, 999999999);
    if (!parsed) return Refusal{option + " takes whole numbers from 0 to 999999999, not '" + text + "'"};
    tuple.numbers[tuple.count++] = static_cast<std::int32_t>(*parsed);
    return std::nullopt;
}

std::optional<Refusal> BuildNumericTest(const RunOptions& o, const TMasin& machine, TestRecord& test) {
    if (machine.TaskType > 2) {
        return Refusal{"--args needs a machine of a numeric task type (0 to 2); this one is of task type " +
                       std::to_string(machine.TaskType)};
    }
    NumberTuple initial;
    std::stringstream list(*o.args);
    std::string item;
    while (std::getline(list, item, ',')) {
        if (initial.count == 4) return Refusal{"--args takes one to four arguments"};
        if (auto refusal = ReadNumber("--args", item, initial)) return refusal;
    }
    if (initial.count == 0 || o.args->back() == ',') return Refusal{"--args takes one to four arguments"};
    NumberTuple answer = initial;
    if (o.value) {
        if (auto refusal = ReadNumber("--value", *o.value, answer)) return refusal;
    }
    if (const std::int64_t cells = UnaryTupleCells(answer); machine.TaskType == 0 && cells > kTestTapeCells) {
        return Refusal{"in unary these numbers need " + std::to_string(cells) + " cells; a test's tape holds 1000"};
    }
    test.InitialHead = EncodeTuple(machine.TaskType, initial, test.InitialTape);
    test.AnswerHead = EncodeTuple(machine.TaskType, answer, test.AnswerTape);
    return std::nullopt;
}

std::optional<Refusal> BuildTest(const RunOptions& o, const TMasin& machine, TestRecord& test) {
    SetDefaultTimeLimit(static_cast<std::int32_t>(o.limit));
    if (o.args) {
        test = TestRecord{};
        if (auto refusal = BuildNumericTest(o, machine, test)) return refusal;
    } else if (o.tape || o.answer) {
        test = TestRecord{};
        test.InitialTape.fill(kBlank);
        test.AnswerTape.fill(kBlank);
        if (o.tape) {
            if (auto refusal = ReadTape("--tape", *o.tape, machine, test.InitialTape)) return refusal;
        }
        if (o.answer) {
            if (auto refusal = ReadTape("--answer", *o.answer, machine, test.AnswerTape)) return refusal;
        }
        test.InitialHead = static_cast<std::int32_t>(o.head);
        test.AnswerHead = static_cast<std::int32_t>(o.answerHead);
    } else {
        test = DefaultTest(machine.TaskType);
    }
    test.TimeLimit = static_cast<std::int32_t>(o.limit);
    return std::nullopt;
}

struct RunResult {
    std::string stop, comment, tape;  // UTF-8
    int verdict, time, head, state, firstCell;
};

RunResult Collect(TSituatsioon& s) {
    std::int32_t first = s.HeadPlace(), last = s.HeadPlace();
    for (std::int32_t c = s.LeftBound(); c <= s.RightBound(); ++c) {
        if (s.Cell(c) == kBlank) continue;
        first = std::min(first, c);
        break;
    }
    for (std::int32_t c = s.RightBound(); c >= s.LeftBound(); --c) {
        if (s.Cell(c) == kBlank) continue;
        last = std::max(last, c);
        break;
    }
    s.SetLeftmostCell(first);
    s.SetVisibleCells(last - first + 1);
    return RunResult{Cp1257ToUtf8(s.StopReason()),
                     Cp1257ToUtf8(s.Comment()),
                     Cp1257ToUtf8(s.RunningTapeText()),
                     s.VerdictKind(),
                     s.TimeMoment(),
                     s.HeadPlace(),
                     s.State(),
                     first};
}

void Print(const RunResult& r, bool json, std::ostream& out) {
    if (json) {
        const std::string tape = JsonObject().Number("first", r.firstCell).Text("cells", r.tape).Json();
        out << JsonObject()
                   .Text("stop", r.stop)
                   .Text("comment", r.comment)
                   .Number("verdict", r.verdict)
                   .Number("time", r.time)
                   .Number("head", r.head)
                   .Number("state", r.state)
                   .Raw("tape", tape)
                   .Json()
            << '\n';
        return;
    }
    out << "stop: " << r.stop << "\ncomment: " << r.comment << "\nverdict: " << r.verdict << "\ntime: " << r.time
        << "\nhead: " << r.head << "\nstate: " << r.state << "\ntape: " << r.firstCell << ' ' << r.tape << '\n';
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RunOptions options;
    if (auto refusal = ParseOptions(args, options)) return RefuseOptions("run", refusal->text, err);
    if (options.help) {
        out << kUsage;
        return kExitPassed;
    }
    StreamMessages messages(err);
    const KeepDefaultTimeLimit keepLimit;
    auto machine = LoadMachineFile(options.machinePath, messages, err);
    if (!machine) return kExitBadInput;
    TestRecord test;
    if (auto refusal = BuildTest(options, *machine, test)) return RefuseOptions("run", refusal->text, err);
    auto situation = TSituatsioon::Create(*machine);
    situation->SetQuietAtStart(false);  // a machine that stops at once is reported too
    situation->SetTest(test);
    situation->RunBlind();
    const RunResult result = Collect(*situation);
    Print(result, options.json, out);
    return result.verdict <= kVerdictPassedHalf ? kExitPassed : kExitFailed;
}

}  // namespace lindar
