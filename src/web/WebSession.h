// The page's session: one machine, the situation bound to it and at most one test set, held as the
// editor holds them. Texts cross to the page's script in UTF-8; files cross as code page 1257 bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/Platform.h"

namespace lindar {

class TMasin;
class TSituatsioon;
class TTooTestidel;
class TLaneRunner;

// One message the core showed: its box title ("Viga", "Hoiatus", "Teade", "Kinnitus") and its text.
struct WebMessage {
    std::string title;
    std::string text;  // UTF-8; a CR of the core's text is a line break here
};

// The messages service of the page: collects what the core shows until the page takes it. A question
// is answered with No (Cancel where it is offered), so that nothing is done without being asked in the page.
class WebMessages : public IMessages {
public:
    MessageAnswer Show(MessageKind kind, std::string_view text, MessageButtons buttons) override;
    std::vector<WebMessage> Take();

private:
    std::vector<WebMessage> FMessages;
};

// What the page shows of one test of the set.
struct WebTestRow {
    int position = 0;
    int verdict = 0;  // kVerdict...: 0 not run
    std::int32_t time = 0;
    std::string text;         // the verdict text, trimmed, UTF-8
    std::string initialTape;  // cells 0 .. the last non-blank one in the machine's symbols, UTF-8
    std::string answerTape;
    std::int32_t initialHead = 0;
    std::int32_t answerHead = 0;
    std::int32_t timeLimit = 0;
};

// The session starts with a new untitled machine of task type 0 and no test set. Every operation that
// reads outside input (a file's bytes, a link's bytes, a typed cell) passes it to the core's readers,
// which show their messages through WebMessages and never fail.
class TWebSession {
public:
    TWebSession();
    ~TWebSession();
    TWebSession(const TWebSession&) = delete;
    TWebSession& operator=(const TWebSession&) = delete;

    // ---- machine ----
    void NewMachine(int taskType);
    // Reads the bytes of a machine file named `name`; the set, if any, is bound to the new machine.
    void OpenMachine(const std::string& bytes, const std::string& name);
    std::string MachineFile();  // the bytes of its file
    std::string MachineName() const;
    std::string Description() const;
    std::string TaskTypeName() const;
    std::string BlankAlphabet() const;
    std::string Letters() const;
    int SymbolCount() const;
    int LastUsedRow() const;
    bool OneWay() const;
    // The grid's text of a cell (column 0 the row header, 1 .. n the commands, n + 1 the comment).
    std::string CellText(int column, int row) const;
    // As typed into a cell: parsed by the command notation (or stored as the comment) and recorded.
    void SetCellText(int column, int row, const std::string& text);
    void SetDescription(const std::string& text);
    bool Undo();  // false when there was nothing to undo
    bool Redo();
    bool Modified() const;

    // ---- the situation ----
    std::int32_t TimeMoment() const;
    int State() const;
    std::int32_t HeadPlace() const;
    std::int32_t TimeLimit() const;
    std::int32_t AnswerHead() const;
    std::string StopReason() const;  // empty until a run reports
    std::string Comment() const;
    int VerdictKind() const;
    // count characters from cell first: the running tape and the right answer, as the tape views show them.
    std::string RunningTape(std::int32_t first, int count);
    std::string AnswerTape(std::int32_t first, int count);
    void StepForward();
    bool StepBack();  // false at time moment 0
    void RunBlind();
    void RunToTimeMoment(std::int32_t t);
    void Restart();
    // Loads test `position` of the set into the situation; false for a bad position.
    bool LoadTest(int position);

    // ---- the test set ----
    bool HasTestSet() const { return FSet != nullptr; }
    void NewTestSet();
    void OpenTestSet(const std::string& bytes, const std::string& name);
    void CloseTestSet();
    std::string TestSetFile();  // empty without a set
    std::string TestSetName() const;
    std::string TestSetDescription() const;
    bool TestSetBound() const;
    bool TestSetModified() const;
    // Runs every test of the bound set that has no verdict, through the set's own runner, on this thread.
    void RunTests();
    // Puts the situation's test into the set after its last test, with the set's messages.
    void AddCurrentTest();
    int TestCount() const;
    int Passed() const;
    int Failed() const;
    WebTestRow TestRow(int position) const;

    // ---- bundled examples (a folder of the page's files) ----
    static std::vector<std::string> ExampleNames();
    // Opens NAME.lnd and, when there is one, NAME.tes; false (and nothing changed) for a name that is
    // not among ExampleNames.
    bool OpenExample(const std::string& name);

    // ---- shared ----
    // "#rrggbb" of colour table entry 1 .. 7 (1: the command that runs next), and of the entry in which
    // verdict kind `verdict` (1 .. 4) is shown.
    static std::string Colour(int entry);
    static std::string VerdictColour(int verdict);
    std::vector<WebMessage> TakeMessages() { return FMessages.Take(); }

private:
    void ReplaceMachine(std::unique_ptr<TMasin> machine);

    WebMessages FMessages;
    ScopedServices FServices;
    std::unique_ptr<TMasin> FMasin;
    std::unique_ptr<TSituatsioon> FSituatsioon;
    std::unique_ptr<TTooTestidel> FSet;
    std::unique_ptr<TLaneRunner> FLanes;  // made by the first RunTests
};

}  // namespace lindar
