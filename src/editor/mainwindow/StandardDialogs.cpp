// The platform's standard dialogs (open and save file, colour, font) behind a seam that tests replace.
#include "editor/mainwindow/StandardDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <algorithm>

#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"
#include "editor/platform/QtText.h"

namespace lindar {
namespace {

// Shows the file, colour and font dialogs through one replaceable object, and builds the save
// questions on top of it. Callers reach the dialogs through StandardDialogs, which reads the
// pointer kept in Current; ScopedStandardDialogs swaps that pointer, so AskSavePath also uses
// whatever is installed. The Qt implementation runs modal dialogs, while the scripted one records
// requests and takes answers from queues. Throughout, an empty optional means cancelled. These two
// limits serve the size list, the size field and the final clamp of the chosen font.
constexpr int kSmallestFontSize = 6, kLargestFontSize = 28;

// A size field's validator that refuses a number above the largest size as it is typed (QIntValidator
// lets "72" stand as intermediate, and the dialog would then take it).
class TFontSizeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Typing "2" is intermediate because it can still become "24", while "72" is invalid and the
    // keystroke is refused. The first-digit test turns away "+8", which toInt would read as 8.
    State validate(QString& input, int&) const override {
        if (input.isEmpty()) return Intermediate;
        bool number = false;
        const int size = input.toInt(&number);
        if (!number || size > kLargestFontSize || !input.front().isDigit()) return Invalid;
        return size >= kSmallestFontSize ? Acceptable : Intermediate;
    }
};

// Keeps the font dialog's sizes to 6 .. 28 points: the size list hides the others each time the dialog
// refills it (on every change of family or style), and the size field accepts only those.
void LimitFontSizes(QFontDialog& dialog) {
    for (QListView* list : dialog.findChildren<QListView*>()) {
        QAbstractItemModel* model = list->model();
        // The size list is recognised by its contents: it has rows and all of them parse as
        // integers. toInt writes its success into the flag, so the loop stops at the first row
        // that is not a number, as in the family and style lists.
        bool sizes = model && model->rowCount() > 0;
        for (int row = 0; sizes && row < model->rowCount(); ++row) {
            model->index(row, 0).data().toString().toInt(&sizes);
        }
        if (!sizes) continue;
        const auto hideOthers = [list, model] {
            for (int row = 0; row < model->rowCount(); ++row) {
                const int size = model->index(row, 0).data().toString().toInt();
                // Each row is set to hidden or shown explicitly, since after a refill the same row
                // may hold another size.
                list->setRowHidden(row, size < kSmallestFontSize || size > kLargestFontSize);
            }
        };
        hideOthers();
        // The list is the connection's context object, so the lambda is dropped with the list and
        // never uses a dangling pointer.
        QObject::connect(model, &QAbstractItemModel::modelReset, list, hideOthers);
    }
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        // A field is taken for the size field by its integer validator. setValidator does not take
        // ownership, so the edit is made the parent and frees the new one.
        if (qobject_cast<const QIntValidator*>(edit->validator())) edit->setValidator(new TFontSizeValidator(edit));
    }
}

template <typename T>
std::optional<T> Next(std::deque<std::optional<T>>& answers) {
    // A used-up queue and a scripted empty answer look the same to the caller: cancelled.
    if (answers.empty()) return std::nullopt;
    std::optional<T> answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> RunFileDialog(QWidget* parent, const TFileDialogSpec& dialogSpec, bool save) {
    QFileDialog dialog(parent, dialogSpec.title);
    dialog.setNameFilter(ToQtFilter(dialogSpec.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's own overwrite question is off because AskSavePath asks it in the program's words;
    // otherwise the user would be asked twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QString suffix = dialogSpec.defaultExt;
    // Qt wants the bare extension, so "*.lnd" and ".lnd" both become "lnd".
    suffix.remove(QStringLiteral("*.")).remove(QLatin1Char('.'));
    if (save && !suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return PathFromQ(dialog.selectedFiles().front());
}

class TQtDialogs : public IStandardDialogs {
public:
    std::optional<std::string> OpenFileName(QWidget* parent, const TFileDialogSpec& dialogSpec) override {
        return RunFileDialog(parent, dialogSpec, false);
    }
    std::optional<std::string> SaveFileName(QWidget* parent, const TFileDialogSpec& dialogSpec) override {
        return RunFileDialog(parent, dialogSpec, true);
    }
    std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override {
        QColorDialog dialog(initial, parent);
        dialog.setOption(QColorDialog::DontUseNativeDialog, true);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.selectedColor();
    }
    std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override {
        QFontDialog dialog(parent);
        // The dialog builds its family list when the current font is set, so the filter goes first. A name that
        // fontconfig substitutes is shown as the family really used, so that the dialog opens at the grid font.
        dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
        QFont shown = initial;
        shown.setFamily(QFontInfo(initial).family());
        dialog.setCurrentFont(shown);
        // This must follow setCurrentFont: the size list is recognised by its rows, so it has to
        // be filled first.
        LimitFontSizes(dialog);
        // No effects: the group that holds the underline and strike-out boxes is hidden.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget())) group->hide();
        }
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        QFont font = dialog.selectedFont();
        // The initial font may carry effects whose boxes are now hidden, so they are cleared on
        // the result.
        font.setUnderline(false);
        font.setStrikeOut(false);
        // pointSize gives -1 for a font sized in pixels, and 12 stands in for it. Other sizes are
        // clamped, so 40 becomes 28.
        font.setPointSize(
            std::clamp(font.pointSize() > 0 ? font.pointSize() : 12, kSmallestFontSize, kLargestFontSize));
        return font;
    }
};

// Returns a reference to the pointer itself, so that the scope class can replace it. Being
// function statics, the Qt dialogs and the pointer are set up on first use, whatever the order of
// static initialisation elsewhere.
IStandardDialogs*& Current() {
    static TQtDialogs qtDialogs;
    static IStandardDialogs* current = &qtDialogs;
    return current;
}

}  // namespace

IStandardDialogs& StandardDialogs() { return *Current(); }

// The old pointer is saved in the initialiser, before the body overwrites it. The given dialogs
// are not owned and must outlive this object; nested scopes must end in reverse order.
ScopedStandardDialogs::ScopedStandardDialogs(IStandardDialogs& dialogs) : FSaved(Current()) { Current() = &dialogs; }

ScopedStandardDialogs::~ScopedStandardDialogs() { Current() = FSaved; }

// Opening and saving share one request list and one answer queue, so a script lists its file
// answers in the order of the calls.
std::optional<std::string> TScriptedDialogs::OpenFileName(QWidget*, const TFileDialogSpec& dialogSpec) {
    fileRequests.push_back(dialogSpec);
    return Next(fileAnswers);
}

std::optional<std::string> TScriptedDialogs::SaveFileName(QWidget*, const TFileDialogSpec& dialogSpec) {
    fileRequests.push_back(dialogSpec);
    return Next(fileAnswers);
}

std::optional<QColor> TScriptedDialogs::ChooseColour(QWidget*, const QColor& initial) {
    colourRequests.push_back(initial);
    return Next(colourAnswers);
}

std::optional<QFont> TScriptedDialogs::ChooseFont(QWidget*, const QFont& initial) {
    fontRequests.push_back(initial);
    return Next(fontAnswers);
}

std::optional<std::string> AskSavePath(QWidget* parent, const TFileDialogSpec& dialogSpec,
                                       const std::string& overwriteQuestion) {
    for (;;) {
        std::optional<std::string> chosen = StandardDialogs().SaveFileName(parent, dialogSpec);
        // Returns at once both for a cancelled dialog and for a path that does not exist yet.
        if (!chosen || !Platform().Files->Exists(*chosen)) return chosen;
        std::string question = overwriteQuestion;
        // The question must contain "%s", as replace throws when find gives npos. The name is
        // converted to the question's code page, and each round works on a fresh copy because the
        // placeholder is used up.
        question.replace(question.find("%s"), 2, Utf8ToCp1257(FileNamePart(*chosen)));
        const MessageAnswer answer = ShowMessage(MessageKind::Warning, question, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel) return std::nullopt;
        // No matches neither test, so the loop opens the save dialog again.
        if (answer == MessageAnswer::Yes) return chosen;
    }
}

// The result tells the caller whether it may go on to replace or close the document, not whether
// something was saved: No also gives true.
bool AskToSave(const TSaveQuestion& ask) {
    const MessageAnswer answer = ShowMessage(MessageKind::Confirmation, ask.question, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Cancel) return false;
    if (answer != MessageAnswer::Yes) return true;
    std::string path = ask.fileName();
    if (path.empty()) {
        const auto chosen = ask.askFileName();
        if (!chosen) return ask.goOnWhenNameCancelled;
        path = *chosen;
    }
    // A failed save gives false, which keeps the caller from discarding the unsaved document.
    return ask.save(path);
}

QString ToQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Captions and patterns are taken in pairs; a last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*")).replace(QLatin1Char(';'), QLatin1Char(' '));
        QString caption = parts[i];
        // Qt reads the patterns from the parentheses of the caption; give it the real ones.
        const int open = caption.lastIndexOf(QLatin1Char('('));
        // "Machines (*.x)" with the pattern "*.lnd;*.bak" becomes "Machines (*.lnd *.bak)". A
        // caption without parentheses is kept whole.
        if (open >= 0) caption = caption.left(open).trimmed();
        filters << caption + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace lindar
