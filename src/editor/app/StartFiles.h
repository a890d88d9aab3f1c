// What the command line asks the editor to open beside its machine.
#pragma once

#include <string>

namespace lindar {

class TAken;

// Opens the test set (a native path) in the standing main window, as the test-set open command does. When
// the command line named no machine, the machine open dialog asks for the set's machine first; cancelled,
// the set opens with the new machine (and says so when it does not fit it).
void OpenTestSetFromCommandLine(TAken& window, const std::string& testSet, bool machineGiven);

}  // namespace lindar
