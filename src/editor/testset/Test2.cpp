// The tape test entry dialog: time limit, message line and the two configurations.
#include "editor/testset/Test2.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "core/execution/Arvud.h"
#include "core/machine/Masin.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"

namespace lindar {
namespace {

constexpr int kHeight = 307;
constexpr int kMargin = 8;

}  // namespace

// Builds what the base leaves to this dialog: the time limit box, the message label and the
// placing of the ready-made configuration box. WatchKeys comes last because it reaches only the
// children that exist when it is called.
TTestDialoog2::TTestDialoog2(MachineSource machine, QWidget* parent)
    : TTestEntryDialog(std::move(machine), "TestiSisestamine2", kHeight, parent) {
    setObjectName(QStringLiteral("TestDialoog2"));
    GroupBox1 = new QGroupBox(QStringLiteral(" Ajapiir "), this);
    GroupBox1->setGeometry(kMargin, 4, 90, 56);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(TestEntryBoxFont());
    Edit1->setMaxLength(6);
    Edit1->setGeometry(8, 22, GroupBox1->width() - 16, 24);
    FIntEdit1 = std::make_unique<TIntEdit>(Edit1);
    // Six characters, as set above, hold at most 999999, so the length limit and the range agree.
    FIntEdit1->SetRange(999999, 1, DefaultTimeLimit());
    FIntEdit1->OnValueChange = [this](TIntEdit&) { Edit1Change(); };

    const int errorLeft = GroupBox1->x() + GroupBox1->width() + 6;
    GroupBox3 = new QGroupBox(QStringLiteral(" Testis sisalduvad vead "), this);
    // The box starts at 8 + 90 + 6 = 104 and is 537 - 8 - 104 = 425 wide, so its right edge, 529,
    // meets that of the configuration box below. FormResize keeps the two edges together later.
    GroupBox3->setGeometry(errorLeft, 4, kTestEntryClientWidth - kMargin - errorLeft, 56);
    // A label, not an edit: a one-line edit scrolls a long message to its end and cuts its start.
    Edit2 = new QLabel(GroupBox3);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setWordWrap(true);
    Edit2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Edit2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Edit2->setFont(TestEntryBoxFont());
    QPalette red = Edit2->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Edit2->setPalette(red);
    Edit2->setGeometry(8, 16, GroupBox3->width() - 16, 38);
    Edit2->setText(QStringLiteral("Test ei tohi olla tühi!"));
    Edit2->setToolTip(Edit2->text());

    GroupBox2 = ConfigurationBox;
    // The scroll box begins 20 pixels down inside the group box, so the extra 28 leave 8 pixels
    // free below it.
    GroupBox2->setGeometry(kMargin, 66, kTestEntryClientWidth - 2 * kMargin, ScrollBox1->height() + 28);
    // The right answer's tape row stands out in a fixed grey.
    Konfiguratsioon1->SetEditColour(QColor(160, 160, 160));
    Konfiguratsioon1->OnChange = [this](TKonfiguratsioon&) { KonfiguratsioonOnChange(); };
    Konfiguratsioon2->OnChange = [this](TKonfiguratsioon&) { KonfiguratsioonOnChange(); };
    setMinimumWidth(kTestEntryClientWidth);
    WatchKeys();
}

TTestDialoog2::~TTestDialoog2() = default;

// The frames let only the machine's characters through, so these are set before the tapes are put
// in. The check goes through KonfiguratsioonOnChange, which reads the frames back into FTest, so a
// faulty test shows its fault as soon as it is opened.
void TTestDialoog2::FormActivate() {
    PrepareFrames();
    ShowBothTapes();
    FIntEdit1->SetValue(FTest.TimeLimit);
    Edit2->hide();
    KonfiguratsioonOnChange();
    Edit1->setFocus();
    ScrollToLeftEnd();
}

void TTestDialoog2::CommitEdits() {
    Konfiguratsioon1->Commit();
    Konfiguratsioon2->Commit();
    FIntEdit1->Accept();
}

void TTestDialoog2::Edit1Change() { FTest.TimeLimit = static_cast<std::int32_t>(FIntEdit1->Value()); }

// Serves both frames: whichever one changed, both tapes and heads are read again, so
// ValidateTapeTest judges the test as it now stands on screen. An empty message means no fault and
// hides the label.
void TTestDialoog2::KonfiguratsioonOnChange() {
    FTest.AnswerHead = Konfiguratsioon1->HeadCell();
    FTest.InitialHead = Konfiguratsioon2->HeadCell();
    ReadTape(*Konfiguratsioon1, FTest.AnswerTape);
    ReadTape(*Konfiguratsioon2, FTest.InitialTape);
    const QString message = ToQ(ValidateTapeTest(Machine().TaskType, FTest));
    Edit2->setText(message);
    Edit2->setToolTip(message);
    Edit2->setVisible(!message.isEmpty());
}

void TTestDialoog2::resizeEvent(QResizeEvent* event) {
    TTestEntryDialog::resizeEvent(event);
    FormResize(GroupBox3, Edit2);
}

}  // namespace lindar
