// lindar-run's frame: builds the CLI11 application from the command table, parses, reports faults in
// the arguments in one style and in Estonian, and checks that the output was written.
#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <iostream>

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
    // CLI11 pads the name to the column in bytes; a name with letters like Ä ("VÄLJUND") gets one space
    // more for each byte beyond the first of such a letter, so its text starts in the column too.
    std::string make_option(const CLI::Option* option, bool positional) const override {
        std::string line = CLI::Formatter::make_option(option, positional);
        const std::string name = "  " + make_option_name(option, positional) + make_option_opts(option);
        const auto continuation = std::count_if(name.begin(), name.end(),
                                                [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
        if (name.size() < get_column_width()) line.insert(name.size(), static_cast<std::size_t>(continuation), ' ');
        return line;
    }
};

void UseEstonianHelp(CLI::App& app) {
    auto formatter = std::make_shared<HelpFormatter>();
    app.formatter(formatter);
    app.option_defaults()->group("Valikud");
    app.set_help_flag("-h,--help", "näitab seda abiteksti");
}

std::string Repeated(const CLI::Option& option) { return option.get_name() + " on antud mitu korda"; }

// The option of `command` that `argument` names ("--limit=5" names --limit), or null.
CLI::Option* OptionNamed(CLI::App& command, const std::string& argument) {
    const std::string name = argument.substr(0, argument.find('='));
    for (CLI::Option* option : command.get_options()) {
        if (!option->get_positional() && option->check_name(name)) return option;
    }
    return nullptr;
}

// The option whose values CLI11 refused after reading every argument. It takes the options given in
// their order: it checks an option's values, then marks it done and runs its callback, which converts
// them. So a value its checks refuse is of the first option given and not marked, and one that would
// not convert of the last option marked.
CLI::Option* OptionRefused(CLI::App& command, bool inConversion) {
    CLI::Option* lastDone = nullptr;
    for (CLI::Option* option : command.get_options()) {
        if (option->count() == 0) continue;
        if (!option->get_callback_run()) return inConversion ? lastDone : option;
        lastDone = option;
    }
    return inConversion ? lastDone : nullptr;
}

// What the checks of an option say of its values: the first refusal, or nothing.
std::string CheckRefusal(CLI::Option& option) {
    for (int i = 0;; ++i) {
        CLI::Validator* check = nullptr;
        try {
            check = option.get_validator(i);
        } catch (const CLI::OptionNotFound&) {
            return {};
        }
        for (std::string value : option.results()) {
            if (std::string refusal = (*check)(value); !refusal.empty()) return refusal;
        }
    }
}

std::string ValueRefused(const CLI::Option& option) {
    std::string values;
    for (const std::string& value : option.results()) values += (values.empty() ? "" : ",") + value;
    return option.get_name() + ": väärtus '" + values + "' ei sobi";
}

// A refusal of CLI11 said in Estonian. The kind of fault is the exception's type; what it concerns is
// found in what CLI11 had taken when it stopped: the arguments each option got, those left over, and
// `unread`, how many of `args` it had not read yet. A refusal not known here is said in general words,
// with CLI11's own text after them.
std::string EstonianMessage(const CLI::ParseError& error, CLI::App& app, CLI::App* called,
                            const std::vector<std::string>& args, std::size_t unread) {
    CLI::App& command = called ? *called : app;
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        std::vector<std::string> extras = app.remaining(true);
        std::erase(extras, "--");  // kept as left over by CLI11 when it ends the options of a command
        if (!extras.empty()) {
            // After "--" a word that starts with "-" is an argument too.
            const std::string& first = extras.front();
            const auto dashes = std::find(args.begin(), args.end(), "--");
            const bool option = std::find(args.begin(), dashes, first) != dashes;
            if (option && first.size() > 1 && first.front() == '-') return "tundmatu valik " + first;
            return (called ? "liigne argument '" : "tundmatu käsk '") + first + "'";
        }
    } else if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        for (const CLI::Option* option : command.get_options()) {
            if (option->get_required() && option->count() == 0) return "puudub " + option->get_name();
        }
    } else if (dynamic_cast<const CLI::ExcludesError*>(&error) || dynamic_cast<const CLI::RequiresError*>(&error)) {
        for (const CLI::Option* option : command.get_options()) {
            if (option->count() == 0) continue;
            for (const CLI::Option* other : option->get_excludes()) {
                if (other->count() > 0) return option->get_name() + " ei käi koos valikuga " + other->get_name();
            }
            for (const CLI::Option* other : option->get_needs()) {
                if (other->count() == 0) return option->get_name() + " vajab valikut " + other->get_name();
            }
        }
    } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // Too many values of an option are found once every argument is read; a flag given a value
        // and an option without one, at the argument read last.
        const CLI::Option* checked = OptionRefused(command, false);
        if (checked && static_cast<int>(checked->count()) > checked->get_items_expected_max())
            return Repeated(*checked);
        const CLI::Option* last = unread < args.size() ? OptionNamed(command, args[args.size() - unread - 1]) : nullptr;
        if (last)
            return last->get_name() + (last->get_items_expected_max() == 0 ? " ei võta väärtust" : " vajab väärtust");
    } else if (dynamic_cast<const CLI::ConversionError*>(&error)) {
        if (const CLI::Option* option = OptionRefused(command, true)) return ValueRefused(*option);
    } else if (dynamic_cast<const CLI::ValidationError*>(&error)) {
        if (CLI::Option* option = OptionRefused(command, false)) {
            const std::string refusal = CheckRefusal(*option);
            return refusal.empty() ? ValueRefused(*option) : option->get_name() + ": " + refusal;
        }
    }
    return std::string("argumente ei saa kasutada (CLI11: ") + error.what() + ")";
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
            throw CliUsageError(Repeated(*option));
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
    // `run MACHINE`, the call scripts make most, leaves CLI11 nothing to parse, and setting CLI11 up would
    // be most of a short run's start-up: it goes straight to the action, every option at its default.
    if (args.size() == 2 && args[0] == "run" && !args[1].starts_with('-')) {
        try {
            return CheckOutput(RunMachineFile(args[1], io), out, checked, io.err);
        } catch (const CliUsageError& error) {
            return RefuseCall(error.what(), args[0], io.err);
        }
    }
    CLI::App app("Käivitab Lindari redaktoris tehtud Turingi masinaid ilma akendeta.", "lindar-run");
    UseEstonianHelp(app);
    app.set_version_flag("--version", std::string("lindar-run ") + LINDAR_VERSION, "näitab versiooni");
    app.require_subcommand(0, 1);
    app.footer("'lindar-run KÄSK --help' seletab käsku.");
    // Setting every command up is most of the start-up of a short run: when the first argument names a
    // command, only that one is set up; the program's own help and refusals get them all.
    const bool commandFirst = !args.empty() && std::any_of(std::begin(kCommands), std::end(kCommands),
                                                           [&](const CliCommand& c) { return args[0] == c.name; });
    std::vector<std::pair<CLI::App*, CliAction>> commands;
    for (const CliCommand& command : kCommands) {
        if (commandFirst && args[0] != command.name) continue;
        CLI::App* sub = app.add_subcommand(command.name, command.summary)->group("Käsud");
        sub->get_help_ptr()->group("Valikud");
        commands.emplace_back(sub, command.setup(*sub));
    }

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    std::string called;                                             // the command named, for the hint
    try {
        try {
            app.parse(reversed);
        } catch (const CLI::Success&) {
            throw;
        } catch (const CLI::ParseError& error) {
            CLI::App* named = nullptr;
            for (const auto& [sub, action] : commands) {
                if (sub->parsed()) named = sub;
            }
            if (named) called = named->get_name();
            throw CliUsageError(EstonianMessage(error, app, named, args, reversed.size()));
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
    } catch (const CliUsageError& error) {
        return RefuseCall(error.what(), called, io.err);
    }
}

}  // namespace lindar
