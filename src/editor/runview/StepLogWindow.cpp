// The step log window over a table model of step records.
#include "editor/runview/StepLogWindow.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>

#include "core/execution/Situatsioon.h"
#include "core/machine/Teated.h"
#include "core/platform/FileIO.h"
#include "core/platform/Platform.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/platform/QtText.h"
#include "editor/runview/RunViewSource.h"

namespace lindar {

// The rows of the log: time, state, symbol read, command, head place.
class TStepLogModel : public QAbstractTableModel {
public:
    // Keeps a reference to the window's vector, not a copy. Each time the window assigns new steps
    // it must call Reset, or the view would go on with the old row count.
    TStepLogModel(const std::vector<StepRecord>& steps, QObject* parent) : QAbstractTableModel(parent), FSteps(steps) {}

    void Reset(const TMasin* machine) {
        beginResetModel();
        FMachine = machine;
        endResetModel();
    }
    // A valid parent is a cell, and cells of a flat table have no children.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(FSteps.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(index.column() == 0 || index.column() == 4 ? Qt::AlignRight | Qt::AlignVCenter
                                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Until the first Reset there is no machine to turn a step into text, so cells are empty.
        if (role != Qt::DisplayRole || !FMachine) return {};
        // The row is not checked here; it relies on the view asking within rowCount.
        const StepRecord& step = FSteps[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
            case 0: return step.Time;
            case 1: return ToQ(StepStateText(*FMachine, step));
            case 2: return ToQ(StepSymbolText(*FMachine, step));
            case 3: return ToQ(StepCommandText(*FMachine, step));
            default: return step.Head;
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // The order must match the cases in data and the column widths set in the window's
        // constructor.
        static const char* const kCaptions[] = {"Aeg", "Seisund", "Sümbol", "Käsk", "Pea"};
        return QString::fromUtf8(kCaptions[section]);
    }

private:
    const std::vector<StepRecord>& FSteps;
    const TMasin* FMachine = nullptr;
};

TStepLogWindow::TStepLogWindow(TRunViewSource& source, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("StepLogWindow"));
    setWindowTitle(QStringLiteral("Sammude Logi"));
    resize(360, 480);
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Samme kõige rohkem:"), this));
    LimitBox = new QSpinBox(this);
    LimitBox->setObjectName(QStringLiteral("LimitBox"));
    LimitBox->setRange(1, 100000);
    LimitBox->setValue(1000);
    bar->addWidget(LimitBox);
    bar->addStretch(1);
    SaveButton = new QPushButton(QStringLiteral("Salvesta CSV..."), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    bar->addWidget(SaveButton);
    column->addLayout(bar);
    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("Table"));
    // The model is bound to FSteps while it is still empty; TakeSteps fills it later.
    FModel = new TStepLogModel(FSteps, this);
    Table->setModel(FModel);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 4);
    // Wide enough for the longest texts of each column, measured once rather than over every row.
    const char* const widest[] = {"999999", "Seisund", "Sümbol", "- q999 L", "-999999"};
    for (int c = 0; c < 5; ++c)
        Table->setColumnWidth(c, Table->fontMetrics().horizontalAdvance(QString::fromUtf8(widest[c])) + 16);
    column->addWidget(Table, 1);

    // Created last because Update uses the table and its model. Building it takes no steps yet;
    // that happens when the window is shown.
    FFollower = new TRunFollower(source, *this, [this](bool runChanged) { Update(runChanged); });
    // Forces the steps to be retaken with the new limit although the run is the same.
    connect(LimitBox, &QSpinBox::valueChanged, this, [this] { FFollower->Refresh(true); });
    connect(SaveButton, &QPushButton::clicked, this, &TStepLogWindow::SaveCsv);
    // The step's own time is sent, not the row number. The clicked moment is among the steps
    // shown, so the update that follows just moves the selection, unless the run had to be
    // reloaded.
    connect(Table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        FFollower->Source().GoToTimeMoment(FSteps[static_cast<std::size_t>(index.row())].Time);
    });
}

// Chooses a stretch of at most limit steps that ends at the current moment, or at the limit when
// the moment is earlier. With limit 10 and a run of 107 steps, moment 0 gives steps 1 to 10 and
// moment 50 gives 41 to 50. A run shorter than the limit is shown from its start.
void TStepLogWindow::TakeSteps(std::int32_t now) {
    TRunReplay& replay = FFollower->Replay();
    const std::int32_t limit = LimitBox->value();
    const std::int32_t last = std::min(std::max(now, limit), replay.EndMoment());
    // FFrom is the moment before the first step shown, so that step has time FFrom + 1. It does
    // not go below 0.
    FFrom = std::max(0, last - limit);
    FSteps = RecordSteps(replay.Situation(), FFrom, limit);
    // The model gets the machine of the same re-run that the steps were recorded from, so their
    // texts match.
    FModel->Reset(&replay.Situation().Machine());
}

void TStepLogWindow::Update(bool runChanged) {
    const std::int32_t now = FFollower->Source().Situation().TimeMoment();
    // The steps shown stay while the moment is among them, so that a click does not move the rows.
    const std::int32_t shownLast = FFrom + static_cast<std::int32_t>(FSteps.size());
    // Moment FFrom itself counts as inside, although no row stands for it. With steps 41 to 50
    // shown, moment 40 keeps them and 39 takes new ones.
    if (runChanged || now < FFrom || now > shownLast) TakeSteps(now);
    // With FFrom = 40, moment 50 is row 9. Moment 40 gives -1: the step that led to it is not
    // shown, so the selection is cleared.
    const int row = now - FFrom - 1;
    if (row >= 0 && row < static_cast<int>(FSteps.size())) {
        Table->selectRow(row);
        Table->scrollTo(FModel->index(row, 0));
    } else {
        Table->clearSelection();
    }
}

void TStepLogWindow::SaveCsv() {
    // The check comes first because the machine used for the texts below is taken from the re-run,
    // which is released on hiding.
    if (!isVisible()) return;  // only a shown log holds a run
    const TFileDialogSpec dialog{QStringLiteral("Sammude logi salvestamine"),
                                 QStringLiteral("CSV-failid (*.csv)|*.csv|Kõik failid (*.*)|*.*"),
                                 QStringLiteral("csv")};
    const auto path = AskSavePath(this, dialog, Message(kMsgOverwriteFile));
    if (!path) return;
    // Written from the steps in the table, so the file holds the same stretch and obeys the same
    // limit.
    const std::string csv = StepLogCsv(FFollower->Replay().Situation().Machine(), FSteps);
    // Cleared so that the message cannot show an error left by an earlier call.
    errno = 0;
    if (!WriteFileAtomically(*path, csv))
        ShowMessage(MessageKind::Error, MessageWithFileError(kMsgFileSaveFailed, errno));
}

}  // namespace lindar
