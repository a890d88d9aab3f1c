// The writers of test and grading results.
#include "cli/ResultWriters.h"

#include <cstdio>
#include <ostream>
#include <vector>

#include "cli/CliSupport.h"
#include "core/text/Cp1257.h"

namespace lindar {

// Turns finished results into tab-separated text, CSV, JSON and JUnit XML without changing them,
// keeping the order of machines in the report. Texts are first converted to UTF-8 and then escaped
// by the rule of the format: Field for tabbed lines, CsvField for CSV, the JSON builders for JSON
// and Xml for JUnit. The formats share the helpers that count failures and format percentages. An
// ungraded machine still gets its entry, with its error in place of verdicts. This text describes
// what WriteGradeJson prints, so its keys must change together with that function and TestJson.
const char* const kGradeJsonSchema =
    "{\"testSet\": {\"file\": TEKST, \"description\": TEKST, \"total\": ARV},\n"
    " \"machines\": [{\"file\": TEKST, \"description\": TEKST, \"graded\": true|false,\n"
    "               \"error\": TEKST|null, \"passed\": ARV, \"total\": ARV, \"percent\": ARV,\n"
    "               \"allPassed\": true|false,\n"
    "               \"tests\": [{\"number\": ARV, \"verdict\": 1..4, \"time\": ARV,\n"
    "                          \"comment\": TEKST, \"stop\": TEKST}]}],\n"
    " \"summary\": {\"machines\": ARV, \"passedAll\": ARV, \"notGraded\": ARV}}\n"
    "TEKST on UTF-8: masina ja testihulga tekstid ning failinimed, mis ei ole UTF-8, on teisendatud\n"
    "koodilehelt 1257. Baidid, millele see koodileht märki ei anna (0x81 0x83 0x88 0x8A 0x8C 0x90 0x98\n"
    "0x9A 0x9C 0x9F 0xA1 0xA5), on kirjas kujul \\u0081 ... \\u00a5: baidi väärtusega koodipunkt, mida\n"
    "ükski teine bait ei anna, nii et algsed baidid saab tagasi. --csv ja --junit kirjutavad sama\n"
    "koodipunkti märgina.\n";

namespace {

// Derived from the list of results, so a machine with no results and none passed has 0 failures;
// GradeJunit therefore counts ungraded machines separately, as errors.
int Failed(const MachineResult& r) { return static_cast<int>(r.tests.size()) - r.passed; }

std::string Percent(int passed, int total) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", total == 0 ? 0.0 : 100.0 * passed / total);
    return text;
}

// A field of a tab-separated line: its tabs and line breaks become spaces.
std::string Field(std::string text) {
    // Going byte by byte does no harm to UTF-8, whose multi-byte characters contain no bytes below
    // 0x80. Each character is replaced singly, so a CR LF pair becomes two spaces.
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

// One field of RFC 4180: quoted when it holds a comma, a quote, a line break or blanks at its ends.
std::string CsvField(const std::string& text) {
    // The emptiness test must come before front() and back(), which need at least one character.
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string out = "\"";
    for (const char c : text) {
        // A quote inside is doubled: a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Empty fields still get their commas, so every value stays under its column. Rows end in CR LF,
// whatever the platform.
void CsvRow(const std::vector<std::string>& fields, std::ostream& out) {
    for (std::size_t i = 0; i < fields.size(); ++i) out << (i ? "," : "") << CsvField(fields[i]);
    out << "\r\n";
}

// One test as a JSON object, used both for a single machine's results and inside the grading
// report, so a change of keys here shows in both outputs.
std::string TestJson(const TestResult& t) {
    return JsonObject()
        .Number("number", t.number)
        .Number("verdict", t.verdict)
        .Number("time", t.time)
        .ModelText("comment", t.comment)
        .ModelText("stop", t.stop)
        .Json();
}

// The elements are JSON already and go in raw; adding them as text would quote and escape them
// again.
std::string TestsJson(const MachineResult& r) {
    JsonArray tests;
    for (const TestResult& t : r.tests) tests.Raw(TestJson(t));
    return tests.Json();
}

// Text for XML: the five marked characters escaped, control characters XML 1.0 cannot hold left out.
std::string Xml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // The cast matters where char is signed: without it the bytes of UTF-8 letters
                // would compare as negative and be dropped along with the control characters.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
        }
    }
    return out;
}

// A time attribute of JUnit, in seconds.
std::string Seconds(double seconds) {
    // The leading space lets the attribute be appended directly after another one.
    char text[40];
    std::snprintf(text, sizeof text, " time=\"%.6f\"", seconds);
    return text;
}

// Each test's share of its machine's wall time. The tests of a machine run together on one thread, a
// step of each in turn, so a test's own time cannot be taken apart: the machine's time is shared by
// the steps the tests made (evenly when none made any). Zero for every test of a machine not graded.
std::vector<double> TestSeconds(const MachineResult& m, int total) {
    // Sized by the test set and not by the results, so GradeJunit can index it for each test even
    // when a machine has none.
    std::vector<double> seconds(static_cast<std::size_t>(total), 0.0);
    if (!m.Graded() || m.tests.empty()) return seconds;
    double steps = 0;
    for (const TestResult& t : m.tests) steps += t.time;
    for (std::size_t i = 0; i < m.tests.size() && i < seconds.size(); ++i) {
        // With 2 seconds and tests of 30 and 10 steps the shares are 1.5 and 0.5. With four tests
        // and no steps each gets 0.5, which also avoids a division by zero.
        seconds[i] = m.seconds * (steps > 0 ? m.tests[i].time / steps : 1.0 / m.tests.size());
    }
    return seconds;
}

}  // namespace

// Writes a line per test, then the totals. The comment is converted before Field cleans it, and
// comes last on the line; the stop text is left out here, unlike in the CSV and JSON forms.
void WriteTestText(const MachineResult& r, std::ostream& out) {
    for (const TestResult& t : r.tests) {
        out << t.number << '\t' << t.verdict << '\t' << t.time << '\t' << Field(Cp1257ToUtf8(t.comment)) << '\n';
    }
    out << "total: " << r.tests.size() << " passed: " << r.passed << " failed: " << Failed(r) << '\n';
}

void WriteTestJson(const MachineResult& r, std::ostream& out) {
    out << JsonObject()
               .Number("total", static_cast<std::int64_t>(r.tests.size()))
               .Number("passed", r.passed)
               .Number("failed", Failed(r))
               .Raw("tests", TestsJson(r))
               .Json()
        << '\n';
}

void WriteTestCsv(const MachineResult& r, std::ostream& out) {
    // The order of these names must match the order of the values pushed for each test below.
    CsvRow({"number", "verdict", "time", "comment", "stop"}, out);
    for (const TestResult& t : r.tests) {
        CsvRow({std::to_string(t.number), std::to_string(t.verdict), std::to_string(t.time), ModelTextUtf8(t.comment),
                ModelTextUtf8(t.stop)},
               out);
    }
}

// A machine row has a plain number in its second column, while a test row has a number marked with
// #, so the two can be told apart when verbose mixes them.
void WriteGradeText(const GradeReport& report, bool verbose, std::ostream& out) {
    for (const MachineResult& m : report.machines) {
        out << m.path << '\t' << m.passed << '\t' << report.total << '\t' << Field(Cp1257ToUtf8(m.description)) << '\t'
            << Field(m.error) << '\n';
        if (!verbose) continue;
        for (const TestResult& t : m.tests) {
            out << m.path << "\t#" << t.number << '\t' << t.verdict << '\t' << t.time << '\t'
                << Field(Cp1257ToUtf8(t.comment)) << '\n';
        }
    }
}

void WriteGradeCsv(const GradeReport& report, std::ostream& out) {
    std::vector<std::string> header = {"file", "description", "passed", "total", "percent"};
    // With two tests the header has 5 + 2 + 1 = 8 columns; each machine row below must come to the
    // same number.
    for (int i = 1; i <= report.total; ++i) header.push_back("test" + std::to_string(i));
    header.push_back("error");
    CsvRow(header, out);
    for (const MachineResult& m : report.machines) {
        std::vector<std::string> row = {PathText(m.path), ModelTextUtf8(m.description), std::to_string(m.passed),
                                        std::to_string(report.total), Percent(m.passed, report.total)};
        for (int i = 0; i < report.total; ++i) {
            // A cell without a verdict is written empty and not skipped, which keeps the error in
            // the last column.
            const bool run = m.Graded() && i < static_cast<int>(m.tests.size());
            row.push_back(run ? std::to_string(m.tests[static_cast<std::size_t>(i)].verdict) : "");
        }
        row.push_back(m.error);
        CsvRow(row, out);
    }
}

void WriteGradeJson(const GradeReport& report, std::ostream& out) {
    JsonArray machines;
    for (const MachineResult& m : report.machines) {
        // The error goes in raw because it may be the bare word null, so a real message has to be
        // quoted by JsonString first. allPassed asks for Graded() too, as an ungraded machine with
        // 0 passed would otherwise match a total of 0.
        machines.Raw(JsonObject()
                         .Path("file", m.path)
                         .ModelText("description", m.description)
                         .Bool("graded", m.Graded())
                         .Raw("error", m.Graded() ? "null" : JsonString(m.error))
                         .Number("passed", m.passed)
                         .Number("total", report.total)
                         .Raw("percent", Percent(m.passed, report.total))
                         .Bool("allPassed", m.Graded() && m.passed == report.total)
                         .Raw("tests", TestsJson(m))
                         .Json());
    }
    out << JsonObject()
               .Raw("testSet", JsonObject()
                                   .Path("file", report.testsPath)
                                   .ModelText("description", report.testsDescription)
                                   .Number("total", report.total)
                                   .Json())
               .Raw("machines", machines.Json())
               .Raw("summary", JsonObject()
                                   .Number("machines", static_cast<std::int64_t>(report.machines.size()))
                                   .Number("passedAll", report.PassedAll())
                                   .Number("notGraded", report.NotGraded())
                                   .Json())
               .Json()
        << '\n';
}

// Builds the whole document in memory, one testsuite per machine and one testcase per test of the
// set. The root element carries the totals, so they are summed in a pass of their own before
// anything is written.
std::string GradeJunit(const GradeReport& report) {
    int failures = 0, errors = 0;
    for (const MachineResult& m : report.machines) {
        if (m.Graded()) failures += Failed(m);
        // Each test of an ungraded machine is one error: with 6 tests, such a machine adds 6. A
        // machine adds to failures or to errors, not to both.
        if (!m.Graded()) errors += report.total;
    }
    const auto count = [](const char* name, std::size_t n) {
        return std::string(" ") + name + "=\"" + std::to_string(n) + "\"";
    };
    // The tests total includes ungraded machines, since they get their testcase elements as well.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"lindar-run grade\"" +
                      count("tests", report.machines.size() * static_cast<std::size_t>(report.total)) +
                      count("failures", static_cast<std::size_t>(failures)) +
                      count("errors", static_cast<std::size_t>(errors)) + ">\n";
    for (const MachineResult& m : report.machines) {
        // Already escaped here, so it is used as it stands for both the suite name and the
        // classname of its cases.
        const std::string name = Xml(PathText(m.path));
        xml += "  <testsuite name=\"" + name + "\"" + count("tests", static_cast<std::size_t>(report.total)) +
               count("failures", static_cast<std::size_t>(m.Graded() ? Failed(m) : 0)) +
               count("errors", static_cast<std::size_t>(m.Graded() ? 0 : report.total)) + Seconds(m.seconds) + ">\n";
        if (!m.description.empty()) {
            xml += "    <properties><property name=\"description\" value=\"" + Xml(ModelTextUtf8(m.description)) +
                   "\"/></properties>\n";
        }
        const std::vector<double> testSeconds = TestSeconds(m, report.total);
        // Counts from 1 to match the test numbers shown to the user; the vectors are indexed by i
        // - 1.
        for (int i = 1; i <= report.total; ++i) {
            xml += "    <testcase classname=\"" + name + "\" name=\"test " + std::to_string(i) + "\"" +
                   Seconds(testSeconds[static_cast<std::size_t>(i - 1)]) + ">";
            if (!m.Graded()) {
                xml += "<error message=\"" + Xml(m.error) + "\"/>";
            } else {
                // Relies on a graded machine having a result for each test of the set, in order.
                const TestResult& t = m.tests[static_cast<std::size_t>(i - 1)];
                // Verdicts 1 and 2 produce no failure element. The failures attribute comes from
                // Failed, so the two agree only while passed counts exactly those verdicts.
                if (t.verdict > 2) {
                    xml += "<failure message=\"" + Xml(ModelTextUtf8(t.comment)) + "\" type=\"verdict " +
                           std::to_string(t.verdict) + "\"/>";
                }
                // Written for passing tests too, so the stop text and the step count are there for
                // each graded test.
                xml += "<system-out>" + Xml("stop: " + ModelTextUtf8(t.stop) + "\ntime: " + std::to_string(t.time)) +
                       "</system-out>";
            }
            xml += "</testcase>\n";
        }
        xml += "  </testsuite>\n";
    }
    return xml + "</testsuites>\n";
}

// The path is printed as it was given. PassedAll and NotGraded are the same counts that the JSON
// summary holds.
void WriteGradeSummary(const GradeReport& report, std::ostream& err) {
    err << "Hinnatud " << report.machines.size() << " masinat testihulgaga " << report.testsPath << " (" << report.total
        << " testi): kõik testid läbis " << report.PassedAll() << ", hinnata ei saanud " << report.NotGraded() << ".\n";
}

}  // namespace lindar
