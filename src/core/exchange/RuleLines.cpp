// Reading and writing rule lines: tokens, wildcards expanded into cells, state names from comments.
#include "core/exchange/RuleLines.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "core/platform/FileIO.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

// Converts between a text of one-line rules and a machine's table of cells. Reading takes two
// passes: ParseLines turns the lines into rules or problems, and when there is no problem,
// Expansion numbers the states and symbols in order of appearance and fills each cell from the
// most specific rule that fits. Expansion keeps a reference to the Parsed and pointers to its
// rules, so that object must outlive it and stay unchanged. Writing goes straight from the cells
// to text, with state names chosen so that the reader takes each as one ordinary state.
constexpr std::string_view kStartDirective = "$START:";
constexpr std::string_view kAny = "*";
constexpr std::string_view kBlankToken = "_";
constexpr char kBlankChar = '_';

struct Rule {
    int line = 0;
    std::string state;  // a name or "*"
    std::string read;   // "*", "_" or one code page 1257 character
    std::string write;  // likewise
    std::uint8_t move = 0;
    std::string next;  // a name, "*" or a halting name
};

bool IsHalting(std::string_view name) { return name.starts_with("halt"); }

// The tokens are views into the text, so the text must live as long as they are used; a text of
// blanks gives an empty list.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (true) {
        i = text.find_first_not_of(" \t", i);
        if (i == std::string_view::npos) return tokens;
        const std::size_t end = std::min(text.find_first_of(" \t", i), text.size());
        tokens.push_back(text.substr(i, end - i));
        i = end;
    }
}

// A read or written symbol token as the rule keeps it, or a problem's text.
std::string ReadSymbol(std::string_view token, std::string& symbol) {
    if (token == kAny || token == kBlankToken) {
        symbol = token;
        return {};
    }
    // The length is checked after the conversion because one character may take several bytes in
    // UTF-8: "ä" is two bytes there and one here, while "ab" stays two and is refused.
    symbol = Utf8ToCp1257(token);
    if (symbol.size() != 1) return "sümbol on üks märk, mitte '" + Quoted(token) + "'";
    // A "?" that was not in the token marks a character the code page lacks, such as "Ω".
    if ((symbol == "?" && token != "?") || !CheckBlankAlphabet(symbol).empty()) {
        return "'" + Quoted(token) +
               "' ei saa olla lindi sümbol (lubatud on tähed, numbrid ja ASCII trükimärgid peale ?)";
    }
    return {};
}

std::optional<std::uint8_t> ReadMove(std::string_view token) {
    if (token == "l" || token == "L") return kMoveLeft;
    if (token == "r" || token == "R") return kMoveRight;
    if (token == kAny) return kMoveStay;
    return std::nullopt;
}

// Everything the first pass over the lines finds.
struct Parsed {
    std::vector<Rule> rules;  // without those of halting states
    std::vector<TextProblem> problems;
    std::string start = "0";
    // 0 while no "$START:" comment has been taken, as lines are counted from 1; start then holds
    // the default.
    int startLine = 0;
    // Without a value while a description may still come; an empty string once a rule has come
    // first.
    std::optional<std::string> description;
};

// A "$START:" comment; a problem's text when it does not name one state that can start.
std::string ReadStart(std::string_view comment, int line, Parsed& p) {
    const std::vector<std::string_view> names = Tokens(comment.substr(kStartDirective.size()));
    if (names.size() != 1) return "'; $START:' järel peab olema üks seisund";
    const std::string_view name = names[0];
    if (name == kAny || IsHalting(name)) return "algseisund ei saa olla '" + Quoted(name) + "'";
    // Naming the same start state again is accepted; only a different name is a problem, and
    // startLine keeps the first line for its message.
    if (p.startLine != 0 && name != p.start) {
        return "algseisund on juba '" + Quoted(p.start) + "' (rida " + std::to_string(p.startLine) + ")";
    }
    if (p.startLine == 0) p.start = name, p.startLine = line;
    return {};
}

// A rule line's tokens; a problem's text when they do not make a rule.
std::string ReadRule(const std::vector<std::string_view>& tokens, int line, Parsed& p) {
    if (tokens.size() != 5) {
        return "reeglis on 5 välja (seisund loetav kirjutatav liikumine järgmine); sellel real on " +
               std::to_string(tokens.size());
    }
    Rule rule;
    rule.line = line;
    rule.state = tokens[0];
    rule.next = tokens[4];
    if (std::string fault = ReadSymbol(tokens[1], rule.read); !fault.empty()) return fault;
    if (std::string fault = ReadSymbol(tokens[2], rule.write); !fault.empty()) return fault;
    const std::optional<std::uint8_t> move = ReadMove(tokens[3]);
    if (!move) return "tundmatu liikumine '" + Quoted(tokens[3]) + "'; liikumine on l, r või *";
    rule.move = *move;
    // A halting state's rule is checked like the others but not kept, so its symbols take no
    // column and its next state no row.
    if (!IsHalting(rule.state)) p.rules.push_back(std::move(rule));
    return {};
}

Parsed ParseLines(std::string_view bytes) {
    Parsed p;
    int number = 0;
    ForEachLine(bytes, [&](std::string_view line) {
        ++number;
        const std::size_t semicolon = line.find(';');
        const std::string_view body = line.substr(0, semicolon);
        std::string fault;
        if (semicolon != std::string_view::npos) {
            const std::string comment = TrimBlanks(line.substr(semicolon + 1));
            if (comment.starts_with(kStartDirective)) {
                fault = ReadStart(comment, number, p);
            } else if (!p.description && !comment.empty() && Tokens(body).empty()) {
                p.description = comment;
            }
        }
        // A fault in the start comment keeps the rule on the same line from being read, so a line
        // gives one problem at most.
        if (const std::vector<std::string_view> tokens = Tokens(body); fault.empty() && !tokens.empty()) {
            fault = ReadRule(tokens, number, p);
            // A halting state's rule still ends the description's chance.
            if (fault.empty() && !p.description) p.description = "";
        }
        if (!fault.empty()) p.problems.push_back({number, std::move(fault)});
    });
    return p;
}

// Numbers the states and symbols and expands the rules into cells.
class Expansion {
public:
    // Index 0 of Columns and Rows is unused and column 1 is the blank, so both lists stay one
    // longer than the alphabet and the names. Adding the start state before the rules is what
    // gives it row 1, wherever its own rules stand.
    explicit Expansion(const Parsed& p) : FParsed(p) {
        FAlphabet = std::string(1, kBlankChar);
        FResult.Lines.Whole = 1;
        FResult.Lines.Columns.assign(2, 0);
        FResult.Lines.Rows.assign(1, 0);
        AddState(p.start, p.startLine);
    }

    ImportResult Run(std::string_view description) {
        // A full table or alphabet ends the loop, as later rules could not be numbered; a
        // duplicate pair does not, so several of them can be reported.
        for (const Rule& rule : FParsed.rules) {
            if (!Register(rule)) break;
        }
        CapProblems(FResult.Problems);
        if (!FResult.Problems.empty()) return std::move(FResult);
        // The sizes are final only now: a wildcard rule on the first line must also reach a symbol
        // that the last line brings in.
        std::vector<std::vector<Command>> cells(FNames.size(), std::vector<Command>(FAlphabet.size()));
        for (int s = 1; s <= static_cast<int>(FNames.size()); ++s) {
            for (int k = 1; k <= static_cast<int>(FAlphabet.size()); ++k) cells[s - 1][k - 1] = Cell(s, k);
        }
        std::vector<std::string> comments;
        for (const std::string& name : FNames) comments.push_back(Utf8ToCp1257(name));
        FResult.Machine = BuildMachine(FAlphabet, Utf8ToCp1257(description), cells, comments);
        return std::move(FResult);
    }

private:
    const Parsed& FParsed;
    std::string FAlphabet;                              // "_" and the symbols, code page 1257
    std::vector<std::string> FNames;                    // [row - 1]
    std::map<std::string, int, std::less<>> FRows;      // name -> row
    // With state a in row 1 and symbol 1 in column 2, "a 1" is kept under (1, 2), "a *" under (1,
    // 0) and "* 1" under (0, 2).
    std::map<std::pair<int, int>, const Rule*> FRules;  // (row or 0 for "*", column or 0 for "*")
    ImportResult FResult;

    bool AddState(const std::string& name, int line) {
        if (const auto it = FRows.find(name); it != FRows.end()) {
            int& known = FResult.Lines.Rows[it->second];
            if (known == 0) known = line;  // the start state named by nothing but its default
            return true;
        }
        if (FNames.size() == static_cast<std::size_t>(kMaxRow)) {
            FResult.Problems.push_back(
                {line, "seisund '" + Quoted(name) + "' on üleliigne; masinal võib olla kõige rohkem 999 seisundit"});
            return false;
        }
        FNames.push_back(name);
        FRows.emplace(name, static_cast<int>(FNames.size()));
        FResult.Lines.Rows.push_back(line);
        return true;
    }

    bool AddSymbol(const std::string& symbol, int line) {
        if (symbol == kAny || symbol == kBlankToken || FAlphabet.find(symbol[0]) != std::string::npos) return true;
        // The capacity counts the blank too: with "_" and a to n in the alphabet, o is refused.
        if (FAlphabet.size() == kBlankAlphabetCapacity) {
            FResult.Problems.push_back({line, "sümbol '" + Quoted(Cp1257ToUtf8(symbol)) +
                                                  "' on üleliigne; masinal võib olla lisaks tühikule kõige "
                                                  "rohkem 14 sümbolit"});
            return false;
        }
        FAlphabet += symbol;
        FResult.Lines.Columns.push_back(line);
        return true;
    }

    // The name must be registered and not halting, because the result of find is used unchecked.
    int Row(std::string_view name) const { return name == kAny ? 0 : FRows.find(name)->second; }
    int Column(std::string_view symbol) const {
        if (symbol == kAny) return 0;
        return symbol == kBlankToken ? 1 : static_cast<int>(FAlphabet.find(symbol[0])) + 1;
    }

    // Takes the rule's names and symbols; false when the machine cannot hold them.
    bool Register(const Rule& rule) {
        if (rule.state != kAny && !AddState(rule.state, rule.line)) return false;
        if (!AddSymbol(rule.read, rule.line) || !AddSymbol(rule.write, rule.line)) return false;
        if (rule.next != kAny && !IsHalting(rule.next) && !AddState(rule.next, rule.line)) return false;
        const auto key = std::make_pair(Row(rule.state), Column(rule.read));
        // emplace leaves the earlier rule in place, and its line goes into the message. Only equal
        // pairs collide: "a *" and "a 1" have different keys and both stay.
        if (const auto [it, added] = FRules.emplace(key, &rule); !added) {
            FResult.Problems.push_back({rule.line, "teine reegel seisundi '" + Quoted(rule.state) + "' ja sümboli '" +
                                                       Quoted(Cp1257ToUtf8(rule.read)) + "' jaoks; esimene on real " +
                                                       std::to_string(it->second->line)});
        }
        return true;
    }

    // For a in row 1 and y in column 3, with the rules "a * * l *" and "* * _ r halt", the key (1,
    // 3) finds nothing and (1, 0) finds the first rule. Its "*" for the written symbol becomes
    // column 3 and its "*" for the next state row 1.
    Command Cell(int s, int k) {
        const Rule* rule = nullptr;
        for (const auto& key : {std::pair{s, k}, std::pair{s, 0}, std::pair{0, k}, std::pair{0, 0}}) {
            if (const auto it = FRules.find(key); it != FRules.end()) {
                rule = it->second;
                break;
            }
        }
        if (!rule) return kEmptyCommand;
        FResult.Lines.Cells[{s, k}] = rule->line;
        Command cmd;
        cmd.Symbol = static_cast<std::uint8_t>(rule->write == kAny ? k : Column(rule->write));
        cmd.Move = rule->move;
        cmd.NextState = static_cast<std::int16_t>(rule->next == kAny      ? s
                                                  : IsHalting(rule->next) ? kPassiveState
                                                                          : Row(rule->next));
        return cmd;
    }
};

// Turns down what the reader would not take as one ordinary state: a blank would split the name, a
// semicolon would cut the line, and "*" and the halt prefix have meanings of their own.
bool UsableName(std::string_view name) {
    return !name.empty() && name != kAny && !IsHalting(name) && name.find_first_of(" \t;") == std::string_view::npos;
}

std::string SymbolToken(const TMasin& machine, int column) {
    return column == 1 ? std::string(kBlankToken) : Cp1257ToUtf8(std::string(1, machine.SymbolChars[column]));
}

}  // namespace

ImportResult ReadRuleLines(std::string_view bytes) {
    bytes = WithoutByteOrderMark(bytes);
    const Parsed parsed = ParseLines(bytes);
    if (!parsed.problems.empty()) {
        ImportResult result;
        result.Problems = parsed.problems;
        CapProblems(result.Problems);
        return result;
    }
    // The string from value_or lives until the end of this statement, long enough for the view
    // that Run takes.
    return Expansion(parsed).Run(parsed.description.value_or(""));
}

std::vector<std::string> RuleLinesStateNames(const TMasin& machine) {
    const int rows = ExportedRowCount(machine);
    std::map<std::string_view, int> uses;
    for (int r = 1; r <= rows; ++r) ++uses[machine.Comments[r]];
    std::vector<std::string> names(rows + 1);
    std::set<std::string> taken;
    // Comments claim their names for the whole table before a name is made up: if row 4 has the
    // comment "q2", row 2 without a comment finds "q2" taken and becomes "q2_2".
    for (int r = 1; r <= rows; ++r) {
        const std::string& comment = machine.Comments[r];
        if (UsableName(comment) && uses[comment] == 1) taken.insert(names[r] = Cp1257ToUtf8(comment));
    }
    for (int r = 1; r <= rows; ++r) {
        if (!names[r].empty()) continue;
        const std::string base = Cp1257ToUtf8(std::string(1, machine.Letters[0])) + std::to_string(r);
        std::string name = base;
        for (int k = 2; taken.contains(name); ++k) name = base + "_" + std::to_string(k);
        taken.insert(names[r] = name);
    }
    return names;
}

ExportResult RuleLinesText(const TMasin& machine) {
    ExportResult result;
    // Starts at 2 because the blank is written "_" and its own character never reaches the rules.
    for (int c = 2; c <= machine.SymbolCount(); ++c) {
        const char symbol = machine.SymbolChars[c];
        const char* meaning = symbol == '_'   ? "tühikut"
                              : symbol == '*' ? "ükskõik mis sümbolit või muutuseta jätmist"
                                              : "kommentaari algust";
        if (symbol == '_' || symbol == '*' || symbol == ';') {
            result.Problems.push_back({0, c,
                                       std::string("sümbolit '") + symbol +
                                           "' ei saa reeglite ridadesse kirjutada, seal tähendab see " + meaning});
        }
    }
    if (!result.Ok()) return result;

    const std::vector<std::string> names = RuleLinesStateNames(machine);
    const int rows = static_cast<int>(names.size()) - 1;
    std::string text;
    const std::string description = TrimBlanks(machine.Description);
    // A description that begins like a start directive is left out, as the reader would take it
    // for one.
    if (!description.empty() && !description.starts_with(kStartDirective)) {
        text += "; " + Cp1257ToUtf8(description) + '\n';
    }
    if (names[1] != "0") text += "; $START: " + names[1] + '\n';
    // Indexed by the move code, so the order must follow kMoveLeft, kMoveStay, kMoveRight.
    static constexpr const char* kMoves[] = {"", "l", "*", "r"};
    bool gap = false;  // a blank line between the rules of two states
    for (int r = 1; r <= rows; ++r) {
        std::string group;
        for (int c = 1; c <= machine.SymbolCount(); ++c) {
            const Command& cmd = machine.Cells[c][r];
            if (cmd.IsHalfFilled())
                result.Notes.push_back({r, c, CellName(machine, r, c) + " on pooleldi täidetud ja jäetakse välja"});
            // An empty cell is passed over without a note; the reader gives an empty command again
            // for a pair without a rule.
            if (!cmd.IsFull()) continue;
            const std::string next = cmd.NextState == kPassiveState ? "halt" : names[cmd.NextState];
            group += names[r] + ' ' + SymbolToken(machine, c) + ' ' + SymbolToken(machine, cmd.Symbol) + ' ' +
                     kMoves[cmd.Move] + ' ' + next + '\n';
        }
        if (group.empty()) continue;
        if (gap) text += '\n';
        text += group;
        gap = true;
    }
    NoteOneWayTape(machine, result.Notes);
    result.Text = text;
    return result;
}

}  // namespace lindar
