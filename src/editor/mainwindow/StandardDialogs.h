// The platform's standard dialogs (open and save file, colour, font) behind a seam that tests replace.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace lindar {

// One file dialog: its title, its filter in the "caption|pattern|caption|pattern" form and its default
// extension.
struct TFileDialogSpec {
    QString title;
    QString filter;
    QString defaultExt;
};

class IStandardDialogs {
public:
    virtual ~IStandardDialogs() = default;
    // The chosen native path, or nothing when cancelled. Neither dialog asks about overwriting.
    virtual std::optional<std::string> OpenFileName(QWidget* parent, const TFileDialogSpec& dialogSpec) = 0;
    virtual std::optional<std::string> SaveFileName(QWidget* parent, const TFileDialogSpec& dialogSpec) = 0;
    // Any colour, starting at `initial`; nothing when cancelled.
    virtual std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) = 0;
    // A fixed-pitch font of 6 to 28 points without effects, starting at `initial`; nothing when cancelled.
    virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
};

// The dialogs in force: the Qt ones unless a test installed others.
IStandardDialogs& StandardDialogs();

// Installs dialogs for its lifetime and restores the previous ones after.
class ScopedStandardDialogs {
public:
    explicit ScopedStandardDialogs(IStandardDialogs& dialogs);
    ~ScopedStandardDialogs();
    ScopedStandardDialogs(const ScopedStandardDialogs&) = delete;
    ScopedStandardDialogs& operator=(const ScopedStandardDialogs&) = delete;

private:
    IStandardDialogs* FSaved;
};

// Test double: records every request and answers with the next scripted answer; cancels when none is left.
class TScriptedDialogs : public IStandardDialogs {
public:
    std::optional<std::string> OpenFileName(QWidget* parent, const TFileDialogSpec& dialogSpec) override;
    std::optional<std::string> SaveFileName(QWidget* parent, const TFileDialogSpec& dialogSpec) override;
    std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;

    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<QColor>> colourAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    std::vector<TFileDialogSpec> fileRequests;
    std::vector<QColor> colourRequests;
    std::vector<QFont> fontRequests;
};

// Asks with the save dialog in force until the chosen file does not exist yet or the user agrees to overwrite
// it: `overwriteQuestion` (code page 1257) is shown with its "%s" replaced by the file's name, Yes takes the
// path, No asks again. Nothing when the dialog or the question is cancelled.
std::optional<std::string> AskSavePath(QWidget* parent, const TFileDialogSpec& dialogSpec,
                                       const std::string& overwriteQuestion);

// The save question about a modified document that is about to be replaced or closed.
struct TSaveQuestion {
    std::string question;                                     // code page 1257
    std::function<std::string()> fileName;                    // the document's path; empty when untitled
    std::function<std::optional<std::string>()> askFileName;  // a path for an untitled one; nothing when cancelled
    bool goOnWhenNameCancelled = false;                       // the answer when askFileName gives nothing
    std::function<bool(const std::string& path)> save;        // false when the save failed (and has said so)
};

// Asks the question with Yes, No and Cancel. Cancel gives false and No true; Yes saves the document under its
// name or, when it has none, under the one askFileName gives, and gives whether that worked.
bool AskToSave(const TSaveQuestion& ask);

// The "caption|pattern|..." filter as Qt writes it ("caption (pattern);;..."), "*.*" as "*".
QString ToQtFilter(const QString& filter);

}  // namespace lindar
