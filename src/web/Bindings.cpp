// The page's script sees the session through these bindings: texts as strings, files as Uint8Array.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"
#include "web/WebSession.h"

namespace lindar {
namespace {

using emscripten::val;

// A copy of code page 1257 bytes that the script keeps after the call.
val Bytes(const std::string& bytes) {
    // The memory view only points into the module's heap, and building a new Uint8Array from it
    // makes the copy. The view has signed elements because char is signed here; the Uint8Array
    // constructor takes them modulo 256, so byte 0xFE, seen as -2, arrives as 254 again.
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

// Bound in place of the member function, because embind would decode a returned std::string as
// UTF-8 and spoil bytes of code page 1257. The temporary string lives until Bytes has returned,
// which is long enough for the copy.
val MachineFileBytes(TWebSession& s) { return Bytes(s.MachineFile()); }
val TestSetFileBytes(TWebSession& s) { return Bytes(s.TestSetFile()); }

val ExampleNameList() {
    val names = val::array();
    // File names go to the script as the file system gives them; embind reads them as UTF-8. The
    // same string can be handed back to openExample, which compares it with this list.
    for (const std::string& name : TWebSession::ExampleNames()) names.call<void>("push", name);
    return names;
}

val TaskTypeNameList() {
    val names = val::array();
    // The order must stay that of TaskTypeNames: the script's index into this array is the task
    // type number that newMachine takes. The names are kept in code page 1257 and need converting,
    // unlike the example names.
    for (const std::string& name : TaskTypeNames()) names.call<void>("push", Cp1257ToUtf8(name));
    return names;
}

val TakeMessageList(TWebSession& s) {
    val list = val::array();
    for (const WebMessage& m : s.TakeMessages()) {
        // A plain script object, not a bound class, so the page has nothing to free. Its strings
        // need no conversion here, since WebMessages::Show turns the text into UTF-8 before
        // storing it.
        val message = val::object();
        message.set("title", m.title);
        message.set("text", m.text);
        list.call<void>("push", message);
    }
    return list;
}

// Gives the script a detached snapshot of one row: changing the object does not change the test
// set. Position counts from 1; when it is out of range or no set is open, the fields hold the
// defaults of WebTestRow, because TestRow then returns the row untouched.
val TestRowObject(const TWebSession& s, int position) {
    const WebTestRow row = s.TestRow(position);
    val test = val::object();
    test.set("position", row.position);
    test.set("verdict", row.verdict);
    test.set("time", row.time);
    test.set("text", row.text);
    test.set("initialTape", row.initialTape);
    test.set("answerTape", row.answerTape);
    test.set("initialHead", row.initialHead);
    test.set("answerHead", row.answerHead);
    test.set("timeLimit", row.timeLimit);
    return test;
}

}  // namespace
}  // namespace lindar

// Bytes given to the session's std::string parameters come as Uint8Array, which embind copies as they are.
EMSCRIPTEN_BINDINGS(lindar) {
    using lindar::TWebSession;
    // The quoted names are the interface the page's script calls, so a renamed C++ method must
    // keep its string here. A free function whose first parameter is a session is bound as a
    // method of it, while class_function entries are called on Session itself and need no object.
    // An object made with new Session() lives in the module's heap, and the script has to call
    // delete() on it for the destructor to run.
    emscripten::class_<TWebSession>("Session")
        .constructor<>()
        .function("newMachine", &TWebSession::NewMachine)
        .function("openMachine", &TWebSession::OpenMachine)
        .function("machineFile", &lindar::MachineFileBytes)
        .function("machineName", &TWebSession::MachineName)
        .function("description", &TWebSession::Description)
        .function("taskTypeName", &TWebSession::TaskTypeName)
        .function("blankAlphabet", &TWebSession::BlankAlphabet)
        .function("letters", &TWebSession::Letters)
        .function("symbolCount", &TWebSession::SymbolCount)
        .function("lastUsedRow", &TWebSession::LastUsedRow)
        .function("oneWay", &TWebSession::OneWay)
        .function("cellText", &TWebSession::CellText)
        .function("setCellText", &TWebSession::SetCellText)
        .function("setDescription", &TWebSession::SetDescription)
        .function("undo", &TWebSession::Undo)
        .function("redo", &TWebSession::Redo)
        .function("modified", &TWebSession::Modified)
        .function("timeMoment", &TWebSession::TimeMoment)
        .function("state", &TWebSession::State)
        .function("headPlace", &TWebSession::HeadPlace)
        .function("timeLimit", &TWebSession::TimeLimit)
        .function("answerHead", &TWebSession::AnswerHead)
        .function("stopReason", &TWebSession::StopReason)
        .function("comment", &TWebSession::Comment)
        .function("verdictKind", &TWebSession::VerdictKind)
        .function("runningTape", &TWebSession::RunningTape)
        .function("answerTape", &TWebSession::AnswerTape)
        .function("stepForward", &TWebSession::StepForward)
        .function("stepBack", &TWebSession::StepBack)
        .function("runBlind", &TWebSession::RunBlind)
        .function("runToTimeMoment", &TWebSession::RunToTimeMoment)
        .function("restart", &TWebSession::Restart)
        .function("loadTest", &TWebSession::LoadTest)
        .function("hasTestSet", &TWebSession::HasTestSet)
        .function("newTestSet", &TWebSession::NewTestSet)
        .function("openTestSet", &TWebSession::OpenTestSet)
        .function("closeTestSet", &TWebSession::CloseTestSet)
        .function("testSetFile", &lindar::TestSetFileBytes)
        .function("testSetName", &TWebSession::TestSetName)
        .function("testSetDescription", &TWebSession::TestSetDescription)
        .function("testSetBound", &TWebSession::TestSetBound)
        .function("testSetModified", &TWebSession::TestSetModified)
        .function("runTests", &TWebSession::RunTests)
        .function("addCurrentTest", &TWebSession::AddCurrentTest)
        .function("testCount", &TWebSession::TestCount)
        .function("passed", &TWebSession::Passed)
        .function("failed", &TWebSession::Failed)
        .function("testRow", &lindar::TestRowObject)
        .function("openExample", &TWebSession::OpenExample)
        .function("takeMessages", &lindar::TakeMessageList)
        .class_function("exampleNames", &lindar::ExampleNameList)
        .class_function("taskTypeNames", &lindar::TaskTypeNameList)
        .class_function("colour", &TWebSession::Colour)
        .class_function("verdictColour", &TWebSession::VerdictColour);
}
