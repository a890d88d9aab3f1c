// lindar-run's frame: builds the CLI11 application from the command table, parses, reports faults in
// the arguments in one style and in Estonian, and checks that the output was written.
#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <iostream>
#include <regex>

#include "Version.h"
#include "cli/CliSupport.h"
#include "cli/ConvertCommand.h"
#include "cli/DiagramCommand.h"
#include "cli/GradeCommand.h"
#include "cli/RunCommand.h"
#include "cli/TestCommand.h"
#include "core/platform/FileIO.h"

namespace lindar {
namespace {

// The sub-commands; each one lives in its own file. A new one is a line here and a Setup function.
const CliCommand kCommands[] = {
    {"run", "käivitab masina pimesi ühel testil ja näitab, kuidas töö lõppes", SetupRunCommand},
    {"test", "käivitab masina testihulga igal testil", SetupTestCommand},
    {"grade", "hindab ühe testihulgaga palju masinaid", SetupGradeCommand},
    {"convert", "teisendab masina masinafaili, busy beaver'i teksti ja reeglite ridade vahel", SetupConvertCommand},
    {"diagram", "joonistab masina olekudiagrammi (SVG, PNG, TikZ, DOT)", SetupDiagramCommand},
};

// The help CLI11 writes, in Estonian: an option's line shows its value's name only, as the text beside
// it says what the option needs and excludes.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter() {
        label("Usage", "Kasutus");
        label("OPTIONS", "VALIKUD");
        label("SUBCOMMAND", "KÄSK");
        label("Positionals", "Argumendid");
        column_width(26);
    }
    std::string make_option_opts(const CLI::Option* option) const override {
        return option->get_positional() || option->get_type_size() == 0 ? "" : " " + option->get_type_name();
    }
};

void UseEstonianHelp(CLI::App& app) {
    auto formatter = std::make_shared<HelpFormatter>();
    app.formatter(formatter);
    app.option_defaults()->group("Valikud");
    app.set_help_flag("-h,--help", "näitab seda abiteksti");
}

// The text of CLI11's messages (of its version 2.1) said in Estonian; a message not known here is
// passed on as CLI11 wrote it.
std::string EstonianMessage(const CLI::Error& error, bool topLevel) {
    static const struct {
        std::regex english;
        const char* estonian;
    } kMessages[] = {
        {std::regex("The following arguments? (was|were) not expected: (-\\S*).*"), "tundmatu valik $2"},
        {std::regex("The following arguments? (was|were) not expected: (\\S+).*"), "liigne argument '$2'"},
        {std::regex("(\\S+): At Most 1 required but received \\d+"), "$1 on antud mitu korda"},
        {std::regex("(\\S+): \\d+ required \\S+ missing"), "$1 vajab väärtust"},
        {std::regex("-*(\\S+) was given a disallowed flag override"), "--$1 ei võta väärtust"},
        {std::regex("Could not convert: (\\S+) = (.*)"), "$1: väärtus '$2' ei sobi"},
        {std::regex("(\\S+) excludes (\\S+)"), "$1 ei käi koos valikuga $2"},
        {std::regex("(\\S+) requires (\\S+)"), "$1 vajab valikut $2"},
        {std::regex("(\\S+) is required"), "puudub $1"},
    };
    const std::string text = error.what();
    if (topLevel) {
        std::smatch match;
        static const std::regex kExtra("The following arguments? (was|were) not expected: ([^-]\\S*).*");
        if (std::regex_match(text, match, kExtra)) return "tundmatu käsk '" + match[2].str() + "'";
    }
    for (const auto& m : kMessages) {
        if (std::regex_match(text, m.english)) return std::regex_replace(text, m.english, m.estonian);
    }
    return text;
}

// One error style for every fault in the arguments; status 2.
int RefuseCall(const std::string& message, const std::string& command, std::ostream& err) {
    err << "lindar-run: " << message << "\nTry 'lindar-run " << (command.empty() ? "" : command + " ") << "--help'\n";
    return kExitBadInput;
}

// CLI11 counts a repeated flag without complaint; an option given twice is a fault wherever it is.
void RefuseRepeatedOptions(const CLI::App& command) {
    for (const CLI::Option* option : command.get_options()) {
        if (!option->get_positional() && option->count() > 1) {
            throw CliUsageError(option->get_name() + " on antud mitu korda");
        }
    }
}

// Passes what is written on to another stream buffer and keeps the reason of the first write that
// failed, taken when it fails, since later calls may change errno.
class CheckedOutput : public std::streambuf {
public:
    explicit CheckedOutput(std::streambuf* target) : FTarget(target) {}
    int Error() const { return FError; }

protected:
    int overflow(int c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        errno = 0;
        if (traits_type::eq_int_type(FTarget->sputc(traits_type::to_char_type(c)), traits_type::eof())) return Fail();
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        errno = 0;
        const std::streamsize written = FTarget->sputn(text, count);
        if (written < count) Fail();
        return written;
    }
    int sync() override {
        errno = 0;
        return FTarget->pubsync() == 0 ? 0 : Fail();
    }

private:
    int Fail() {
        if (FError == 0) FError = errno != 0 ? errno : EIO;
        return -1;
    }

    std::streambuf* FTarget;
    int FError = 0;
};

// Flushes out; a fault in writing it is the command's failure.
int CheckOutput(int status, std::ostream& out, const CheckedOutput& checked, std::ostream& err) {
    out.flush();
    if (checked.Error() == 0 && out) return status;
    err << "lindar-run: väljundit ei õnnestunud kirjutada: " << FileErrorReason(checked.Error() ? checked.Error() : EIO)
        << '\n';
    return kExitBadInput;
}

}  // namespace

int RunLindarRun(const std::vector<std::string>& args, CliIo given) {
    CheckedOutput checked(given.out.rdbuf());
    std::ostream out(&checked);
    CliIo io{given.in, out, given.err, given.errIsTerminal};
    CLI::App app("Käivitab Lindari redaktoris tehtud Turingi masinaid ilma akendeta.", "lindar-run");
    UseEstonianHelp(app);
    app.set_version_flag("--version", std::string("lindar-run ") + LINDAR_VERSION, "näitab versiooni");
    app.require_subcommand(0, 1);
    app.footer("'lindar-run KÄSK --help' seletab käsku.");
    std::vector<std::pair<CLI::App*, CliAction>> commands;
    for (const CliCommand& command : kCommands) {
        CLI::App* sub = app.add_subcommand(command.name, command.summary)->group("Käsud");
        sub->get_help_ptr()->group("Valikud");
        commands.emplace_back(sub, command.setup(*sub));
    }

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    std::string called;                                             // the command named, for the hint
    try {
        try {
            app.parse(reversed);
        } catch (const CLI::ParseError&) {
            for (const auto& [sub, action] : commands) {
                if (sub->parsed()) called = sub->get_name();
            }
            throw;
        }
        for (auto& [sub, action] : commands) {
            if (!sub->parsed()) continue;
            called = sub->get_name();
            RefuseRepeatedOptions(*sub);
            return CheckOutput(action(io), out, checked, io.err);
        }
        return RefuseCall("käsk on puudu", "", io.err);
    } catch (const CLI::CallForHelp&) {
        io.out << app.help();
        return CheckOutput(kExitPassed, out, checked, io.err);
    } catch (const CLI::CallForVersion& version) {
        io.out << version.what() << '\n';
        return CheckOutput(kExitPassed, out, checked, io.err);
    } catch (const CLI::ParseError& error) {
        return RefuseCall(EstonianMessage(error, called.empty()), called, io.err);
    } catch (const CliUsageError& error) {
        return RefuseCall(error.what(), called, io.err);
    }
}

}  // namespace lindar
