// The help window on QTextBrowser, and the editor's one shared instance behind the help service.
#include "editor/platform/HelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "editor/platform/QtText.h"

namespace lindar {
namespace {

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

bool IsExternal(const QUrl& url) {
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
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
    QToolButton* closeButton = AddButton(buttons, "Sulge", "Sulge abi aken (Esc)");

    FBrowser = new QTextBrowser;
    // Links are followed here, so that a missing page gets a message instead of an empty view.
    FBrowser->setOpenLinks(false);
    FBrowser->setOpenExternalLinks(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(FBrowser);

    FBack->setEnabled(false);
    FForward->setEnabled(false);
    connect(FBack, &QToolButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(FForward, &QToolButton::clicked, FBrowser, &QTextBrowser::forward);
    connect(contents, &QToolButton::clicked, this,
            [this] { FollowLink(QUrl(ContentsTopic() + QStringLiteral(".html"))); });
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QWidget::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, FForward, &QWidget::setEnabled);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { FollowLink(link); });
    connect(FBrowser, &QTextBrowser::sourceChanged, this, [this] { PageChanged(); });

    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, [this] { FBrowser->backward(); });
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this, [this] { FBrowser->forward(); });
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Home), this, [contents] { contents->click(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
}

QString HelpWindow::HelpDirectory() {
    const QString programDir = PathToQ(Platform().files->ExecutableDirectory());
    const QString beside = programDir + QLatin1Char('/') + HelpFolderName();
    if (QFileInfo(beside).isDir()) return beside;
    // An installed program: bin/lindar and share/lindar/Kasutusjuhend under one prefix.
    const QString installed = QDir::cleanPath(programDir + QStringLiteral("/../share/lindar/") + HelpFolderName());
    return QFileInfo(installed).isDir() ? installed : beside;
}

QString HelpWindow::TopicPath(const QString& topic) {
    return HelpDirectory() + QLatin1Char('/') + topic + QStringLiteral(".html");
}

bool HelpWindow::OpenTopic(const QString& topic) {
    const QString path = TopicPath(topic);
    if (!QFileInfo(path).isFile()) {
        ShowMissing(topic, path);
        return false;
    }
    FBrowser->setSource(QUrl::fromLocalFile(path));
    FBrowser->clearHistory();
    PageChanged();
    return true;
}

bool HelpWindow::FollowLink(const QUrl& link) {
    if (IsExternal(link)) return QDesktopServices::openUrl(link);
    const QUrl base =
        FBrowser->source().isEmpty() ? QUrl::fromLocalFile(HelpDirectory() + QLatin1Char('/')) : FBrowser->source();
    const QUrl target = base.resolved(link);
    const QString path = target.toLocalFile();
    if (!target.isLocalFile() || !QFileInfo(path).isFile()) {
        ShowMissing(QFileInfo(target.path()).completeBaseName(), target.isLocalFile() ? path : target.toString());
        return false;
    }
    FBrowser->setSource(target);
    return true;
}

QString HelpWindow::CurrentTopic() const {
    const QUrl source = FBrowser->source();
    return source.isEmpty() ? QString() : QFileInfo(source.path()).completeBaseName();
}

void HelpWindow::ShowMissing(const QString& topic, const QString& path) {
    ShowMessage(MessageKind::Error,
                Cp("Kasutusjuhendi teemat \"") + FromQ(topic) + Cp("\" ei leitud.\rPuudub fail ") + FromQ(path));
}

void HelpWindow::PageChanged() {
    const QString title = FBrowser->documentTitle();
    setWindowTitle(title.isEmpty() ? HelpFolderName() : HelpFolderName() + QStringLiteral(" - ") + title);
}

namespace {

QPointer<HelpWindow>& SharedWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

}  // namespace

HelpWindow* SharedHelpWindow() { return SharedWindow().data(); }

void ShowHelpTopic(std::string_view topic) {
    QPointer<HelpWindow>& window = SharedWindow();
    if (!window) window = new HelpWindow;
    if (!window->OpenTopic(ToQ(topic))) return;
    // A window outside an open modal dialog would be blocked by it; as the dialog's child it is not.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* parent = (modal != nullptr && modal != window) ? modal : nullptr;
    if (window->parentWidget() != parent) {
        const QRect placed = window->geometry();
        const bool wasShown = window->isVisible();
        window->setParent(parent, Qt::Window);
        if (wasShown) window->setGeometry(placed);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace lindar
