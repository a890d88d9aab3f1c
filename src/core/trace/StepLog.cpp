// Recording the steps of a run through the situation's RunTo, one time moment at a time.
#include "core/trace/StepLog.h"

#include <algorithm>

#include "core/text/Cp1257.h"

namespace lindar {

// Steps are recorded by driving a situation forward one time moment at a time and noting what it
// shows before each move. A step counts only if the time moment advanced, and that is also how the
// end of the run is noticed. The last steps are found by running to the end first and then
// recording again from an earlier moment. The text functions turn records into the machine's own
// characters, and the CSV function converts these to UTF-8 before quoting them.
std::int32_t RunEnd(TSituatsioon& situation) {
    situation.RunTo(kMaxTimeLimit);
    return situation.TimeMoment();
}

std::vector<StepRecord> RecordSteps(TSituatsioon& situation, std::int32_t from, std::int32_t count) {
    std::vector<StepRecord> steps;
    from = std::max(from, 0);
    situation.RunTo(from);
    // A run that ended before `from` stops short of it, so there is no step to record.
    if (situation.TimeMoment() != from) return steps;
    // The clamp keeps a negative count from becoming a huge size and caps the memory taken in
    // advance at 65536 records. A longer log still grows as needed.
    steps.reserve(static_cast<std::size_t>(std::clamp(count, 0, 1 << 16)));
    const TMasin& machine = situation.Machine();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t time = situation.TimeMoment();
        StepRecord step;
        // State, symbol and head must be read before RunTo, which changes all three.
        step.State = static_cast<std::int16_t>(situation.State());
        step.Symbol = situation.SymbolAtHead();
        step.Head = situation.HeadPlace();
        situation.RunTo(time + 1);
        // The time stands still when no step can be made, so the half-filled record is dropped.
        if (situation.TimeMoment() == time) break;
        step.Time = time + 1;
        // The step was made, so the state is a row and the symbol a column of a full command.
        step.Cmd = machine.Cells[step.Symbol][step.State];
        steps.push_back(step);
    }
    return steps;
}

std::vector<StepRecord> RecordLastSteps(TSituatsioon& situation, std::int32_t limit) {
    limit = std::max(limit, 1);
    const std::int32_t end = RunEnd(situation);
    // A run ending at 107 with limit 10 is recorded from 97, giving the steps with times 98 to
    // 107. If the run is shorter than the limit, recording starts at 0.
    return RecordSteps(situation, std::max(0, end - limit), limit);
}

namespace {

char SymbolChar(const TMasin& machine, std::uint8_t symbol) {
    // An index with no character is shown as '?' instead of reading past the end of the string.
    return symbol < machine.SymbolChars.size() ? machine.SymbolChars[symbol] : '?';
}

std::string StateText(const TMasin& machine, int state) { return machine.Letters.substr(0, 1) + std::to_string(state); }

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& utf8) {
    // The characters searched for are ASCII, and no byte of a multi-byte UTF-8 character can equal
    // one of them.
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string StepStateText(const TMasin& machine, const StepRecord& step) { return StateText(machine, step.State); }

std::string StepSymbolText(const TMasin& machine, const StepRecord& step) {
    return std::string(1, SymbolChar(machine, step.Symbol));
}

std::string StepCommandText(const TMasin& machine, const StepRecord& step) {
    const Command& c = step.Cmd;
    const char move = c.Move < machine.MoveChars.size() ? machine.MoveChars[c.Move] : '?';
    return std::string(1, SymbolChar(machine, c.Symbol)) + ' ' + StateText(machine, c.NextState) + ' ' + move;
}

std::string StepLogCsv(const TMasin& machine, const std::vector<StepRecord>& steps) {
    std::string csv = "aeg,seisund,sümbol,käsk,pea\r\n";
    for (const StepRecord& step : steps) {
        csv += std::to_string(step.Time);
        for (const std::string& text :
             {StepStateText(machine, step), StepSymbolText(machine, step), StepCommandText(machine, step)}) {
            csv += ',';
            // Only the texts need converting and quoting; the time and the head place are plain
            // numbers.
            csv += CsvField(Cp1257ToUtf8(text));
        }
        csv += ',' + std::to_string(step.Head) + "\r\n";
    }
    return csv;
}

}  // namespace lindar
