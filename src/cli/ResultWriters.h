// The outputs of `test` and `grade`: lines for people, CSV and JSON for scripts, JUnit XML for CI
// systems. Every writer reads only the result records and writes the model's texts as UTF-8: the text
// lines as the editor shows them (a byte code page 1257 leaves undefined is U+FFFD), CSV and JUnit
// keeping every byte (ModelTextUtf8), JSON with those bytes escaped (JsonModelString). File names are
// written as given in the text lines and as PathText in the others.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/Results.h"

namespace lindar {

// `test`: "<number>\t<verdict>\t<time>\t<comment>" a test, then "total: N passed: P failed: F".
void WriteTestText(const MachineResult& result, std::ostream& out);
// `test --json`: {"total", "passed", "failed", "tests": [{"number", "verdict", "time", "comment", "stop"}]}.
void WriteTestJson(const MachineResult& result, std::ostream& out);
// `test --csv`: the header number,verdict,time,comment,stop and a row a test.
void WriteTestCsv(const MachineResult& result, std::ostream& out);

// `grade`: "<file>\t<passed>\t<total>\t<description>\t<error>" a machine, with verbose also
// "<file>\t#<number>\t<verdict>\t<time>\t<comment>" for each of its tests.
void WriteGradeText(const GradeReport& report, bool verbose, std::ostream& out);
// `grade --csv` (RFC 4180): file,description,passed,total,percent,test1..testN,error; every row has
// as many fields as the header.
void WriteGradeCsv(const GradeReport& report, std::ostream& out);
// `grade --json`: the document kGradeJsonSchema describes.
void WriteGradeJson(const GradeReport& report, std::ostream& out);
// `grade --junit`: a test suite per machine, a test case per test.
std::string GradeJunit(const GradeReport& report);
// The closing line of `grade` on the error stream: machines graded, passing all, not graded.
void WriteGradeSummary(const GradeReport& report, std::ostream& err);

// The JSON document of `grade --json`, as `lindar-run grade --help` explains it.
extern const char* const kGradeJsonSchema;

}  // namespace lindar
