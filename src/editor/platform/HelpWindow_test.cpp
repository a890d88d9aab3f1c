// The help window on the built user guide: every topic the program asks for opens, every link of every page
// leads to an existing page and anchor, and missing pages are reported.
#include "editor/platform/HelpWindow.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include "core/platform/PlainPlatform.h"
#include "core/text/Cp1257.h"
#include "editor/platform/QtPlatform.h"
#include "editor/platform/QtText.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"

using namespace lindar;

namespace {

// The executable directory is the editor's build folder, where the build puts Kasutusjuhend.
class EditorFolderFiles : public PosixFiles {
public:
    // The macro has to come from the build as a string. HelpDirectory() looks for Kasutusjuhend
    // under this folder first, so the tests read the built guide wherever the test program itself
    // stands.
    std::string ExecutableDirectory() override { return LINDAR_EDITOR_DIR; }
};

// Collects the targets in document order by walking the text fragments of each block. Duplicates
// stay: a link whose text changes format midway, such as a partly bold one, consists of two
// fragments and gives its target twice.
QStringList LinksOf(const QTextDocument& document) {
    QStringList links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty()) links.append(format.anchorHref());
        }
    }
    return links;
}

// Qt keeps anchor names in the character format of the text they mark, and one fragment may carry
// several, hence the inner loop. The set drops the repeats that arise when a marked text spans
// more than one fragment.
QSet<QString> AnchorNamesOf(const QTextDocument& document) {
    QSet<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString& name : it.fragment().charFormat().anchorNames()) names.insert(name);
        }
    }
    return names;
}

// Page names without ".html", kept by hand. A topic added here needs a page of that name which can
// also be reached by links from Sissejuhatus, or EveryTopicOpens and EveryLinkLeadsToAPage fail.
QStringList Topics() {
    return {QStringLiteral("Sissejuhatus"),
            QStringLiteral("TuringiMasin"),
            QStringLiteral("Tyyp1"),
            QStringLiteral("Tyyp2"),
            QStringLiteral("Tyyp3"),
            QStringLiteral("Tyyp4"),
            QStringLiteral("Tyyp5"),
            QStringLiteral("TestiSisestamine1"),
            QStringLiteral("TestiSisestamine2"),
            QStringLiteral("TMTestimineTH")};
}

}  // namespace

// Qt Test runs the private slots as separate tests. FFiles goes into the fourth place of the
// services, the one for files, and as a member it outlives the ScopedServices object of a test
// that points to it.
class HelpWindowTest : public QObject {
    Q_OBJECT
    EditorFolderFiles FFiles;

private slots:
    // Qt Test pairs this with EveryTopicOpens by the "_data" suffix and runs that test once per
    // row, so the two names must change together. The topic also names the row, which tells in a
    // failure which page is broken.
    void EveryTopicOpens_data() {
        QTest::addColumn<QString>("topic");
        for (const QString& topic : Topics()) QTest::newRow(topic.toUtf8().constData()) << topic;
    }
    void EveryTopicOpens() {
        QFETCH(QString, topic);
        TestPlatform platform;
        ScopedServices files({nullptr, nullptr, nullptr, &FFiles});
        // A new window for each row, so the topic and title checked below can only come from this
        // one call.
        HelpWindow window;
        QVERIFY(window.OpenTopic(topic));
        QCOMPARE(window.CurrentTopic(), topic);
        const QString title = window.Browser()->documentTitle();
        QVERIFY2(!title.isEmpty(), "the page has a title");
        QCOMPARE(window.windowTitle(), QStringLiteral("Kasutusjuhend - ") + title);
        // OpenTopic could return true and still have shown an error; the recorded messages would
        // reveal that.
        QVERIFY(platform.messages.messages.empty());
    }

    // Walks every page from the contents page on: each link is followed by the window itself, must reach an
    // existing page and, when it names one, an existing anchor; every page of the folder is reachable.
    void EveryLinkLeadsToAPage() {
        TestPlatform platform;
        ScopedServices files({nullptr, nullptr, nullptr, &FFiles});
        HelpWindow window;
        // A breadth-first walk. A page enters `seen` at the moment it is queued, so it is queued
        // once and the loop ends even though pages link back to each other.
        QStringList queue{QStringLiteral("Sissejuhatus")};
        QSet<QString> seen{queue.first()};
        while (!queue.isEmpty()) {
            const QString page = queue.takeFirst();
            QVERIFY(window.OpenTopic(page));
            // The links are copied out before one is followed, because following a link to another
            // page replaces the browser's document.
            const QStringList links = LinksOf(*window.Browser()->document());
            QVERIFY2(!links.isEmpty(), qPrintable(page + QStringLiteral(" links to no other page")));
            for (const QString& link : links) {
                // The previous link may have moved the window to another page. Links are relative
                // to the shown page, so without reopening it a bare "#koht" would be looked for on
                // the wrong page.
                QVERIFY(window.OpenTopic(page));
                const QString where = page + QStringLiteral(": ") + link;
                QVERIFY2(window.FollowLink(QUrl(link)), qPrintable(where));
                // For "Tootamine.html#arvud" the fragment is "arvud", and it must be among the
                // anchor names of the page just reached. A link without a fragment needs only its
                // page.
                const QString fragment = QUrl(link).fragment();
                if (!fragment.isEmpty())
                    QVERIFY2(AnchorNamesOf(*window.Browser()->document()).contains(fragment), qPrintable(where));
                // An anchor on the same page gives the page's own topic, which is already in
                // `seen`, so nothing is queued for it.
                const QString reached = window.CurrentTopic();
                if (!seen.contains(reached)) {
                    seen.insert(reached);
                    queue.append(reached);
                }
            }
        }
        QVERIFY(platform.messages.messages.empty());
        // The check in the other direction: the files on disk are compared with the pages reached,
        // so a page that no other page leads to fails here. "Tyyp1.html" is looked up as "Tyyp1".
        const QStringList pages = QDir(HelpWindow::HelpDirectory()).entryList({QStringLiteral("*.html")}, QDir::Files);
        for (const QString& file : pages)
            QVERIFY2(seen.contains(QFileInfo(file).completeBaseName()),
                     qPrintable(file + QStringLiteral(" is unreachable")));
        for (const QString& topic : Topics()) QVERIFY(seen.contains(topic));
    }

    void PagesArePlainHtml() {
        ScopedServices files({nullptr, nullptr, nullptr, &FFiles});
        const QDir folder(HelpWindow::HelpDirectory());
        for (const QString& file : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            QFile page(folder.filePath(file));
            QVERIFY(page.open(QIODevice::ReadOnly));
            // Lower case lets the two checks match tags written in any letter case. The charset
            // tag must otherwise have exactly this form, with double quotes and nothing more
            // inside it.
            const QString text = QString::fromUtf8(page.readAll()).toLower();
            QVERIFY2(!text.contains(QStringLiteral("<script")), qPrintable(file));
            QVERIFY2(text.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(file));
        }
    }

    // Wordings a teacher corrected; none may come back on any page.
    void CorrectedWordingsStayCorrected() {
        ScopedServices files({nullptr, nullptr, nullptr, &FFiles});
        // The phrases are compared with letter case, as whole runs of text with single spaces
        // between the words.
        const QStringList wrong{
            QStringLiteral("lõpplint võrreldakse"),    QStringLiteral("Kolm esimest on masina tavalised lõpud"),
            QStringLiteral("Märkeruut Vastava"),       QStringLiteral("klahviga F7"),
            QStringLiteral("ei oma mingit"),           QStringLiteral("eesolevate nullideta"),
            QStringLiteral("tühi, ja õige"),           QStringLiteral("lihtsaim arvutamise mudel"),
            QStringLiteral("umbes kahe miljardi"),     QStringLiteral("nimetatakse vana fail enne ümber"),
            QStringLiteral("Abi aknas liigub lingil"),
        };
        const QDir folder(HelpWindow::HelpDirectory());
        for (const QString& file : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            QFile page(folder.filePath(file));
            QVERIFY(page.open(QIODevice::ReadOnly));
            QTextDocument document;
            // The page is searched as the reader sees it. Rendering drops the tags and
            // simplified() turns line breaks and runs of spaces into one space, so "klahviga
            // <b>F7</b>", or the same words split over two source lines, is still found as
            // "klahviga F7".
            document.setHtml(QString::fromUtf8(page.readAll()));
            const QString text = document.toPlainText().simplified();
            for (const QString& phrase : wrong)
                QVERIFY2(!text.contains(phrase), qPrintable(file + QStringLiteral(": ") + phrase));
        }
        // The number is exact: a new page with this word, or its removal from one of the two,
        // means changing this line too.
        QCOMPARE(HelpWindow::Search(folder.path(), QStringLiteral("algusnullideta")).size(), 2);
    }

    // The search looks through every page for all the words, case ignored, most matches first.
    void SearchFindsPagesWithAllTheWords() {
        ScopedServices files({nullptr, nullptr, nullptr, &FFiles});
        const QString folder = HelpWindow::HelpDirectory();
        // Keeps the order in which Search ranks the pages, so a comparison with a whole list
        // checks the order and the number of hits as well as the titles.
        const auto titles = [&](const char* query) {
            QStringList found;
            for (const HelpSearchHit& hit : HelpWindow::Search(folder, QString::fromUtf8(query))) found << hit.title;
            return found;
        };
        // Capitals in the query must not matter, and exactly one page may hold all three words.
        QCOMPARE(titles("KETTAL pole ruumi"), QStringList{QStringLiteral("Failid")});
        QVERIFY(titles("busy beaver").contains(QStringLiteral("Ülesandetüüp 5: suvaline funktsioon")));
        QVERIFY(titles("busy beaver").contains(QStringLiteral("Sissejuhatus")));
        // The last word stands on no page, so the other words must not be enough to give a hit.
        // The next line is a query of spaces only, which has no words at all.
        QVERIFY(titles("kobras kahendsüsteem mitteolevsõna").isEmpty());
        QVERIFY(titles("   ").isEmpty());
        const QList<HelpSearchHit> hits = HelpWindow::Search(folder, QStringLiteral("ajapiir"));
        // Besides checking the number, this ends the test before first() could be called on an
        // empty list.
        QVERIFY(hits.size() > 3);
        // The excerpt is HTML with the match in bold, so code that shows it must treat it as
        // markup.
        QVERIFY(hits.first().excerpt.contains(QStringLiteral("<b>"), Qt::CaseInsensitive));
    }

    // Typed into the window's search field: the results are links; one opens its page, Back returns.
    void SearchFieldShowsResultsAsLinks() {
        TestPlatform platform;
        ScopedServices files({nullptr, nullptr, nullptr, &FFiles});
        HelpWindow window;
        // hasFocus() is true only in the active window, so the window must be shown and active
        // before the shortcut is tried.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.OpenTopic(QStringLiteral("Tabel")));
        // The focus starts in the browser, so that Ctrl+F pressed there has to move it to the
        // search field.
        window.Browser()->setFocus();
        QTest::keyClick(window.Browser(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(window.SearchField()->hasFocus());
        QTest::keyClicks(window.SearchField(), QStringLiteral("usin kobras"));
        QTest::keyClick(window.SearchField(), Qt::Key_Return);
        QCOMPARE(window.windowTitle(), QStringLiteral("Kasutusjuhend - Otsing"));
        // The results are not a page of the guide: they have a window title of their own and an
        // empty topic.
        QCOMPARE(window.CurrentTopic(), QString());
        const QStringList links = LinksOf(*window.Browser()->document());
        QVERIFY(links.size() >= 2);
        QVERIFY(window.FollowLink(QUrl(links.first())));
        // Either page may come first, as the ranking depends on how often the words stand in the
        // current text.
        QVERIFY(window.CurrentTopic() == QStringLiteral("Tyyp5") ||
                window.CurrentTopic() == QStringLiteral("Sissejuhatus"));
        // Opening a result selects the first search word on the page. The page's own spelling is
        // selected, so "Usin" is as good as "usin".
        QVERIFY(window.Browser()->textCursor().selectedText().compare(QStringLiteral("usin"), Qt::CaseInsensitive) ==
                0);
        // One step back from the opened page is the page read before the search, not the list of
        // results.
        window.Browser()->backward();
        QCOMPARE(window.CurrentTopic(), QStringLiteral("Tabel"));

        // Whatever text the field holds after this key, the search may find something or nothing;
        // both outcomes are accepted, since only the way back matters here.
        QTest::keyClicks(window.SearchField(), QStringLiteral("x"));
        QTest::keyClick(window.SearchField(), Qt::Key_Return);
        QVERIFY(window.Browser()->toPlainText().contains(QStringLiteral("Ühelgi lehel pole")) ||
                !LinksOf(*window.Browser()->document()).isEmpty());
        // Now the results themselves are on show. They cover Tabel without being a step in the
        // browser's history, so the window's own Back is used here through its shortcut instead of
        // the browser's backward().
        QTest::keyClick(window.SearchField(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(window.CurrentTopic(), QStringLiteral("Tabel"));
        QVERIFY(platform.messages.messages.empty());
    }

    void MissingPagesAreReported() {
        TestPlatform platform;
        ScopedServices files({nullptr, nullptr, nullptr, &FFiles});
        HelpWindow window;
        // A page must be on show first, so that the test can tell that the two failures below
        // leave it in place.
        QVERIFY(window.OpenTopic(QStringLiteral("TuringiMasin")));

        QVERIFY(!window.OpenTopic(QStringLiteral("Olematu")));
        // The message must name the topic alone: "Puudub", without ".html" and without the anchor.
        QVERIFY(!window.FollowLink(QUrl(QStringLiteral("Puudub.html#koht"))));
        QCOMPARE(window.CurrentTopic(), QStringLiteral("TuringiMasin"));

        const std::vector<std::string> texts = platform.messages.TextsUtf8();
        // One message for each failure, in the order of the calls. The check also protects the
        // indexing of `texts` below.
        QCOMPARE(texts.size(), std::size_t(2));
        for (const RecordedMessage& message : platform.messages.messages) QVERIFY(message.kind == MessageKind::Error);
        QVERIFY(texts[0].find("\"Olematu\" ei leitud") != std::string::npos);
        QVERIFY(texts[0].find("Kasutusjuhend/Olematu.html") != std::string::npos);
        QVERIFY(texts[1].find("\"Puudub\" ei leitud") != std::string::npos);
    }

    // The pages beside the executable win; else those of an installed program's data folder; with neither
    // the message names the place beside the executable.
    void HelpFolderIsBesideTheExecutableOrInstalled() {
        TestPlatform platform;
        TempDir prefix;
        // Stands in for a program in a folder of the test's choice, here "bin" under a temporary
        // prefix.
        class ElsewhereFiles : public PosixFiles {
        public:
            explicit ElsewhereFiles(std::string dir) : FDir(std::move(dir)) {}
            std::string ExecutableDirectory() override { return FDir; }
            std::string FDir;
        } moved(prefix.File("bin"));
        ScopedServices files({nullptr, nullptr, nullptr, &moved});
        const QString root = PathToQ(prefix.Path());
        // Only "bin" exists at first, with neither help folder, so the first OpenTopic has to
        // fail.
        QVERIFY(QDir(root).mkpath(QStringLiteral("bin")));
        HelpWindow window;
        QVERIFY(!window.OpenTopic(QStringLiteral("Sissejuhatus")));
        QCOMPARE(platform.messages.messages.size(), std::size_t(1));
        QVERIFY(platform.messages.TextsUtf8()[0].find(prefix.Path() + "/bin/Kasutusjuhend/Sissejuhatus.html") !=
                std::string::npos);

        // From here on HelpDirectory() must follow the disk: the same process asks again after
        // each new folder, so an answer remembered from an earlier call would fail. The expected
        // path has no "bin/.." left in it.
        QVERIFY(QDir(root).mkpath(QStringLiteral("share/lindar/Kasutusjuhend")));
        QCOMPARE(HelpWindow::HelpDirectory(), root + QStringLiteral("/share/lindar/Kasutusjuhend"));
        // Both folders exist now, and the one beside the executable takes precedence.
        QVERIFY(QDir(root).mkpath(QStringLiteral("bin/Kasutusjuhend")));
        QCOMPARE(HelpWindow::HelpDirectory(), root + QStringLiteral("/bin/Kasutusjuhend"));
    }

    void BackAndForwardRetraceTheReading() {
        ScopedServices files({nullptr, nullptr, nullptr, &FFiles});
        HelpWindow window;
        QVERIFY(window.OpenTopic(QStringLiteral("Sissejuhatus")));
        QVERIFY(window.FollowLink(QUrl(QStringLiteral("Tyyp2.html"))));
        // The link is resolved against Tyyp2, the page shown at this point. The anchor is no part
        // of the topic, which is "Tootamine" below.
        QVERIFY(window.FollowLink(QUrl(QStringLiteral("Tootamine.html#arvud"))));
        window.Browser()->backward();
        QCOMPARE(window.CurrentTopic(), QStringLiteral("Tyyp2"));
        window.Browser()->forward();
        QCOMPARE(window.CurrentTopic(), QStringLiteral("Tootamine"));
        // A topic asked for by the program starts a new reading.
        QVERIFY(window.OpenTopic(QStringLiteral("Tyyp5")));
        // The earlier pages must be gone from the history, not merely behind the new one.
        QVERIFY(!window.Browser()->isBackwardAvailable());
    }

    // The help service of the editor opens its window, also from inside a modal dialog (the Abi buttons),
    // where the window is made the dialog's child so that the dialog does not block it.
    void TheHelpServiceShowsTheTopicBesideAModalDialog() {
        TestPlatform platform;
        ScopedServices files({nullptr, nullptr, nullptr, &FFiles});
        // The editor's own help object is called directly, not through Platform(), so this is the
        // real path to the shared window.
        EditorServices().help.ShowTopic(Cp("TuringiMasin"));
        QVERIFY(SharedHelpWindow() != nullptr);
        QVERIFY(SharedHelpWindow()->isVisible());
        QCOMPARE(SharedHelpWindow()->CurrentTopic(), QStringLiteral("TuringiMasin"));

        QDialog dialog;
        QWidget* parentSeen = nullptr;
        QString topicSeen;
        // The timer fires once exec() runs its event loop, when the dialog is modal. The lines
        // after exec() wait until reject() ends that loop.
        QTimer::singleShot(0, &dialog, [&] {
            EditorServices().help.ShowTopic(Cp("TestiSisestamine2"));
            // Recorded here and compared after exec(): a failed QCOMPARE inside the lambda would
            // leave only the lambda, and the dialog would stay open.
            parentSeen = SharedHelpWindow()->parentWidget();
            topicSeen = SharedHelpWindow()->CurrentTopic();
            dialog.reject();
        });
        dialog.exec();
        QCOMPARE(parentSeen, &dialog);
        QCOMPARE(topicSeen, QStringLiteral("TestiSisestamine2"));
        QVERIFY(platform.messages.messages.empty());

        // Outside the dialog the window stands on its own again.
        EditorServices().help.ShowTopic(Cp("Sissejuhatus"));
        // This matters for ownership too: a window still parented to `dialog` would be deleted
        // with it at the end of the test.
        QCOMPARE(SharedHelpWindow()->parentWidget(), nullptr);
        // Without a parent the window has no owner to delete it, and a widget must be gone before
        // the application object is.
        delete SharedHelpWindow();
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(HelpWindowTest)
#include "HelpWindow_test.moc"
