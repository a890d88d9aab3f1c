// The numeric test entry dialog: number boxes, time limit, the two configurations and the error memo.
#include "editor/testset/Test1.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <algorithm>

#include "core/execution/Tekstid.h"
#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/platform/Platform.h"
#include "core/settings/Seaded.h"
#include "editor/platform/BgrColour.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"

namespace lindar {
namespace {

// Edits one test in three linked forms: number boxes, the tape with the answer and the initial
// tape. FAnswer holds the arguments followed by the function value, FArguments the arguments
// alone, and FTest the tapes, head positions and time limit made from them. A change in one form
// enters through its handler, which decodes or collects the numbers, re-encodes the tapes where
// the numbers allow it and updates the other forms. The handlers for numbers and tapes all finish
// with ShowNumbers or the tapes redrawn, then CheckAndShow, which decides whether BitBtn1 is
// enabled.
constexpr int kHeight = 399;
constexpr int kMargin = 8;
constexpr int kNumberBoxes = 5;  // x1..x4 and f
constexpr int kTimeLimit = 5;    // index of Edit6
constexpr int kColumnWidth = 84;
// 399 - 8 - 30 = 361; the error box ends 6 pixels above this.
constexpr int kButtonRowTop = kHeight - kMargin - 30;

// Writes the tuple onto the tape and keeps its place (the standard head position) in the tuple, where the
// check of the test looks for it.
std::int32_t Encode(int taskType, NumberTuple& tuple, TestTape& tape) {
    const std::int32_t place = EncodeTuple(taskType, tuple, tape);
    tuple.Place = static_cast<std::int16_t>(place);
    // Each caller stores this in the head field belonging to the same tape, so the tuple's Place
    // and the head in FTest agree.
    return place;
}

}  // namespace

TTestDialoog1::TTestDialoog1(MachineSource machine, QWidget* parent)
    : TTestEntryDialog(std::move(machine), "TestiSisestamine1", kHeight, parent) {
    setObjectName(QStringLiteral("TestDialoog1"));
    CreateNumberBoxes();
    GroupBox3 = ConfigurationBox;
    GroupBox3->setGeometry(kMargin, 80, kTestEntryClientWidth - 2 * kMargin, ScrollBox1->height() + 28);
    // Needs the final geometry of GroupBox3, because the error box takes the space between it and
    // the button row.
    CreateErrorBox(GroupBox3->y() + GroupBox3->height() + 4);
    Konfiguratsioon1->OnChange = [this](TKonfiguratsioon&) { Konfiguratsioon1OnChange(); };
    Konfiguratsioon2->OnChange = [this](TKonfiguratsioon&) { Konfiguratsioon2OnChange(); };
    setMinimumWidth(kTestEntryClientWidth);
    WatchKeys();
}

// Defined where IntEdit.h makes TIntEdit a complete type, which destroying the owned objects in
// FIntEdit requires.
TTestDialoog1::~TTestDialoog1() = default;

void TTestDialoog1::CreateNumberBoxes() {
    GroupBox1 = new QGroupBox(QStringLiteral(" Testi arvulisel kujul sisestamine "), this);
    GroupBox1->setGeometry(kMargin, 4, kNumberBoxes * kColumnWidth + 12, 72);
    const QString labels[] = {QStringLiteral("x1="), QStringLiteral("x2="), QStringLiteral("x3="),
                              QStringLiteral("x4="), QStringLiteral("f(x1,...)=")};
    for (int i = 0; i < kNumberBoxes; ++i) {
        Label[i] = new QLabel(labels[i], GroupBox1);
        Label[i]->setFont(TestEntryBoxFont());
        // The f column starts at 8 + 4 * 84 = 344 and is 80 wide, so it ends at 424, inside the
        // 432 of the group box.
        Label[i]->setGeometry(8 + i * kColumnWidth, 20, kColumnWidth - 4, 18);
        Edit[i] = new QLineEdit(GroupBox1);
        Edit[i]->setGeometry(8 + i * kColumnWidth, 40, kColumnWidth - 4, 24);
    }

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    const int panelLeft = GroupBox1->x() + GroupBox1->width() + 4;
    Panel1->setGeometry(panelLeft, 4, kTestEntryClientWidth - kMargin - panelLeft, 72);
    GroupBox2 = new QGroupBox(QStringLiteral(" Ajapiir "), Panel1);
    GroupBox2->setGeometry(4, 2, Panel1->width() - 8, Panel1->height() - 6);
    Edit[kTimeLimit] = new QLineEdit(GroupBox2);
    Edit[kTimeLimit]->setGeometry(6, 34, GroupBox2->width() - 12, 24);

    for (std::size_t i = 0; i < Edit.size(); ++i) {
        Edit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        Edit[i]->setFont(TestEntryBoxFont());
        FIntEdit[i] = std::make_unique<TIntEdit>(Edit[i]);
    }
    for (int i = 0; i < kNumberBoxes; ++i) {
        // Nine digits match the 999999999 below, which fits the int32 that IntEditOnValueChange
        // narrows to.
        Edit[i]->setMaxLength(9);
        TIntEdit& box = *FIntEdit[i];
        box.SetRange(999999999, 0, 0);
        // An empty box stands for a missing number, which is different from 0.
        box.SetAllowEmpty(true);
        box.SetEnterAlwaysFires(true);
        box.OnValueChange = [this](TIntEdit&) { IntEditOnValueChange(); };
    }
    Edit[kTimeLimit]->setMaxLength(6);
    FIntEdit[kTimeLimit]->SetRange(999999, 1, DefaultTimeLimit());
    FIntEdit[kTimeLimit]->OnValueChange = [this](TIntEdit&) { IntEdit6OnValueChange(); };
}

void TTestDialoog1::CreateErrorBox(int top) {
    GroupBox4 = new QGroupBox(QStringLiteral(" Testis sisalduvad vead "), this);
    GroupBox4->setGeometry(kMargin, top, kTestEntryClientWidth - 2 * kMargin, kButtonRowTop - 6 - top);
    Memo1 = new QTextEdit(GroupBox4);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setAcceptRichText(false);
    Memo1->setFont(TestEntryBoxFont());
    QPalette red = Memo1->palette();
    red.setColor(QPalette::Text, Qt::red);
    Memo1->setPalette(red);
    Memo1->setGeometry(8, 20, GroupBox4->width() - 16, GroupBox4->height() - 28);
    // Stays hidden until CheckAndShow has a message for it.
    Memo1->hide();
}

void TTestDialoog1::FormActivate() {
    PrepareFrames();
    Konfiguratsioon1->SetEditColour(FromBgr(ColourTable()[3]));
    // Both as given: the initial configuration stays so for an answer that does not decide it (fewer
    // than two numbers).
    ShowBothTapes();
    // Must precede the handler call below: when the answer tape holds fewer than two numbers, the
    // handler leaves FArguments alone but still shows and checks it.
    FArguments = DecodeTuple(Machine().TaskType, FTest.InitialTape);
    FIntEdit[kTimeLimit]->SetValue(FTest.TimeLimit);
    // Called directly to derive FAnswer, the boxes and the messages. It reads the answer tape back
    // from Konfiguratsioon1, so the tapes have to be shown first.
    Konfiguratsioon1OnChange();
    Edit[4]->setFocus();
    ScrollToLeftEnd();
}

void TTestDialoog1::CommitEdits() {
    Konfiguratsioon1->Commit();
    Konfiguratsioon2->Commit();
    FIntEdit[kTimeLimit]->Accept();
    for (int i = 0; i < kNumberBoxes; ++i) FIntEdit[i]->Accept();
}

void TTestDialoog1::IntEditOnValueChange() {
    NumberTuple numbers;
    for (int i = 0; i < kNumberBoxes; ++i) {
        // Empty boxes are skipped and the rest close up: x1=3, x3=5, f=8 become 3, 5, 8, and
        // ShowNumbers then moves the 5 into x2.
        if (!FIntEdit[i]->IsEmpty()) numbers.Numbers[numbers.Count++] = static_cast<std::int32_t>(FIntEdit[i]->Value());
    }
    // Only task type 0 is measured here, by the cells its unary form takes. On refusal both tuples
    // keep their earlier values, and the steps below show and encode those again.
    if (Machine().TaskType == 0 && UnaryTupleCells(numbers) > kTestTapeCells) {
        ShowMessage(MessageKind::Error, Message(kMsgTupleTooLong));
    } else {
        FAnswer = numbers;
        FArguments = numbers;
        // The last number is the function value only if the f box was filled; otherwise both
        // tuples hold the same arguments.
        if (!FIntEdit[4]->IsEmpty()) --FArguments.Count;
    }
    ShowNumbers();
    const int type = Machine().TaskType;
    FTest.AnswerHead = Encode(type, FAnswer, FTest.AnswerTape);
    FTest.InitialHead = Encode(type, FArguments, FTest.InitialTape);
    ShowBothTapes();
    CheckAndShow();
}

void TTestDialoog1::IntEdit6OnValueChange() {
    // The time limit touches neither tape, so nothing is encoded or checked again.
    FTest.TimeLimit = static_cast<std::int32_t>(FIntEdit[kTimeLimit]->Value());
}

void TTestDialoog1::Konfiguratsioon1OnChange() {
    const int type = Machine().TaskType;
    ReadTape(*Konfiguratsioon1, FTest.AnswerTape);
    FAnswer = DecodeTuple(type, FTest.AnswerTape);
    // At least one argument and the value are needed to derive an initial tape. Outside that range
    // the head stays where the user put it, and FArguments and the initial tape are not touched.
    if (FAnswer.Count < 2 || FAnswer.Count > kMaxTupleNumbers) {
        FTest.AnswerHead = Konfiguratsioon1->HeadCell();
    } else {
        // The typed text stays as it is; only the head goes to its standard place.
        FTest.AnswerHead = Encode(type, FAnswer, FTest.AnswerTape);
        Konfiguratsioon1->SetHeadCell(FTest.AnswerHead);
        FArguments = FAnswer;
        // Dropping the last number leaves the arguments: 2, 3, 5 on the answer tape gives 2, 3 on
        // the initial one.
        --FArguments.Count;
        FTest.InitialHead = Encode(type, FArguments, FTest.InitialTape);
        ShowTape(*Konfiguratsioon2, FTest.InitialTape, FTest.InitialHead);
    }
    ShowNumbers();
    CheckAndShow();
}

void TTestDialoog1::Konfiguratsioon2OnChange() {
    const int type = Machine().TaskType;
    ReadTape(*Konfiguratsioon2, FTest.InitialTape);
    FArguments = DecodeTuple(type, FTest.InitialTape);
    NumberTuple answer = FArguments;
    if (FAnswer.Count >= 1 && FAnswer.Count <= kMaxTupleNumbers && answer.Count >= 1 && answer.Count <= 4) {
        // Carries the function value over from the old answer: with FAnswer 2, 3, 5 and the
        // initial tape edited to 4, 1, 1 the new answer is 4, 1, 1, 5. The limit of 4 arguments
        // leaves room for it.
        answer.Numbers[answer.Count++] = FAnswer.Numbers[FAnswer.Count - 1];
    }
    // Tests FArguments.Count, not answer.Count, which has already grown by one if the value was
    // added.
    if (FArguments.Count < 1 || FArguments.Count > 4 || FAnswer.Count < 1 || FAnswer.Count > kMaxTupleNumbers) {
        FTest.InitialHead = Konfiguratsioon2->HeadCell();
    } else if (type == 0 && UnaryTupleCells(answer) > kTestTapeCells) {
        // The arguments fit, but not with the value after them: the answer stays as it was.
        FTest.InitialHead = Konfiguratsioon2->HeadCell();
        ShowMessage(MessageKind::Error, Message(kMsgTupleTooLong));
    } else {
        FTest.InitialHead = Encode(type, FArguments, FTest.InitialTape);
        Konfiguratsioon2->SetHeadCell(FTest.InitialHead);
        // Replaced only now, after the length check, so a refused edit keeps the old function
        // value for the next attempt.
        FAnswer = answer;
        FTest.AnswerHead = Encode(type, FAnswer, FTest.AnswerTape);
        ShowTape(*Konfiguratsioon1, FTest.AnswerTape, FTest.AnswerHead);
    }
    ShowNumbers();
    CheckAndShow();
}

void TTestDialoog1::ShowNumbers() {
    const int a = FAnswer.Count, b = FArguments.Count;
    // A malformed initial tape has no numbers to show (its count is a marker, not a length).
    bool agree = b <= kMaxTupleNumbers && !(a != b + 1 && a != b && a > kMaxTupleNumbers && b > kMaxTupleNumbers);
    // The && skips this comparison when the count is a marker, which would run past the array;
    // std::max turns a negative count into an empty range. Arguments 2, 3 against an answer 2, 4,
    // 5 disagree, and then all five boxes are cleared.
    agree = agree && std::equal(FArguments.Numbers.begin(), FArguments.Numbers.begin() + std::max(b, 0),
                                FAnswer.Numbers.begin());
    for (int j = 0; j < 4; ++j) SetBox(j, agree && j < b ? FArguments.Numbers[j] : -1);
    // The f box is filled only when the answer has exactly one number more than the arguments.
    SetBox(4, agree && a == b + 1 ? FAnswer.Numbers[a - 1] : -1);
}

void TTestDialoog1::SetBox(int index, std::int32_t value) {
    // A negative value is the sign for an empty box; 0 is a real number and is shown.
    if (value < 0) {
        FIntEdit[index]->SetEmpty(true);
    } else {
        FIntEdit[index]->SetValue(value);
    }
}

void TTestDialoog1::CheckAndShow() {
    const std::string message = ValidateNumberTest(FAnswer, FArguments, FTest.AnswerHead, FTest.InitialHead);
    // The message separates its lines with carriage returns, which are turned into line feeds for
    // the memo.
    Memo1->setPlainText(ToQ(message).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    Memo1->setVisible(!message.empty());
    // An empty message means that the test passed the check, and only then is BitBtn1 enabled
    // here.
    BitBtn1->setEnabled(message.empty());
}

void TTestDialoog1::resizeEvent(QResizeEvent* event) {
    TTestEntryDialog::resizeEvent(event);
    // Passes on the box and memo that CreateErrorBox made, once the base class has handled the
    // event.
    FormResize(GroupBox4, Memo1);
}

}  // namespace lindar
