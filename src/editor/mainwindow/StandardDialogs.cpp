// The platform's standard dialogs (open and save file, colour, font) behind a seam that tests replace.
#include "editor/mainwindow/StandardDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <algorithm>

#include "core/platform/Platform.h"
#include "editor/platform/QtText.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

template <typename T>
std::optional<T> Next(std::deque<std::optional<T>>& answers) {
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
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QString suffix = dialogSpec.defaultExt;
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
        // No effects: the group that holds the underline and strike-out boxes is hidden.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget())) group->hide();
        }
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        QFont font = dialog.selectedFont();
        font.setUnderline(false);
        font.setStrikeOut(false);
        font.setPointSize(std::clamp(font.pointSize() > 0 ? font.pointSize() : 12, 6, 28));
        return font;
    }
};

IStandardDialogs*& Current() {
    static TQtDialogs qtDialogs;
    static IStandardDialogs* current = &qtDialogs;
    return current;
}

}  // namespace

IStandardDialogs& StandardDialogs() { return *Current(); }

ScopedStandardDialogs::ScopedStandardDialogs(IStandardDialogs& dialogs) : FSaved(Current()) { Current() = &dialogs; }

ScopedStandardDialogs::~ScopedStandardDialogs() { Current() = FSaved; }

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
        if (!chosen || !Platform().files->Exists(*chosen)) return chosen;
        std::string question = overwriteQuestion;
        question.replace(question.find("%s"), 2, Utf8ToCp1257(FileNamePart(*chosen)));
        const MessageAnswer answer = ShowMessage(MessageKind::Warning, question, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel) return std::nullopt;
        if (answer == MessageAnswer::Yes) return chosen;
    }
}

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
    return ask.save(path);
}

QString ToQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*")).replace(QLatin1Char(';'), QLatin1Char(' '));
        QString caption = parts[i];
        // Qt reads the patterns from the parentheses of the caption; give it the real ones.
        const int open = caption.lastIndexOf(QLatin1Char('('));
        if (open >= 0) caption = caption.left(open).trimmed();
        filters << caption + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace lindar
