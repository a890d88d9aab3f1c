// The Turing machine being edited: task types, symbols, letters, the command table, its notation and file.
//
// A command (one table cell) and how it prints, `CommandText`, 8 characters:
//
//   position  content
//   1         a space
//   2         the symbol written (SymbolChars[Symbol]; "?" for none)
//   3         a space
//   4         the state letter (Letters[0])
//   5-7       the next state, left-aligned in three places ("0  " passive, "?  " none)
//   8         the move (MoveChars[Move]: the move letter as stored; "?" for none)
//
// A block text (clipboard, machine file rows, history payloads) has one line per row, lines separated by
// CR LF, the last one without:
//
//   characters        content
//   0 .. 6            the row header: two spaces, the state letter, the row number
//   (c-f)*9+7 ..      the cell text of column c (nothing for an empty cell), or the row comment when c is
//                     the comment column n + 1; shorter lines are padded with spaces up to each place
//
// The machine file (extension lnd, code page 1257, lines ended by CR LF, LF or CR alone accepted):
//
//   line     content
//   1        the description
//   2        the task type's full name (TaskTypeNames)
//   3        the four letters
//   4        "Seisund", for each symbol four spaces, the symbol, four spaces, then "Kommentaar"
//   5 ..     rows 1 to LastUsedRow as the block text of columns 1 to n + 1 (no CR LF after the last)
//
// A file whose second non-blank line names no task type is read as the older 1988 format: task type 0,
// "-01", "qLCR", up to 56 row lines with "I" for the symbol 1. It is never written.
//
// All model texts are code page 1257 byte strings; file names are native paths. Everything here runs on
// the main thread, except that a running situation may read a machine it does not change.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/machine/HistoryRing.h"

namespace lindar {

// ---- Limits ----------------------------------------------------------------------------------------

inline constexpr int kTaskTypeCount = 5;
inline constexpr int kMaxRow = 999;     // states 1 .. 999
inline constexpr int kMaxSymbols = 15;  // blank + alphabet
inline constexpr std::size_t kDescriptionCapacity = 255;
inline constexpr std::size_t kCommentCapacity = 100;
inline constexpr std::size_t kBlankAlphabetCapacity = 15;
inline constexpr std::size_t kLettersCapacity = 4;
inline constexpr std::size_t kShortStringCapacity = 255;
inline constexpr std::size_t kTextAreaCapacity = 300000;  // plus one terminating zero character
inline constexpr int kHistoryRingSize = 10;
inline constexpr int kHistorySpareSlot = 10;  // slot 10: used while a record is applied
inline constexpr int kHistorySlotCount = 11;

// The slot argument of the recording operations: a user's change takes a new record...
inline constexpr int kNewRecord = -1;
// ...and PasteBlock can be told to record nothing (the file reader and the history use it).
inline constexpr int kNoRecord = -2;

// ---- The command -----------------------------------------------------------------------------------

inline constexpr std::int16_t kEmptyCell = -2;    // NextState of a cell without a command
inline constexpr std::int16_t kNoNextState = -1;  // a command without a next state
inline constexpr std::int16_t kPassiveState = 0;  // carried out, then the machine stops
inline constexpr std::uint8_t kMoveLeft = 1, kMoveStay = 2, kMoveRight = 3;

// The text work area: kTextAreaCapacity + 1 characters, all zero until written. It lies in the machine's
// block, after the machine's fields (TMasin::operator new), so that the pages a machine never writes
// (most of them) are never touched.
class TTextArea {
public:
    explicit TTextArea(char* chars) : FChars(chars) {}
    TTextArea(const TTextArea&) = delete;
    TTextArea& operator=(const TTextArea&) = delete;

    char& operator[](std::size_t i) {
        assert(i <= kTextAreaCapacity);
        return FChars[i];
    }
    char operator[](std::size_t i) const {
        assert(i <= kTextAreaCapacity);
        return FChars[i];
    }
    char* data() { return FChars; }
    const char* data() const { return FChars; }
    char* begin() { return FChars; }

private:
    char* FChars;
};

// A command's next state, -2 .. 999, read and assigned as a number. It is held as its distance from
// kEmptyCell, so that an empty cell is all zero bits: a table in memory that was never written (fresh
// pages) is empty, and only the pages of the cells a machine fills are touched.
class NextStateField {
public:
    constexpr NextStateField(std::int16_t state = kEmptyCell)
        : FFromEmpty(static_cast<std::int16_t>(state - kEmptyCell)) {}
    constexpr operator std::int16_t() const { return static_cast<std::int16_t>(FFromEmpty + kEmptyCell); }

private:
    std::int16_t FFromEmpty;
};

// One table cell. An empty cell is exactly (-2, 0, 0); a full command has a next state (0 .. 999), a
// symbol (1 .. n) and a move (1 .. 3); every other non-empty cell is a half-filled command.
struct Command {
    NextStateField NextState = kEmptyCell;
    std::uint8_t Symbol = 0;  // index into the blank+alphabet, 1 = blank; 0: none
    std::uint8_t Move = 0;    // 1 left, 2 stay, 3 right; 0: none

    bool IsEmpty() const { return NextState == kEmptyCell; }
    bool IsFull() const { return NextState != kEmptyCell && NextState != kNoNextState && Symbol != 0 && Move != 0; }
    bool IsHalfFilled() const { return !IsEmpty() && !IsFull(); }
    friend bool operator==(const Command& a, const Command& b) {
        return std::int16_t{a.NextState} == std::int16_t{b.NextState} && a.Symbol == b.Symbol && a.Move == b.Move;
    }
};

inline constexpr Command kEmptyCommand{};

// ---- Constant tables by task type ------------------------------------------------------------------

// ORDER TASKTYPE: unary, binary, decimal, keeps its arguments, any function.
// The full names, code page 1257 (at most 60 characters each).
const std::array<std::string, kTaskTypeCount>& TaskTypeNames();
// The task type whose full name, without blanks and lower-cased, occurs in the text so transformed (the
// first in ORDER TASKTYPE); -1 when none does. How settings and test sets name a task type.
int FindTaskTypeName(std::string_view text);
// FindTaskTypeName on the line cut to 255 characters once its blanks are gone: how the machine file's
// reader recognises its task type line.
int FindTaskType(std::string_view line);
// ORDER TASKTYPE
inline constexpr std::array<std::string_view, kTaskTypeCount> DefaultBlankAlphabets = {"-01", "-,01", "-,0123456789",
                                                                                       "-,01", "-,01"};
// ORDER TASKTYPE: 1 = the tape is infinite to the right only; the head must not go left of cell 0.
inline constexpr std::array<std::uint8_t, kTaskTypeCount> OneWayTape = {1, 1, 1, 1, 0};
// ORDER TASKTYPE: the number of symbols a blank+alphabet of the type must have; 0 = any.
inline constexpr std::array<int, kTaskTypeCount> RequiredAlphabetLength = {3, 4, 12, 0, 0};

// ---- Application-wide values -----------------------------------------------------------------------

// Live for the whole run; read and changed on the main thread only.
struct ApplicationValues {
    int DefaultTaskType = 0;                // set by every Initialize; read from the settings file
    std::string DefaultLetters = "qLCR";    // set by SetProperties; read from the settings file
    std::int32_t MachineSerialCounter = 0;  // the next Serial; every Initialize takes one
    std::int32_t UntitledCounter = 0;       // raised by CreateNew and by a file that cannot be opened
};
ApplicationValues& AppValues();

// ---- Checks ----------------------------------------------------------------------------------------

// True for a character a blank+alphabet may hold: printable ASCII except the space and "?", or a letter.
bool IsSymbolCharacter(char c);

// The first fault of a blank+alphabet ("Tühik+tähestik sisaldab keelatud märke!" for a character that is
// not printable ASCII (space and "?" excluded) nor a letter, "Tühik+tähestik kõik märgid peavad olema
// erinevad!" for a repeated one), or the empty text. Does not look at the length.
std::string CheckBlankAlphabet(std::string_view blankAlphabet);

// The first fault of the four letters ("Tähiseid peab olema täpselt 4!", "Kõik tähised peavad olema
// tähed!", "Kõik liikumistähised peavad olema erinevad!" for move letters equal when upper-cased), or the
// empty text.
std::string CheckLetters(std::string_view letters);

// ---- Change records --------------------------------------------------------------------------------

// A command taken out by RemoveHalfFilled, with its place.
struct PlacedCommand {
    std::int16_t Column = 0;
    std::int16_t Row = 0;
    Command Cmd;
};

// Kinds of change record, with what the record holds to reverse the change. ORDER CHANGE: ApplyRecord's
// switch follows this list.
enum ChangeKind : std::uint8_t {
    kChangeProperties = 0,      // Text = blank+alphabet, Letters, Description as they were
    kChangeCell = 1,            // A column, B row; Text = the cell's CommandText (or comment) before
    kChangeRowsRemoved = 2,     // B first row, D count; Text = block text of the removed rows; Commands = the
                                // commands of other rows that refer into them (their numbers were kept)
    kChangeRowsInserted = 3,    // B row, D count; Text = block text of the rows pushed off the end; Commands = the
                                // commands of other rows that refer to those (their numbers were kept)
    kChangeRowMoved = 4,        // B the row it went to, D the row it came from
    kChangeReRemove = 5,        // (nothing): remove the half-filled commands again
    kChangeHalfFilledGone = 6,  // A number of entries; Commands = the half-filled commands taken out
    kChangeBlock = 7,           // A first column, B first row, C last column, D last row; Text = block text before
};

// What is needed to reverse one change.
struct ChangeRecord {
    ChangeKind Kind = kChangeProperties;
    std::int16_t A = 0, B = 0, C = 0, D = 0;
    std::string Text;
    std::string Letters;
    std::string Description;
    std::vector<PlacedCommand> Commands;
};

// ---- The machine -----------------------------------------------------------------------------------

// The comments of rows 1 .. 999. Strings exist only up to the last row a comment was written to, so the
// comments of a machine that has none take no memory and touch no page.
class RowComments {
public:
    const std::string& operator[](int row) const {
        return static_cast<std::size_t>(row) < FRows.size() ? FRows[static_cast<std::size_t>(row)] : kNone;
    }
    void Set(int row, std::string_view text);
    void Clear(int row) {
        if (static_cast<std::size_t>(row) < FRows.size()) FRows[static_cast<std::size_t>(row)].clear();
    }
    // std::rotate over rows first .. last: row `middle` becomes `first`.
    void Rotate(int first, int middle, int last);

private:
    static inline const std::string kNone;
    std::vector<std::string> FRows;
};

// The result of ReadBlock: rows d .. d + LineCount - 1 of Cells and Comments hold what the text said.
// ReadBlock writes every cell and comment of those rows before anything reads them, so the cells are left
// unconstructed (pages never written are never touched) and Comments hold strings only up to the last
// row with a comment.
struct ScratchBlock {
    ScratchBlock() {}
    ~ScratchBlock() {}
    ScratchBlock(const ScratchBlock&) = delete;
    ScratchBlock& operator=(const ScratchBlock&) = delete;

    int FirstSourceRow = 0;  // F: the row number on the first line
    int LineCount = 0;       // L
    int WidestColumn = 0;    // W: the last column any line reached; n + 1 when a line had a comment
    union {
        std::array<std::array<Command, kMaxRow + 1>, kMaxSymbols + 1> Cells;  // [column][row], 1-based
    };
    RowComments Comments;  // [row], 1-based
};

// The machine. Its fields are public for reading; only its own operations change them, so that the
// counters keep their invariants (FilledRowCount, CommandCount, HalfFilledCount equal a recount by
// CountRow; LastUsedRow and MaxCommentLength equal their recomputations) after every operation.
//
// The object is large (15 x 999 commands twice, and a 300 KB text work area of its own): it exists only on
// the heap, made by CreateNew or CreateFromFile.
class TMasin final {
public:
    // ---- set-up and lifetime ----

    // A new, empty, untitled machine: raises UntitledCounter, sets TableVersion to 0 and calls Initialize
    // (which may show its messages and fall back to defaults).
    static std::unique_ptr<TMasin> CreateNew(int taskType, std::string_view blankAlphabet, std::string_view letters,
                                             std::string_view description);

    // The machine in a file. Never fails: a file that cannot be opened gives an untitled machine of
    // DefaultTaskType (and "Faili ei õnnestunud avada!"); faults inside the file show their messages and
    // reading goes on. On success FileName is the given name and the history is empty.
    static std::unique_ptr<TMasin> CreateFromFile(const std::string& fileName);

    // As CreateFromFile, on the bytes of a file already read; fileName becomes FileName.
    static std::unique_ptr<TMasin> CreateFromBytes(std::string_view bytes, const std::string& fileName);

    ~TMasin();                                  // releases every history record
    static void operator delete(void* object);  // frees what operator new took
    TMasin(const TMasin&) = delete;
    TMasin& operator=(const TMasin&) = delete;

    // Adds delta (+1 / -1) times the row's contribution to FilledRowCount, CommandCount, HalfFilledCount.
    void CountRow(int row, int delta);
    void RecomputeLastUsedRow();
    void RecomputeMaxCommentLength();

    // "Ilma nimeta nr." + UntitledCounter for an untitled machine; otherwise PathFromCurrentDirectory(FileName)
    // (Platform.h). At most 255 characters.
    std::string DisplayName() const;

    // n, the number of symbol columns.
    int SymbolCount() const { return static_cast<int>(BlankAlphabet.size()); }
    // The comment column, n + 1.
    int CommentColumn() const { return SymbolCount() + 1; }

    // ---- command notation ----

    // The text shown in a grid cell. Column 0 is the state column (row 0 "Seisund", else the row header),
    // columns 1 .. n the symbols (row 0 four spaces and the symbol), columns above n the comment (row 0
    // "Kommentaar"). Rows 1 .. 999.
    std::string CommandText(int column, int row) const;

    // Makes a cell (columns 1 .. n) or the row comment (any column above n) equal to what the typed text
    // says; a real change is recorded as kind 1 in `slot` (kNewRecord: a newly taken one; kNoRecord:
    // none). A cell change raises TableVersion; a comment change does not. A comment is stored trimmed and
    // cut to 100. The same command or comment as before changes and records nothing.
    void SetCellText(int column, int row, int slot, std::string_view text);

    // Builds the block text of columns f .. lastColumn (1 <= f, lastColumn <= n + 1) and rows firstRow ..
    // lastRow in TextArea from position 0; TextPos is left at its end. A block of no rows is empty.
    void BlockText(int firstColumn, int firstRow, int lastRow, int lastColumn);

    // Reads the block text standing in TextArea from position 0 into Scratch, the first line going to
    // row destRow and its first cell to column firstColumn. False (and nothing read) when the first line
    // does not start with a row number 1 .. 999; the caller shows the message. Shows nothing itself.
    // Lines go to consecutive rows whatever numbers they carry, up to row 999 and source row 999; a line
    // of only a row header counts, also the last one; cells that do not fit up to column n end in the
    // comment, which is kept as at most 100 characters without blanks at its ends. At least one line is
    // read when the text is accepted.
    bool ReadBlock(int firstColumn, int destRow);

    // What has been written into TextArea: positions 0 .. TextPos - 1 (after BlockText, the block text).
    std::string_view WrittenText() const { return {TextArea.data(), static_cast<std::size_t>(TextPos)}; }

    // Reading and writing steps on TextArea at TextPos.
    void AppendText(std::string_view text);  // cut at the capacity; a zero character always follows
    void SkipBlanks(int limit);              // over at most limit spaces and tabs
    int ParseNumber();                       // -1 .. 999
    Command ParseCommand();
    std::string ReadComment();  // the rest of the line, trimmed; at most its last 255 chars

    // ---- the machine file ----

    // Writes the file (through a temporary file renamed over it, so a failed save leaves the old file
    // whole). On success sets FileName and empties the history. An empty name or a failed write shows
    // "Antud nimega faili ei õnnestu salvestada!" and returns false; the machine is unchanged.
    bool SaveToFile(const std::string& fileName);

    // The bytes SaveToFile writes.
    std::string FileText();

    // Puts one row line of a file into row `row` (the row's number on the line only renumbers references
    // to itself). A line without a row number shows "Sisestatav osatabel on valel kujul!" and leaves the
    // row empty. Records nothing.
    void PutRowLine(int row, std::string_view line);

    // ---- table editing ----
    // Each records one change (in `slot`, or a new one for kNewRecord) and raises TableVersion.

    // Pastes the block text standing in TextArea from position 0 with its first cell at (firstColumn,
    // destRow); references into the pasted rows follow them. A text without a row number shows
    // "Sisestatav osatabel on valel kujul!" and changes and records nothing; returns whether it pasted.
    // slot kNoRecord: records nothing.
    bool PasteBlock(int firstColumn, int destRow, int slot);
    // Empties the cells of the block (and the comments when it reaches the comment column). A rectangle
    // whose last row or column lies before its first is no block: nothing happens, nothing is recorded.
    void ClearBlock(int firstColumn, int firstRow, int slot, int lastRow, int lastColumn);
    // Inserts count empty rows at row; the rows pushed past 999 are dropped (kept in the record).
    void InsertRows(int row, int count, int slot);
    void RemoveRows(int row, int count, int slot);
    // Moves a row, renumbering references; from == to does nothing.
    void MoveRow(int from, int to, int slot);
    // Empties every half-filled command; records nothing when there is none.
    void RemoveHalfFilled(int slot);
    // Through the clipboard service.
    void CopyBlock(int firstColumn, int firstRow, int lastRow, int lastColumn);
    void CutBlock(int firstColumn, int firstRow, int lastRow, int lastColumn);
    void DeleteBlock(int firstColumn, int firstRow, int lastRow, int lastColumn);
    void PasteFromClipboard(int column, int row);
    // True when FilledRowCount, CommandCount, HalfFilledCount, LastUsedRow and MaxCommentLength equal a
    // recount of the table; asserted after every table operation in debug builds.
    bool InvariantsHold() const;

    // ---- change history ----

    void Undo();  // nothing when !CanUndo()
    void Redo();  // nothing when !CanRedo()
    bool CanUndo() const;
    bool CanRedo() const;
    // Changed since set-up, reading or saving: something done and not undone, or changes forgotten.
    bool IsModified() const;
    // A ring slot for a new change record; forgets undone changes and, with a full ring, the oldest.
    int TakeSlot();
    // Gives the slot a fresh, empty record of the kind and returns it to fill.
    ChangeRecord& PutRecord(int slot, ChangeKind kind);
    void ClearHistory();

    // ---- properties ----

    // Changes blank+alphabet, letters and description as one recorded change (kind 0). A blank+alphabet of
    // another length, or a fault of CheckBlankAlphabet / CheckLetters, shows a warning and changes nothing.
    // The description is trimmed. Nothing equal to the stored values is recorded. Sets DefaultLetters.
    void SetProperties(std::string_view blankAlphabet, std::string_view letters, int slot,
                       std::string_view description);
    // SetProperties with the machine's own symbols and letters and a new record.
    void SetDescription(std::string_view description);

    // ---- fields (read access for everyone) ----

    std::uint8_t TaskType = 0;                        // 0 .. 4, fixed for the machine's life
    std::string FileName;                             // native path; empty while untitled
    std::string Description;                          // at most 255
    RowComments Comments;                             // [row], rows 1 .. 999, at most 100 each
    std::array<char, kMaxSymbols + 1> SymbolChars{};  // [0] "?", [k] the k-th symbol
    std::string BlankAlphabet;                        // 1 .. 15 symbols, the blank first
    std::string Letters;                              // state letter, left, stay, right
    std::string MoveLettersUpper;                     // letters 2 .. 4 upper-cased
    std::array<char, 4> MoveChars{};                  // [0] "?", [1..3] letters 2 .. 4
    std::int32_t LastUsedRow = 0;                     // highest row with a comment or a cell
    std::int32_t FilledRowCount = 0;                  // rows with at least one full command
    std::int32_t CommandCount = 0;                    // full commands
    std::int32_t HalfFilledCount = 0;                 // half-filled commands
    std::int32_t MaxCommentLength = 10;               // max(10, longest comment)
    std::int32_t TableVersion = 0;                    // raised by every change of the table while not negative
    std::int32_t Serial = 0;                          // MachineSerialCounter at set-up
    TTextArea TextArea;                               // always zero-terminated
    std::int32_t TextPos = 0;

    THistoryRing History{kHistoryRingSize};                                     // which of slots 0 .. 9 hold what
    std::array<std::unique_ptr<ChangeRecord>, kHistorySlotCount> HistorySlots;  // 0..9 ring, 10 spare

    union {  // empty: the machine's memory is zeroed when it is allocated (operator new)
        std::array<std::array<Command, kMaxRow + 1>, kMaxSymbols + 1> Cells;  // [column][row], 1-based
    };

    ScratchBlock Scratch;  // the last ReadBlock

private:
    TMasin() : TextArea(reinterpret_cast<char*>(this) + sizeof(TMasin)) {}
    // The object and its text area come zeroed in one block: the table is empty without a store to it,
    // and in fresh pages only those of the rows, fields and text that are written are ever touched.
    static void* operator new(std::size_t size);
    static std::unique_ptr<TMasin> Allocate();

    // Sets the machine up: DefaultTaskType and TaskType, the blank+alphabet (an unsuitable one shows the
    // error "Ülesandetüübile sobimatu tähestik!" and the type's default is used; more than 15 symbols is
    // unsuitable too), the letters (a fault shows a warning with its text and DefaultLetters is used; spaces
    // and tabs are removed), the description (cut to 255), zero counters, an empty history, a fresh Serial.
    // Clears FileName; TableVersion is left alone. Only for a machine just allocated: its table and
    // comments are empty already.
    void Initialize(int taskType, std::string_view blankAlphabet, std::string_view letters,
                    std::string_view description);

    // Stores the blank+alphabet (1 .. 15 symbols) and the four letters with what is derived from them:
    // SymbolChars, MoveChars and MoveLettersUpper.
    void SetSymbolsAndLetters(std::string_view blankAlphabet, std::string_view letters);

    void RaiseTableVersion() {
        if (TableVersion >= 0) ++TableVersion;
    }
    // True when the row has a comment or a non-empty cell in columns 1 .. n.
    bool RowIsUsed(int row) const;
    // Brings LastUsedRow up to date after a change of this row only, scanning the table only when the
    // last used row became empty.
    void UpdateLastUsedRow(int row);
    // The record for a change about to be made: a new slot for kNewRecord, the given slot 0 .. 10, or
    // nullptr for kNoRecord (nothing is recorded).
    ChangeRecord* RecordIn(int slot, ChangeKind kind);
    // The line of the machine file's symbol header.
    std::string SymbolHeaderLine() const;
    // Reads rows as 1988 row lines, the first of them already read.
    class LineReader;
    void ReadOldFormat(LineReader& lines, std::string_view firstRowLine, std::string_view description);

    // ---- private helpers of table editing, history and properties ----
    void ApplyRecord(int slot);
    // SetProperties after its checks and the trimming of the description; applying a record uses it to
    // put the saved values back exactly.
    void ChangeProperties(std::string_view blankAlphabet, std::string_view letters, int slot,
                          std::string_view description);
};

// The hidden export of the message table: when the description's first line holds "#Teated:" and a file
// name after it, asks "Kas soovite teadete massiivi faili" + CR + the name (confirmation icon, OK) and on
// OK writes the 67 entries one per line, placeholders filled with their longest forms and CRs as spaces.
// A file that cannot be written shows "Faili ei õnnestunud avada!".
void ExportMessageTable(std::string_view description);

}  // namespace lindar
