// What a run of tests gave, kept apart from how it is printed: one record per test, one per machine
// graded, and the grading of a class. The writers in ResultWriters.h read only these. Texts of the model
// stay in code page 1257, as the files hold them, so that each writer decides how to show the bytes
// the code page leaves undefined.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lindar {

class TTooTestidel;

// One test's result.
struct TestResult {
    int number = 0;         // the test's position in the set, from 1
    int verdict = 0;        // 1 passed, 2 passed in a half-filled cell, 3 failed, 4 unintelligible
    std::int32_t time = 0;  // the time moment the run ended at
    std::string comment;    // the verdict's text (code page 1257)
    std::string stop;       // why the machine stopped (code page 1257)
};

// One machine run on every test of a set.
struct MachineResult {
    std::string path;         // as given on the command line (native bytes)
    std::string description;  // the machine's description line (code page 1257); empty when it was not read
    std::string error;        // why it could not be graded (UTF-8); empty when it was
    std::vector<TestResult> tests;
    int passed = 0;
    double seconds = 0;  // the wall time its tests took, all of them together; 0 when not graded

    bool Graded() const { return error.empty(); }
};

// A class graded with one test set.
struct GradeReport {
    std::string testsPath;         // native bytes
    std::string testsDescription;  // code page 1257
    int total = 0;                 // tests in the set
    std::vector<MachineResult> machines;

    // Machines that were graded and passed every test.
    int PassedAll() const;
    int NotGraded() const;
};

// The results a bound set holds for its tests, with the passed count, into `result`.
void TakeResults(const TTooTestidel& set, MachineResult& result);

// A path as text for the UTF-8 outputs: as it stands when it is UTF-8, else read as code page 1257 (the
// names in an archive unpacked from a Windows machine), its undefined bytes kept (ModelTextUtf8).
std::string PathText(const std::string& path);

}  // namespace lindar
