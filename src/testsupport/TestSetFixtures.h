// Helpers shared by the test set's unit tests: test texts, tapes, a fixed current directory, and the
// process-wide values put back after each test.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/PlainPlatform.h"
#include "core/testset/TooTestidel.h"
#include "testsupport/TestMachine.h"

namespace lindar {

// The three lines of one test in the text form, without a final line break.
inline std::string TestText(int answerHead, int initialHead, int timeLimit, std::string_view answer,
                            std::string_view initial) {
    std::string text = "(";
    text.append(std::to_string(answerHead)).append(",").append(std::to_string(initialHead)).append(",");
    text.append(std::to_string(timeLimit)).append(")\r\n").append(answer).append("\r\n").append(initial);
    return text;
}

// A test with tapes written in the text form's alphabet.
inline TestRecord TapeTest(std::string_view answer, int answerHead, std::string_view initial, int initialHead,
                           int timeLimit) {
    return MakeTest(kTestTextAlphabet, initial, initialHead, answer, answerHead, timeLimit);
}

// Reads one test per initial tape into the set (answer tape "2", both heads 0, time limit 100), recording
// nothing.
inline void ReadTapeTests(TTooTestidel& set, std::initializer_list<std::string_view> initials) {
    std::string text;
    for (std::string_view initial : initials) text += TestText(0, 0, 100, "2", initial) + "\r\n";
    set.SetText(text);
    set.AddTestsFromText(1, kTestSetNoRecord);
}

// The initial tapes of the set's tests, in order, as text: a short picture of the list.
inline std::string Order(const TTooTestidel& set) {
    std::string order;
    for (int i = 1; i <= set.Count(); ++i) {
        if (i > 1) order += ' ';
        order += TapeToText(kTestTextAlphabet, set.GetTest(i).InitialTape);
    }
    return order;
}

// Files whose current directory is fixed.
class FixedDirectoryFiles : public PosixFiles {
public:
    explicit FixedDirectoryFiles(std::string directory) : FDirectory(std::move(directory)) {}
    std::string CurrentDirectory() override { return FDirectory; }

private:
    std::string FDirectory;
};

// Puts the default time limit, the application-wide values and the untitled-set counter back.
class FreshTestSetValues {
public:
    FreshTestSetValues()
        : FLimit(DefaultTimeLimit()), FValues(AppValues()), FUntitled(TTooTestidel::UntitledCounter()) {
        SetDefaultTimeLimit(500000);
    }
    ~FreshTestSetValues() {
        SetDefaultTimeLimit(FLimit);
        AppValues() = FValues;
        TTooTestidel::UntitledCounter() = FUntitled;
    }

private:
    std::int32_t FLimit;
    ApplicationValues FValues;
    std::int32_t FUntitled;
};

// Task type 4 over "-,01" (in the text form: 1 blank, 2 ",", 3 "0", 4 "1"). From the head it moves
// right over "," and "0" and writes "0" on the first blank, then stops; a "1" sends it right forever.
inline std::unique_ptr<TMasin> Walker() {
    return MakeMachine(4, "-,01",
                       {{1, '-', "0 q0 C"},
                        {1, ',', ", q1 R"},
                        {1, '0', "0 q1 R"},
                        {1, '1', "1 q2 R"},
                        {2, '-', "- q2 R"},
                        {2, ',', ", q2 R"},
                        {2, '0', "0 q2 R"},
                        {2, '1', "1 q2 R"}});
}

}  // namespace lindar
