// Set-up shared by the main window's tests: a temporary folder, the recording platform and scripted standard
// dialogs for each test function, and test records of the unary task type.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/execution/Arvud.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"

namespace lindar {

// A second base of a test class: its `init` slot calls StartDoubles and its `cleanup` slot StopDoubles,
// so every test function has a fresh folder, platform and dialogs of its own.
class TWindowTestDoubles {
protected:
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<TestPlatform> platform;
    std::unique_ptr<TScriptedDialogs> dialogs;
    std::unique_ptr<ScopedStandardDialogs> dialogScope;

    void StartDoubles() {
        dir = std::make_unique<TempDir>();
        platform = std::make_unique<TestPlatform>();
        dialogs = std::make_unique<TScriptedDialogs>();
        dialogScope = std::make_unique<ScopedStandardDialogs>(*dialogs);
    }
    // The dialogs are restored before the platform goes and the folder is removed last.
    void StopDoubles() {
        dialogScope.reset();
        dialogs.reset();
        platform.reset();
        dir.reset();
    }
    // The texts of the messages shown so far, in UTF-8.
    std::vector<std::string> Messages() { return platform->messages.TextsUtf8(); }
};

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A test of task type 0 (unary, "-01") of f(x) = value: the arguments and the value written by the set's own
// encoder.
inline TestRecord UnaryTest(int x, int value) {
    TestRecord test;
    NumberTuple answer;
    answer.Count = 2;
    answer.Numbers[0] = x;
    answer.Numbers[1] = value;
    test.AnswerHead = EncodeTuple(0, answer, test.AnswerTape);
    NumberTuple initial;
    initial.Count = 1;
    initial.Numbers[0] = x;
    test.InitialHead = EncodeTuple(0, initial, test.InitialTape);
    test.TimeLimit = 100;
    return test;
}

}  // namespace lindar
