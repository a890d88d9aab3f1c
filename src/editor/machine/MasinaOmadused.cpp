// The machine properties dialog: task type, blank+alphabet, letters and description, for a new machine or the
// current one.
#include "editor/machine/MasinaOmadused.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"
#include "editor/platform/QtText.h"

namespace lindar {
namespace {

// Counted in the characters of the whole memo, line breaks included, although MemoFirstLine later
// takes the first line alone.
constexpr int kMemoCapacity = 255;

struct DialogTexts {
    std::string exactLength = Cp("[Tühik+Tahestik] peab sisaldama täpselt ");
    std::string characters = Cp(" märki!");
    std::string atLeastTwo = Cp("[Tühik+Tahestik] peab sisaldama vähemalt 2 märki!");
};
const DialogTexts& Texts() {
    // Built at the first call and then kept, so the texts do not depend on the order in which the
    // program's static objects are initialised.
    static const DialogTexts texts;
    return texts;
}

// "[Tühik+Tahestik] peab sisaldama täpselt <count> märki!"
std::string ExactLengthFault(int count) { return Texts().exactLength + std::to_string(count) + Texts().characters; }

QFont BoxFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// The character a key types, in code page 1257; 0 when it types none (Backspace, arrows, shortcuts).
char TypedCharacter(const QKeyEvent& e) {
    // Shortcuts such as Ctrl+V type no character and must pass the filter untouched.
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    const QString text = e.text();
    // Backspace and similar keys can carry a control character as their text, so being one
    // character long is not enough; it must be printable too.
    if (text.size() != 1 || !text[0].isPrint()) return 0;
    const std::string cp = FromQ(text);
    // A character that does not convert to exactly one byte is judged as '?', not as 0, because 0
    // would let it through the filter unchecked.
    return cp.size() == 1 ? cp[0] : '?';
}

}  // namespace

// The order matters: FormCreate fills the combo box that CreateControls makes, and the size is
// fixed last, once the layout knows all its contents.
TMODialog::TMODialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MODialog"));
    setWindowTitle(QStringLiteral("Vivuriz oradoa omadused"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CreateControls();
    FormCreate();
    setFixedSize(sizeHint());
}

void TMODialog::CreateControls() {
    Label1 = new QLabel(
        QStringLiteral("Ülesande tüüp, mida Vivuriz orado lahendab, ehk mis sorti funktsioone Vivuriz orado arvutab:"),
        this);
    Label1->setWordWrap(true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFont(BoxFont());
    ComboBox1->setToolTip(QStringLiteral("Masina tüübi tähendus on lahti seletatud Help-is"));
    // The activated signal comes when the user picks an item, not from setCurrentIndex. ShowNew
    // therefore calls ComboBox1Change itself, and ShowEdit can set the type without losing the
    // machine's own alphabet.
    connect(ComboBox1, &QComboBox::activated, this, &TMODialog::ComboBox1Change);

    GroupBox1 =
        new QGroupBox(QStringLiteral(" Vivuriz oradoa tühikut tähistava sümboli ja tähestiku sisestamine "), this);
    Label4 = new QLabel(QStringLiteral("Esimesel kohal TÜHIKUT tähistav sümbol ja seejärel TÄHESTIK : "), GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Limits typing and pasting alike, and also cuts a longer text set by the program.
    Edit1->setMaxLength(15);
    Edit1->setFont(BoxFont());
    Edit1->setToolTip(QStringLiteral("Siin asuvad sümbolid, mida võib näha lindil"));
    Edit1->installEventFilter(this);
    auto* box1 = new QHBoxLayout(GroupBox1);
    box1->addWidget(Label4);
    box1->addWidget(Edit1, 1);

    GroupBox2 = new QGroupBox(QStringLiteral(" Sisunditähise täheosa ja liikumistähiste sisestamine (Tähised ei oma "
                                             "mingit sisulist tähtsust) "),
                              this);
    Label5 = new QLabel(QStringLiteral("SEISUNDITÄHIS , VASAKULE LIIKUMINE , PAIGALE JÄÄMINE , PAREMALE LIIKUMINE :"),
                        GroupBox2);
    Edit2 = new QLineEdit(GroupBox2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(4);
    Edit2->setFont(BoxFont());
    Edit2->setToolTip(QStringLiteral("Peale [Tühik+Tähestik] sümbolite esinevad käskudes veel:"));
    Edit2->installEventFilter(this);
    auto* box2 = new QHBoxLayout(GroupBox2);
    box2->addWidget(Label5);
    box2->addWidget(Edit2, 1);

    GroupBox3 = new QGroupBox(QStringLiteral(" Vastava ülesandetüübi masinale kehtib järgmine piirang "), this);
    Label3 = new QLabel(
        QStringLiteral(
            "Lint on ainult paremale suunas lõpmatu. Lindi pea ei tohi pesast indeksiga 0 vasakule liikuda."),
        GroupBox3);
    CheckBox1 = new QCheckBox(GroupBox3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Displays a property of the task type and is not an input; ShowTypeLimit sets it.
    CheckBox1->setEnabled(false);
    auto* box3 = new QHBoxLayout(GroupBox3);
    box3->addWidget(CheckBox1);
    box3->addWidget(Label3, 1);

    Label2 = new QLabel(
        QStringLiteral("Vivuriz oradoa kirjeldus (näiteks masina autori nimi ja arvutatav funktsioon) :"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(BoxFont());
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setToolTip(QStringLiteral("Kirjuta siia informatsioon tehtava masina kohta."));
    // Tab goes on to the next control and cannot get into the description as a character.
    Memo1->setTabChangesFocus(true);
    Memo1->setFixedHeight(QFontMetrics(BoxFont()).lineSpacing() * 2 + 28);
    Memo1->installEventFilter(this);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TMODialog::LimitMemo);

    BitBtn1 = new QPushButton(QStringLiteral("Kinnita"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Tühista"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("Abi"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    connect(BitBtn1, &QPushButton::clicked, this, &TMODialog::BitBtn1Click);
    // Cancelling needs no undoing, since the entered values stay in the controls until
    // BitBtn1Click passes them on.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TMODialog::BitBtn3Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ComboBox1);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3);
    layout->addWidget(Label2);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
}

// An item's position in the list is the task type itself, used later as an index into the tables
// by type, so the names must be added in their given order without sorting.
void TMODialog::FormCreate() {
    ComboBox1->clear();
    for (const std::string& name : TaskTypeNames()) ComboBox1->addItem(ToQ(name));  // ORDER TASKTYPE
}

void TMODialog::ComboBox1Change() {
    const int type = ComboBox1->currentIndex();
    // The index is -1 when nothing is selected, which must not reach the arrays below.
    if (type < 0 || type >= kTaskTypeCount) return;
    // Replaces whatever was typed: the alphabet starts afresh from the default of the newly chosen
    // type.
    Edit1->setText(ToQ(DefaultBlankAlphabets[type]));
    ShowTypeLimit(type);
}

void TMODialog::ShowTypeLimit(int taskType) { CheckBox1->setChecked(OneWayTape[taskType] == 1); }

// Lines below the first, which a paste can bring in, are not part of the description.
QString TMODialog::MemoFirstLine() const { return Memo1->document()->firstBlock().text(); }

// Replaces the first block through a cursor and leaves any blocks after it as they are.
void TMODialog::SetMemoFirstLine(const QString& line) {
    QTextCursor cursor(Memo1->document()->firstBlock());
    cursor.select(QTextCursor::LineUnderCursor);
    // Drops the selection made above and starts a new one that reaches to the end of the block, so
    // insertText replaces the whole line and an empty text clears it.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
    // Long lines are not wrapped, so after the insertion the view could stand at the end of the
    // text; this brings back its beginning.
    Memo1->moveCursor(QTextCursor::Start);
}

// Called after every change of the memo. With 260 characters the last 5 are dropped, even when the
// new text was put in at the front.
void TMODialog::LimitMemo() {
    const QString text = Memo1->toPlainText();
    if (text.size() <= kMemoCapacity) return;
    // Setting the text would send textChanged and enter this method again; the blocker holds the
    // signal back until the method returns.
    const QSignalBlocker block(Memo1);
    Memo1->setPlainText(text.left(kMemoCapacity));
    Memo1->moveCursor(QTextCursor::End);
}

// Prepares the dialog for a new machine and returns the result of exec. The enabled combo box is
// what tells CheckAlphabetText and BitBtn1Click that this is the mode for a new machine. The
// caller's pointer is filled on a successful confirmation and left alone on cancel.
int TMODialog::ShowNew(TSituatsioon& situation, std::unique_ptr<TMasin>& made) {
    FSituation = &situation;
    FMade = &made;
    FMachine = nullptr;
    ComboBox1->setCurrentIndex(AppValues().DefaultTaskType);
    ComboBox1->setEnabled(true);
    // Fills in the default alphabet and the tape limit for the type just set, which
    // setCurrentIndex does not do.
    ComboBox1Change();
    Edit2->setText(ToQ(AppValues().DefaultLetters));
    SetMemoFirstLine(QString());
    ComboBox1->setFocus();
    const int result = exec();
    // These point to the caller's objects, which may be gone by the next use, so they are kept
    // just while the dialog runs.
    FSituation = nullptr;
    FMade = nullptr;
    return result;
}

// Prepares the dialog for an existing machine, which is changed in place on confirmation. The
// disabled combo box both keeps the task type fixed and marks this mode for the other methods.
int TMODialog::ShowEdit(TMasin& machine) {
    FMachine = &machine;
    FSituation = nullptr;
    FMade = nullptr;
    ComboBox1->setCurrentIndex(machine.TaskType);
    ComboBox1->setEnabled(false);
    ShowTypeLimit(machine.TaskType);
    Edit1->setText(ToQ(machine.BlankAlphabet));
    Edit2->setText(ToQ(machine.Letters));
    SetMemoFirstLine(ToQ(machine.Description));
    Edit1->setFocus();
    const int result = exec();
    FMachine = nullptr;
    return result;
}

// Returns the first fault found, or what CheckBlankAlphabet says when the length is right; the
// caller takes an empty text as no fault. A new machine follows the rule of its task type, while
// an existing one must keep its number of symbols.
std::string TMODialog::CheckAlphabetText() const {
    const std::string alphabet = FromQ(Edit1->text());
    // Counted after the conversion, since the machine is given the converted text.
    const int length = static_cast<int>(alphabet.size());
    if (ComboBox1->isEnabled()) {
        const int required = RequiredAlphabetLength[std::clamp(ComboBox1->currentIndex(), 0, kTaskTypeCount - 1)];
        // A required length of 0 means that the type sets none, and then just the minimum of 2
        // applies: the blank and one symbol. Being checked first, a required length also gives the
        // more exact message for an entry that is too short.
        if (required != 0 && length != required) return ExactLengthFault(required);
        if (length < 2) return Texts().atLeastTwo;
    } else if (FMachine && length != FMachine->SymbolCount()) {
        return ExactLengthFault(FMachine->SymbolCount());
    }
    return CheckBlankAlphabet(alphabet);
}

// Checks both fields before anything is changed, so a faulty entry leaves the machine as it was
// and the dialog open for correction.
void TMODialog::BitBtn1Click() {
    const std::string a = CheckAlphabetText();
    const std::string b = CheckLetters(FromQ(Edit2->text()));
    // With two faults both are shown at once, joined by a CR, so the user can mend them in one go;
    // a single fault is shown as an error.
    if (!a.empty() && !b.empty()) {
        ShowMessage(MessageKind::Confirmation, a + "\r" + b);
        return;
    }
    if (!a.empty() || !b.empty()) {
        ShowMessage(MessageKind::Error, a.empty() ? b : a);
        return;
    }
    const std::string alphabet = FromQ(Edit1->text());
    const std::string letters = FromQ(Edit2->text());
    const std::string description = FromQ(MemoFirstLine());
    // The same flag as in CheckAlphabetText, so the entry is applied in the mode in which it was
    // checked.
    if (ComboBox1->isEnabled()) {
        if (!FSituation || !FMade) return;
        auto machine = TMasin::CreateNew(ComboBox1->currentIndex(), alphabet, letters, description);
        // Has to come before the move in the next statement, after which the local pointer is
        // empty. The machine object itself stays at the same address when its ownership passes to
        // the caller.
        FSituation->Init(*machine);
        *FMade = std::move(machine);
    } else {
        if (!FMachine) return;
        FMachine->SetProperties(alphabet, letters, kNewRecord, description);
    }
    ExportMessageTable(description);
    // Reached in both modes, and just after the values have been taken over; the earlier returns
    // leave the dialog open.
    accept();
}

void TMODialog::BitBtn3Click() {
    const int type = std::clamp(ComboBox1->currentIndex(), 0, kTaskTypeCount - 1);
    // Help topics count from 1 and task types from 0, so type 0 opens "Tyyp1"; the clamp gives the
    // same topic when nothing is selected.
    Platform().Help->ShowTopic("Tyyp" + std::to_string(type + 1));
}

// Filters keys before the fields see them. Text that arrives without a key press of its own, such
// as a paste from the menu, does not pass here and is checked when the entry is confirmed.
bool TMODialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Memo1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // The memo holds one line: Enter works as the default button.
            BitBtn1->click();
            // Swallows Enter so that the memo does not also start a second line.
            return true;
        }
        const char c = TypedCharacter(*key);
        // Swallowing the key makes a character that is not allowed simply not appear. A result of
        // 0 is let through, so editing keys and shortcuts still work.
        if (c != 0 && watched == Edit1 && !IsSymbolCharacter(c)) return true;
        if (c != 0 && watched == Edit2 && !IsLetter(c)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lindar
