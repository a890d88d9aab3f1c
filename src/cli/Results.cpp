// Results taken from a test set.
#include "cli/Results.h"

#include <algorithm>

#include "cli/CliSupport.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {

// A machine counts only when its `passed` equals the report's `total`. Graded() is asked first,
// since with an empty set a machine that could not be graded would match too, 0 against 0.
int GradeReport::PassedAll() const {
    return static_cast<int>(std::count_if(machines.begin(), machines.end(),
                                          [this](const MachineResult& m) { return m.Graded() && m.passed == total; }));
}

int GradeReport::NotGraded() const {
    return static_cast<int>(
        std::count_if(machines.begin(), machines.end(), [](const MachineResult& m) { return !m.Graded(); }));
}

// Replaces the tests and the passed count only; path, description, error and seconds stay as the
// caller left them. Tests are numbered from 1.
void TakeResults(const TTooTestidel& set, MachineResult& result) {
    result.tests.clear();
    for (int i = 1; i <= set.Count(); ++i) {
        result.tests.push_back(
            {i, set.GetVerdictCode(i), set.GetTimeUsed(i), TrimBlanks(set.GetVerdictText(i)), set.GetStopReason(i)});
    }
    result.passed = set.Passed();
}

std::string PathText(const std::string& path) { return IsValidUtf8(path) ? path : ModelTextUtf8(path); }

}  // namespace lindar
