// Fuzz target: the test-set reader takes any text, as a file or as pasted tests, keeps its counts
// consistent, and what it read survives writing and reading back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/platform/Platform.h"
#include "core/testset/TooTestidel.h"
#include "testsupport/TestDoubles.h"

namespace {

using lindar::Require;

// Every test of the set fits and none repeats another; no test has a verdict.
void RequireSound(lindar::TTooTestidel& set) {
    Require(set.Count() >= 0 && set.Count() <= lindar::kMaxTests);
    Require(set.Passed() == 0 && set.Failed() == 0);
    for (int i = 1; i <= set.Count(); ++i) {
        lindar::TestEntry entry{set.GetTest(i), {}, 0, 0, {}, {}};
        Require(set.ValidateEntry(entry));
        for (int j = 1; j < i; ++j) Require(!lindar::TestRecordsEqual(set.GetTest(i), set.GetTest(j)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lindar;
    static SilentMessages silent;
    static FakeClipboard clipboard;
    static ScopedServices services({&silent, &clipboard, nullptr, nullptr});
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // As a file: read, write, read again; the second reading gives back the same text.
    auto set = TTooTestidel::FromBytes(bytes, "fuzz.tes");
    RequireSound(*set);
    const std::string written = set->FileText();
    auto again = TTooTestidel::FromBytes(written, "fuzz.tes");
    RequireSound(*again);
    Require(again->Count() == set->Count());
    Require(again->Description() == set->Description());
    Require(again->TaskType() == set->TaskType());
    for (int i = 1; i <= set->Count(); ++i) Require(TestRecordsEqual(again->GetTest(i), set->GetTest(i)));
    const std::string rewritten = again->FileText();
    Require(TTooTestidel::FromBytes(rewritten, "fuzz.tes")->FileText() == rewritten);

    // As pasted tests, into the middle of the set just read; undo takes them out again.
    const int before = set->Count();
    clipboard.text = std::string(bytes);
    set->PasteTests(before > 0 ? 2 : 1);
    RequireSound(*set);
    if (set->Count() > before) {
        set->Undo();
        Require(set->Count() == before);
        set->Redo();
        RequireSound(*set);
    }
    return 0;
}
