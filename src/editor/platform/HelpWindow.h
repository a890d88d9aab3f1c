// The help window: shows the user guide, one HTML page per topic, from the Kasutusjuhend folder beside
// the executable or in the installed data folder, and follows the links between the pages.
#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <string_view>

class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace lindar {

// A page found by the help search: its file, its title and a piece of its text around the first match.
struct HelpSearchHit {
    QString path;
    QString title;
    QString excerpt;
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The folder of the pages: "Kasutusjuhend" in Platform().files->ExecutableDirectory() when it is there
    // (the build tree), else "../share/lindar/Kasutusjuhend" from that folder when that is there (an
    // installed program); when neither is, the first, which the missing-page message then names.
    static QString HelpDirectory();
    // The page of a topic: HelpDirectory() + "/" + topic + ".html".
    static QString TopicPath(const QString& topic);

    // Shows the page of the topic and makes it the start of a new reading (back and forward start
    // afresh). A missing page shows an error naming the topic and the file, and the window keeps
    // what it showed; returns whether the page was shown.
    bool OpenTopic(const QString& topic);

    // Follows a link of the shown page: an anchor on it, or another page of the folder (relative to the
    // shown page, with an optional anchor). A link to a page that does not exist is reported like a
    // missing topic; a link with a web or mail scheme goes to the desktop's own handler. Returns whether
    // the link was followed.
    bool FollowLink(const QUrl& link);

    // The pages of `folder` whose text holds every word of `query`, case ignored; the pages with the
    // most matches first. Nothing for a query without words.
    static QList<HelpSearchHit> Search(const QString& folder, const QString& query);
    // Searches all pages of the help folder and shows the hits as a page of links (or says that nothing
    // was found); a link opens its page at the first match.
    void ShowSearch(const QString& query);

    // The topic of the shown page (its file name without ".html"), empty before the first page or while
    // search results are shown.
    QString CurrentTopic() const;
    QTextBrowser* Browser() const { return FBrowser; }
    QLineEdit* SearchField() const { return FSearch; }

private:
    void ShowMissing(const QString& topic, const QString& path);
    void PageChanged();
    // Back from the search results is the page they covered; else the browser's history.
    void Back();

    QTextBrowser* FBrowser;
    QLineEdit* FSearch;
    QString FFindOnOpen;           // the first search word, found on the page that a search result opens
    bool FShowingResults = false;  // the search results stand over the page of the browser's source
    QToolButton* FBack;
    QToolButton* FForward;
};

// Shows a topic (code page 1257) in the editor's one help window, made on first use. When a modal
// dialog is open the window is made its child, so that it can be read and used beside the dialog
// (an Abi button) instead of being blocked by it. A missing page shows an error and no window.
void ShowHelpTopic(std::string_view topic);

// The help window made by ShowHelpTopic, or null while there is none (for tests).
HelpWindow* SharedHelpWindow();

}  // namespace lindar
