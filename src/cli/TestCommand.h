// `lindar-run test MACHINE.lnd TESTS.tes`: runs a machine on every test of a test set, and what the
// grading command shares with it.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"

namespace lindar {

class TTooTestidel;

// Adds `test`: opens the machine and the test set (either may be "-", standard input), binds them,
// runs every test on this thread, several at once in lanes (with the results of the test set's own
// runner), and prints one line per test, then the totals. Its action returns 0 when every test passed, 1 when
// any failed, 2 (the reason on err) when a file cannot be used: unreadable, or a test set of another
// task type or alphabet length than the machine.
CliAction SetupTestCommand(CLI::App& command);

// Reads a test-set file ("-" standard input) with the installed messages service; null when the file
// cannot be used (the reader's message and the refusal have gone to err then). Messages about single
// tests that were dropped do not refuse it.
std::unique_ptr<TTooTestidel> LoadTestSetFile(const std::string& path, std::istream& in, std::ostream& err);

// One line per test: "<position>\t<verdict code>\t<time used>\t<verdict text>" (UTF-8), each line
// after `prefix`.
void PrintTestLines(const TTooTestidel& set, std::ostream& out, std::string_view prefix = {});

// The tests' results as a JSON array of {"position", "verdict", "time", "text"} objects.
std::string TestResultsJson(const TTooTestidel& set);

}  // namespace lindar
