// The help window on QTextBrowser, and the editor's one shared instance behind the help service.
#include "editor/platform/HelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "editor/platform/QtText.h"

namespace lindar {
namespace {

// Shows the manual's HTML pages with links, history and a word search over all of them. OpenTopic
// starts afresh at a page, FollowLink moves on from the current one, and ShowSearch puts a
// generated result list over it while the browser's source stays the same. FShowingResults records
// that state, and Back, FollowLink and CurrentTopic depend on it. ShowHelpTopic drives a single
// shared window, which it creates when none exists.
const QString& HelpFolderName() {
    static const QString name = QStringLiteral("Kasutusjuhend");
    return name;
}

const QString& ContentsTopic() {
    static const QString topic = QStringLiteral("Sissejuhatus");
    return topic;
}

QToolButton* AddButton(QHBoxLayout* row, const char* caption, const char* hint) {
    auto* button = new QToolButton;
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(button);
    return button;
}

// FollowLink hands these schemes to the desktop. QUrl keeps schemes in lower case, so an exact
// comparison is enough.
bool IsExternal(const QUrl& url) {
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// A blank query gives an empty list, which Search and ShowSearch both take as nothing to look for.
QStringList WordsOf(const QString& query) {
    return query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// About this many characters of the page's text on each side of the first match.
constexpr qsizetype kExcerptSide = 60;

// Gives HTML with the match in bold and an ellipsis on each side where text was cut off. A match
// of 5 characters at 100 in a text of 120 takes 40 to 120, so only the front gets an ellipsis.
QString Excerpt(const QString& text, qsizetype at, qsizetype length) {
    const qsizetype from = std::max<qsizetype>(0, at - kExcerptSide);
    const qsizetype to = std::min<qsizetype>(text.size(), at + length + kExcerptSide);
    // Each piece is escaped separately, so the page's own text cannot act as markup while the bold
    // tags still do.
    QString piece = (from > 0 ? QStringLiteral("…") : QString()) + text.mid(from, at - from).toHtmlEscaped() +
                    QStringLiteral("<b>") + text.mid(at, length).toHtmlEscaped() + QStringLiteral("</b>") +
                    text.mid(at + length, to - at - length).toHtmlEscaped() +
                    (to < text.size() ? QStringLiteral("…") : QString());
    // Turns the line breaks between paragraphs into single spaces, so that the excerpt reads as
    // running text.
    return piece.simplified();
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(HelpFolderName());
    resize(760, 640);

    auto* buttons = new QHBoxLayout;
    FBack = AddButton(buttons, "Tagasi", "Eelmine leht (Alt+Vasak)");
    FForward = AddButton(buttons, "Edasi", "Järgmine leht (Alt+Parem)");
    QToolButton* contents = AddButton(buttons, "Sisukord", "Kasutusjuhendi sisukord (Alt+Home)");
    buttons->addStretch();
    auto* searchLabel = new QLabel(QStringLiteral("&Otsi:"));
    FSearch = new QLineEdit;
    FSearch->setObjectName(QStringLiteral("Otsi"));
    FSearch->setToolTip(QStringLiteral("Otsi sõnu kõigilt kasutusjuhendi lehtedelt (Ctrl+F, Enter)"));
    FSearch->setClearButtonEnabled(true);
    FSearch->setMinimumWidth(180);
    searchLabel->setBuddy(FSearch);
    buttons->addWidget(searchLabel);
    buttons->addWidget(FSearch);
    QToolButton* closeButton = AddButton(buttons, "Sulge", "Sulge abi aken (Esc)");

    FBrowser = new QTextBrowser;
    // Links are followed here, so that a missing page gets a message instead of an empty view.
    FBrowser->setOpenLinks(false);
    FBrowser->setOpenExternalLinks(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(FBrowser);

    // The browser's signals below report later changes of the history; the state at the start has
    // to be set here.
    FBack->setEnabled(false);
    FForward->setEnabled(false);
    // Back needs the window's own method because the result list is not in the browser's history.
    // Forward can go to the browser directly.
    connect(FBack, &QToolButton::clicked, this, [this] { Back(); });
    connect(FForward, &QToolButton::clicked, FBrowser, &QTextBrowser::forward);
    // Goes through FollowLink and not OpenTopic, so the page joins the history and Back still
    // works.
    connect(contents, &QToolButton::clicked, this,
            [this] { FollowLink(QUrl(ContentsTopic() + QStringLiteral(".html"))); });
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QWidget::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, FForward, &QWidget::setEnabled);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { FollowLink(link); });
    connect(FBrowser, &QTextBrowser::sourceChanged, this, [this] {
        // Covers changes of page that bypass FollowLink, such as Forward pressed while the results
        // are shown.
        FShowingResults = false;
        PageChanged();
    });
    connect(FSearch, &QLineEdit::returnPressed, this, [this] { ShowSearch(FSearch->text()); });

    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, [this] { Back(); });
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this, [this] { FBrowser->forward(); });
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Home), this, [contents] { contents->click(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, [this] {
        FSearch->setFocus(Qt::ShortcutFocusReason);
        FSearch->selectAll();
    });
}

QString HelpWindow::HelpDirectory() {
    const QString programDir = PathToQ(Platform().Files->ExecutableDirectory());
    const QString beside = programDir + QLatin1Char('/') + HelpFolderName();
    // A manual beside the program takes precedence over an installed one.
    if (QFileInfo(beside).isDir()) return beside;
    // An installed program: bin/lindar and share/lindar/Kasutusjuhend under one prefix.
    const QString installed = QDir::cleanPath(programDir + QStringLiteral("/../share/lindar/") + HelpFolderName());
    // When neither folder exists the path beside the program is returned, so that the message
    // about a missing page names that place.
    return QFileInfo(installed).isDir() ? installed : beside;
}

QString HelpWindow::TopicPath(const QString& topic) {
    return HelpDirectory() + QLatin1Char('/') + topic + QStringLiteral(".html");
}

bool HelpWindow::OpenTopic(const QString& topic) {
    const QString path = TopicPath(topic);
    // Checked before the browser is touched: a missing topic leaves the shown page and the history
    // as they were.
    if (!QFileInfo(path).isFile()) {
        ShowMissing(topic, path);
        return false;
    }
    FShowingResults = false;
    // Needed when the result list lies over this very page, since the source then already equals
    // the path.
    if (FBrowser->source() == QUrl::fromLocalFile(path)) FBrowser->reload();
    FBrowser->setSource(QUrl::fromLocalFile(path));
    // A topic opened from the program starts a new visit, so Back does not lead to pages of an
    // earlier one.
    FBrowser->clearHistory();
    PageChanged();
    return true;
}

bool HelpWindow::FollowLink(const QUrl& link) {
    if (IsExternal(link)) return QDesktopServices::openUrl(link);
    // Before the first page there is no source to resolve against, so the help folder serves as
    // the base. Its trailing slash matters: without it the link would replace the folder's name
    // instead of being added below it.
    const QUrl base =
        FBrowser->source().isEmpty() ? QUrl::fromLocalFile(HelpDirectory() + QLatin1Char('/')) : FBrowser->source();
    const QUrl target = base.resolved(link);
    // The local path leaves out a fragment, so a link to a place within a page is checked by its
    // file alone.
    const QString path = target.toLocalFile();
    if (!target.isLocalFile() || !QFileInfo(path).isFile()) {
        ShowMissing(QFileInfo(target.path()).completeBaseName(), target.isLocalFile() ? path : target.toString());
        return false;
    }
    // Kept in a local because the flag is cleared before it is decided whether to look for the
    // search word.
    const bool fromResults = FShowingResults;
    FShowingResults = false;
    // The same page again would not change the source: the results must still give way to it.
    if (FBrowser->source() == target) FBrowser->reload();
    FBrowser->setSource(target);
    // Coming from the result list, the page opens with the first search word selected.
    if (fromResults) FBrowser->find(FFindOnOpen);
    PageChanged();
    return true;
}

void HelpWindow::Back() {
    if (!FShowingResults) {
        FBrowser->backward();
        return;
    }
    FShowingResults = false;
    // The source is still the page that was open before the search, so loading it again removes
    // the results.
    FBrowser->reload();
    // ShowSearch enabled the button for the results alone; from here the browser's history decides
    // again.
    FBack->setEnabled(FBrowser->isBackwardAvailable());
    PageChanged();
}

// A page is a hit only when every word occurs in it, in upper or lower case and also inside longer
// words. Its rank is the sum of all the occurrences.
QList<HelpSearchHit> HelpWindow::Search(const QString& folder, const QString& query) {
    const QStringList words = WordsOf(query);
    QList<HelpSearchHit> hits;
    if (words.isEmpty()) return hits;
    // Runs parallel to `hits`, entry for entry, and is used only for sorting.
    QList<int> counts;
    const QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QFile page(dir.filePath(file));
        if (!page.open(QIODevice::ReadOnly)) continue;
        // Parsing the page first means that the search sees its text and not the tags or
        // attributes.
        QTextDocument document;
        document.setHtml(QString::fromUtf8(page.readAll()));
        const QString text = document.toPlainText();
        int count = 0;
        for (const QString& word : words) {
            const int n = static_cast<int>(text.count(word, Qt::CaseInsensitive));
            // Words found 3 and 2 times give 5. With 3 and 0 the count becomes -1, which ends the
            // loop and drops the page.
            count = n == 0 ? -1 : count + n;
            if (count < 0) break;
        }
        if (count < 0) continue;
        const QString title = document.metaInformation(QTextDocument::DocumentTitle);
        // Cannot be -1 here, because a page without the first word was dropped above.
        const qsizetype at = text.indexOf(words.first(), 0, Qt::CaseInsensitive);
        HelpSearchHit hit{dir.filePath(file), title.isEmpty() ? QFileInfo(file).completeBaseName() : title,
                          Excerpt(text, at, words.first().size())};
        // Kept in order of the count, most first; equal counts stay in file-name order.
        qsizetype place = 0;
        while (place < counts.size() && counts[place] >= count) ++place;
        // Both lists are inserted at the same place to stay parallel. With counts 5 and 3, a new 3
        // goes to place 2, behind the equal one.
        hits.insert(place, hit);
        counts.insert(place, count);
    }
    return hits;
}

void HelpWindow::ShowSearch(const QString& query) {
    const QStringList words = WordsOf(query);
    if (words.isEmpty()) return;
    const QList<HelpSearchHit> hits = Search(HelpDirectory(), query);
    const QString asked = words.join(QLatin1Char(' ')).toHtmlEscaped();
    QString html = QStringLiteral("<html><head><title>Otsing</title></head><body><h1>Otsing: „") + asked +
                   QStringLiteral("“</h1>");
    if (hits.isEmpty()) {
        html += QStringLiteral("<p>Ühelgi lehel pole kõiki otsitud sõnu.</p>");
    } else {
        html += QStringLiteral("<p>Leitud lehti: ") + QString::number(hits.size()) + QStringLiteral("</p><ul>");
        for (const HelpSearchHit& hit : hits) {
            // The full encoding keeps quotes and spaces in a path from breaking the attribute. The
            // excerpt is inserted as it is because Excerpt has already escaped it; the title has
            // not been and is escaped here.
            html += QStringLiteral("<li><a href=\"") + QUrl::fromLocalFile(hit.path).toString(QUrl::FullyEncoded) +
                    QStringLiteral("\">") + hit.title.toHtmlEscaped() + QStringLiteral("</a><br>") + hit.excerpt +
                    QStringLiteral("</li>");
        }
        html += QStringLiteral("</ul>");
    }
    html += QStringLiteral("</body></html>");
    // Kept for FollowLink, which looks for it in the page opened from the list. It is the same
    // word that the excerpts show in bold.
    FFindOnOpen = words.first();
    FBrowser->setHtml(html);
    FShowingResults = true;
    // Back now means leaving the results for the page beneath them, which works only if one was
    // open. The browser's own history does not count here.
    FBack->setEnabled(!FBrowser->source().isEmpty());
    PageChanged();
}

QString HelpWindow::CurrentTopic() const {
    const QUrl source = FBrowser->source();
    // The source still names the page beneath the results, so without this check that page would
    // be reported as the current topic.
    if (FShowingResults) return {};
    return source.isEmpty() ? QString() : QFileInfo(source.path()).completeBaseName();
}

void HelpWindow::ShowMissing(const QString& topic, const QString& path) {
    ShowMessage(MessageKind::Error,
                Cp("Kasutusjuhendi teemat \"") + FromQ(topic) + Cp("\" ei leitud.\rPuudub fail ") + FromQ(path));
}

void HelpWindow::PageChanged() {
    // The result list carries a title element too, so the caption becomes "Kasutusjuhend - Otsing"
    // during a search.
    const QString title = FBrowser->documentTitle();
    setWindowTitle(title.isEmpty() ? HelpFolderName() : HelpFolderName() + QStringLiteral(" - ") + title);
}

namespace {

// The QPointer turns null when the window is destroyed, which also happens when a dialog that
// became its parent is deleted. ShowHelpTopic then makes a new window instead of using a dangling
// pointer.
QPointer<HelpWindow>& SharedWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

}  // namespace

HelpWindow* SharedHelpWindow() { return SharedWindow().data(); }

void ShowHelpTopic(std::string_view topic) {
    QPointer<HelpWindow>& window = SharedWindow();
    if (!window) window = new HelpWindow;
    // The message about the missing page has been shown by then; the window is neither moved nor
    // brought to the front.
    if (!window->OpenTopic(ToQ(topic))) return;
    // A window outside an open modal dialog would be blocked by it; as the dialog's child it is not.
    QWidget* modal = QApplication::activeModalWidget();
    // The window must not become its own parent if it is itself the active modal widget. With no
    // modal dialog it goes back to having no parent, which also detaches it from an earlier
    // dialog.
    QWidget* parent = (modal != nullptr && modal != window) ? modal : nullptr;
    if (window->parentWidget() != parent) {
        // Read before setParent, which hides the widget and can lose its placement. The geometry
        // is restored only for a window that was visible.
        const QRect placed = window->geometry();
        const bool wasShown = window->isVisible();
        window->setParent(parent, Qt::Window);
        if (wasShown) window->setGeometry(placed);
    }
    // Needed even for a window that was open before, since a change of parent hides it.
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace lindar
