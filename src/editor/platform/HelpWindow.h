// The help window: shows the user guide, one HTML page per topic, from the Kasutusjuhend folder beside
// the executable or in the installed data folder, and follows the links between the pages.
#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <string_view>

class QTextBrowser;
class QToolButton;

namespace lindar {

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

    // The topic of the shown page (its file name without ".html"), empty before the first page.
    QString CurrentTopic() const;
    QTextBrowser* Browser() const { return FBrowser; }

private:
    void ShowMissing(const QString& topic, const QString& path);
    void PageChanged();

    QTextBrowser* FBrowser;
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
