// `lindar-run run`: runs a machine blindly on one test and prints how the run ended.
#include "cli/RunCommand.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "cli/RunPictures.h"
#include "core/execution/Arvud.h"
#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"

namespace lindar {
namespace {

// The field names and their order here repeat what Print writes, and the exit statuses what Run
// returns, so a change in either has to be made here as well.
constexpr const char* kRunFooter =
    "Laadib masinafaili, koostab ühe testi, käivitab masina sellel pimesi (kuni passiivse seisundini, tühja\n"
    "või pooleldi täidetud lahtrini, pea lahkumiseni ühesuunaliselt lindilt või ajapiirini) ja näitab, üks\n"
    "väli real:\n"
    "  stop: <miks masin peatus>\n"
    "  comment: <otsuse kommentaar>\n"
    "  verdict: <1 läbis, 2 läbis pooleldi täidetud lahtris, 3 ei läbinud, 4 test on arusaamatu>\n"
    "  time: <tehtud sammud>\n"
    "  head: <pea asukoht>\n"
    "  state: <seisund, 0 on passiivne seisund>\n"
    "  tape: <esimese näidatud lahtri indeks> <lahtrite märgid>\n"
    "Näidatud lint algab esimesest mittetühjast lahtrist või peast, kumb on vasakul, ja lõpeb viimase\n"
    "mittetühja lahtri või peaga, kumb on paremal. Väljade nimed on skriptide jaoks ja ei muutu. --json\n"
    "annab samad väljad ühe JSON-objektina; koodilehe 1257 baidid, millele see märki ei anna, on seal nagu\n"
    "'lindar-run grade --help' seletab.\n"
    "\n"
    "Test ilma valikuteta --tape, --answer ja --args on masina ülesandetüübi vaiketest. --args sobib\n"
    "ülesandetüüpidele 1 kuni 3: argumendid kirjutatakse algsele lindile ülesandetüübi kujul, pea viimasel;\n"
    "--value annab vastuse lindile argumendid ja väärtuse F, pea F-il (ilma selleta puudub testil väärtus\n"
    "ja see on arusaamatu). --args ei käi koos valikutega --tape ja --answer.\n"
    "\n"
    "Lõpetamise olek: 0, kui test on läbitud (otsus 1 või 2), 1, kui ei ole (3 või 4), 2 sisendi puhul,\n"
    "mida ei saa kasutada (loetamatu või vigane masinafail, märk väljaspool tühiku ja tähestiku märke, arv\n"
    "väljaspool lubatud piire, vale valik) ning kui valiku --trace või --spacetime faili ei saa kirjutada.\n"
    "\n"
    "--trace kirjutab töö viimaste sammude logi (vaikimisi 1000 sammu) CSV-failina, üks samm real: aeg\n"
    "(ajamoment pärast sammu), seisund, loetud sümbol, täidetud käsk ja pea koht. --spacetime joonistab töö\n"
    "aegruumi diagrammi: üks pikslirida ajamomendi kohta algusest lõpuni (pika töö korral ühtlaselt valitud\n"
    "read), üks pikslitulp kasutatud lahtri kohta, tühik valge, iga sümbol oma värvi, pea all tumedam.\n";

struct RunOptions {
    std::string machinePath;
    // An option that was not given differs from one given as empty text: `--tape ""` still selects
    // a tape test, and `--args ""` is refused.
    std::optional<std::string> tape, answer, args, value;
    // Held as 64 bits and narrowed to 32 in BuildTest. The range checks in SetupRunCommand keep
    // the values small enough for that, and these defaults lie inside the same ranges.
    std::int64_t head = 0, answerHead = 0, limit = 500000;
    bool json = false;
    RunPictureOptions pictures;
};

// Fills cells from a text in the machine's characters (given in UTF-8).
void ReadTape(const std::string& option, const std::string& utf8, const TMasin& machine, TestTape& cells) {
    // Converted before anything is measured, because a cell holds one byte of the code page: "0ä"
    // is three bytes in UTF-8 but two cells. From here on, positions in the text are cell indexes.
    const std::string text = Utf8ToCp1257(utf8);
    if (text.size() > static_cast<std::size_t>(kTestTapeCells)) {
        throw CliUsageError(option + " on " + std::to_string(text.size()) +
                            " lahtrit pikk; testi lindil on 1000 lahtrit");
    }
    // BlankAlphabet is the blank followed by the alphabet. The first character outside it is
    // reported with its cell counted from 0, so "0x1" names 'x' in cell 1. Nothing is written to
    // `cells` until the whole text has passed.
    if (const std::size_t i = text.find_first_not_of(machine.BlankAlphabet); i != std::string::npos) {
        throw CliUsageError(option + ": '" + Cp1257ToUtf8(text.substr(i, 1)) + "' (lahter " + std::to_string(i) +
                            ") ei ole masina tühiku ja tähestiku \"" + Cp1257ToUtf8(machine.BlankAlphabet) + "\" märk");
    }
    TextToTape(machine.BlankAlphabet, text, cells);
}

// Appends one number to the tuple. There is no check for a free place here: BuildNumericTest stops
// at four arguments, so the value of --value is at most the fifth number.
void ReadNumber(const std::string& option, const std::string& text, NumberTuple& tuple) {
    const auto parsed = ParseInteger(text, 0, 999999999);
    if (!parsed) throw CliUsageError(option + ": on lubatud täisarvud 0 kuni 999999999, mitte '" + text + "'");
    tuple.Numbers[tuple.Count++] = static_cast<std::int32_t>(*parsed);
}

void BuildNumericTest(const RunOptions& o, const TMasin& machine, TestRecord& test) {
    // TaskType counts from 0 while the messages and the help count from 1. Types 0 to 2 go on, and
    // a machine with TaskType 4 is reported as type 5.
    if (machine.TaskType > 2) {
        throw CliUsageError("--args vajab arvulise ülesandetüübi (1 kuni 3) masinat; see masin on ülesandetüübiga " +
                            std::to_string(machine.TaskType + 1));
    }
    NumberTuple initial;
    std::stringstream list(*o.args);
    std::string item;
    // std::getline yields an empty item for the gap in "1,,2", which ReadNumber refuses, but none
    // after a final comma: "1," gives the single item "1". That is why the last character is
    // looked at after the loop.
    while (std::getline(list, item, ',')) {
        if (initial.Count == 4) throw CliUsageError("--args: on lubatud üks kuni neli argumenti");
        ReadNumber("--args", item, initial);
    }
    // The count is tested first because back() must not be called on an empty string; `--args ""`
    // gives no items and ends at the first condition.
    if (initial.Count == 0 || o.args->back() == ',') throw CliUsageError("--args: on lubatud üks kuni neli argumenti");
    // The answer is the arguments with the value after them: `--args 4,0 --value 3` makes the
    // tuples 4,0 and 4,0,3. Without --value both tuples are equal, and the run ends with verdict 4
    // for the lacking value.
    NumberTuple answer = initial;
    if (o.value) {
        ReadNumber("--value", *o.value, answer);
    }
    // Measuring the answer is enough, since it starts with the initial tuple and is never shorter.
    // In unary each number takes its own size in marks and one separator, so 500 and 499 need 500
    // + 499 + 2 = 1001 cells, one more than the tape has.
    if (const std::int64_t cells = UnaryTupleCells(answer); machine.TaskType == 0 && cells > kTestTapeCells) {
        throw CliUsageError("ühendsüsteemis vajavad need arvud " + std::to_string(cells) +
                            " lahtrit; testi lindil on 1000 lahtrit");
    }
    // EncodeTuple fills the tape and returns the place of the head, so --head and --answer-head
    // have no effect on a test made from --args.
    test.InitialHead = EncodeTuple(machine.TaskType, initial, test.InitialTape);
    test.AnswerHead = EncodeTuple(machine.TaskType, answer, test.AnswerTape);
}

// Chooses one of three sources for the test: --args, then --tape or --answer, then the default
// test of the machine's task type. It also changes the default time limit outside `test`, so the
// caller must hold a KeepDefaultTimeLimit. Unusable option values leave as CliUsageError.
void BuildTest(const RunOptions& o, const TMasin& machine, TestRecord& test) {
    SetDefaultTimeLimit(static_cast<std::int32_t>(o.limit));
    if (o.args) {
        test = TestRecord{};
        BuildNumericTest(o, machine, test);
    } else if (o.tape || o.answer) {
        // Giving one of the two tapes is enough to leave the default test behind; the other tape
        // then stays blank.
        test = TestRecord{};
        test.InitialTape.fill(kBlank);
        test.AnswerTape.fill(kBlank);
        if (o.tape) {
            ReadTape("--tape", *o.tape, machine, test.InitialTape);
        }
        if (o.answer) {
            ReadTape("--answer", *o.answer, machine, test.AnswerTape);
        }
        // The head options are read on this branch alone. With neither --tape nor --answer the
        // default test keeps its own head places.
        test.InitialHead = static_cast<std::int32_t>(o.head);
        test.AnswerHead = static_cast<std::int32_t>(o.answerHead);
    } else {
        test = DefaultTest(machine.TaskType);
    }
    // Set after the branches because each of them replaces the whole record, limit included.
    test.TimeLimit = static_cast<std::int32_t>(o.limit);
}

struct RunResult {
    std::string stop, comment, tape;  // code page 1257
    int verdict, time, head, state, firstCell;
};

// Reads the ended run into a plain record and finds the stretch of tape to show. It moves the
// visible window of `s` on the way, so the situation is not left as it was.
RunResult Collect(TSituatsioon& s) {
    // Cells outside the touched range are blank: only that range is looked at.
    const std::int32_t low = std::max(s.LeftBound(), s.TouchedFirst()),
                       high = std::min(s.RightBound(), s.TouchedLast());
    // Both ends start at the head, so the head is always shown and a blank tape still gives one
    // cell. With the head at -1 and the only mark in cell 0, first stays -1 and last becomes 0,
    // two cells in all.
    std::int32_t first = s.HeadPlace(), last = s.HeadPlace();
    for (std::int32_t c = low; c <= high; ++c) {
        if (s.Cell(c) == kBlank) continue;
        first = std::min(first, c);
        break;
    }
    // The second scan comes from the right and stops at the first mark it meets, so blanks between
    // marks stay in the shown text; only those outside the marks and the head are cut.
    for (std::int32_t c = high; c >= low; --c) {
        if (s.Cell(c) == kBlank) continue;
        last = std::max(last, c);
        break;
    }
    // The window has to be set before RunningTapeText is called below, so that the text begins at
    // `first` and matches the firstCell reported with it.
    s.SetLeftmostCell(first);
    s.SetVisibleCells(last - first + 1);
    return RunResult{s.StopReason(), s.Comment(),   s.RunningTapeText(), s.VerdictKind(),
                     s.TimeMoment(), s.HeadPlace(), s.State(),           first};
}

void Print(const RunResult& r, bool json, std::ostream& out) {
    if (json) {
        // The tape is built as an object of its own and put in with Raw, since it is JSON already;
        // adding it as text would quote and escape it again.
        const std::string tape = JsonObject().Number("first", r.firstCell).ModelText("cells", r.tape).Json();
        out << JsonObject()
                   .ModelText("stop", r.stop)
                   .ModelText("comment", r.comment)
                   .Number("verdict", r.verdict)
                   .Number("time", r.time)
                   .Number("head", r.head)
                   .Number("state", r.state)
                   .Raw("tape", tape)
                   .Json()
            << '\n';
        return;
    }
    out << "stop: " << Cp1257ToUtf8(r.stop) << "\ncomment: " << Cp1257ToUtf8(r.comment) << "\nverdict: " << r.verdict
        << "\ntime: " << r.time << "\nhead: " << r.head << "\nstate: " << r.state << "\ntape: " << r.firstCell << ' '
        << Cp1257ToUtf8(r.tape) << '\n';
}

// Loads the machine, builds the test, runs it, prints the result and then writes the pictures. A
// CliUsageError from BuildTest is not caught here and passes to the caller.
int Run(const RunOptions& options, CliIo& io) {
    StreamMessages messages(io.err);
    // Must stand before BuildTest, which changes the default limit. As a local object it puts the
    // old value back on each way out, exceptions included.
    const KeepDefaultTimeLimit keepLimit;
    auto machine = LoadMachineFile(options.machinePath, io.in, messages, io.err);
    if (!machine) return kExitBadInput;
    TestRecord test;
    BuildTest(options, *machine, test);
    auto situation = TSituatsioon::Create(*machine);
    situation->SetQuietAtStart(false);  // a machine that stops at once is reported too
    situation->SetTest(test);
    situation->RunBlind();
    const RunResult result = Collect(*situation);
    // Printed before the pictures are tried, so the result is on `out` even when a trace or
    // diagram cannot be written and the status becomes 2.
    Print(result, options.json, io.out);
    if (!WriteRunPictures(*situation, options.pictures, io.err)) return kExitBadInput;
    // The verdict kinds are ordered: 1 and 2 are passes and give status 0, while 3 and 4 give 1.
    return result.verdict <= kVerdictPassedHalf ? kExitPassed : kExitFailed;
}

}  // namespace

// Goes past the command line parser, so the range checks do not run; the defaults in RunOptions
// have to be valid by themselves.
int RunMachineFile(const std::string& machinePath, CliIo& io) {
    RunOptions o;
    o.machinePath = machinePath;
    return Run(o, io);
}

CliAction SetupRunCommand(CLI::App& command) {
    // The parser writes into these fields through references after this function has returned. The
    // returned action holds a copy of the pointer, so it must be kept until parsing and the run
    // are over.
    auto o = std::make_shared<RunOptions>();
    command.footer(kRunFooter);
    command.add_option("MASIN", o->machinePath, "masinafail (.lnd); - loeb standardsisendit")->required();
    auto* tape = command.add_option("-t,--tape", o->tape, "algne lint lahtrist 0, masina tühiku ja tähestiku märkides")
                     ->type_name("TEKST");
    command.add_option("--head", o->head, "pea algne asukoht, 0 kuni 999 (vaikimisi 0)")
        ->type_name("N")
        ->check(WholeNumber(0, kTestTapeCells - 1));
    auto* answer = command.add_option("--answer", o->answer, "õige vastuse lint lahtrist 0")->type_name("TEKST");
    command.add_option("--answer-head", o->answerHead, "õige vastuse pea asukoht, 0 kuni 999 (vaikimisi 0)")
        ->type_name("N")
        ->check(WholeNumber(0, kTestTapeCells - 1));
    auto* args = command.add_option("--args", o->args, "arvuline test: üks kuni neli argumenti 0 kuni 999999999")
                     ->type_name("X1,X2,...");
    command.add_option("--value", o->value, "funktsiooni oodatav väärtus")->type_name("F")->needs(args);
    // CLI11 makes an exclusion mutual, so the order of the options on the command line does not
    // matter. BuildTest relies on this: it would otherwise take --args and silently drop the
    // tapes.
    args->excludes(tape)->excludes(answer);
    command.add_option("-l,--limit", o->limit, "ajapiir, 1 kuni 999999 (vaikimisi 500000)")
        ->type_name("N")
        ->check(WholeNumber(1, kMaxTimeLimit));
    AddFlag(command, "--json", o->json, "näitab välju ühe JSON-objektina");
    auto* trace =
        command.add_option("--trace", o->pictures.tracePath, "kirjutab sammude logi CSV-faili")->type_name("FAIL");
    command
        .add_option("--trace-limit", o->pictures.traceLimit,
                    "logis töö viimased N sammu, 1 kuni 999999 (vaikimisi 1000)")
        ->type_name("N")
        ->check(WholeNumber(1, kMaxTimeLimit))
        ->needs(trace);
    auto* spaceTime =
        command.add_option("--spacetime", o->pictures.spaceTimePath, "kirjutab aegruumi diagrammi PNG-faili")
            ->type_name("FAIL");
    command.add_option("--rows", o->pictures.rows, "diagrammi ridu kõige rohkem, 2 kuni 100000 (vaikimisi 1000)")
        ->type_name("N")
        ->check(WholeNumber(2, 100000))
        ->needs(spaceTime);
    return [o](CliIo& io) { return Run(*o, io); };
}

}  // namespace lindar
