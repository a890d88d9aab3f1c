// A recent-files submenu over a TRecentList.
#include "editor/mainwindow/ReopenMenu.h"

#include <QAction>
#include <QMenu>

#include "editor/platform/QtText.h"

namespace lindar {
namespace {

QString Accelerator(int i) { return QStringLiteral("&") + QString::number(i, 16).toUpper(); }

}  // namespace

TReopenMenu::TReopenMenu(QMenu* parent) : QObject(parent) {
    for (int i = 0; i < TRecentList::MaxCapacity; ++i) {
        QAction* entry = parent->addAction(QString());
        entry->setObjectName(QStringLiteral("Taasava%1").arg(i));
        connect(entry, &QAction::triggered, this, [this, entry] { Click(entry); });
        FEntries[static_cast<std::size_t>(i)] = entry;
    }
    SetCapacity(10);
}

void TReopenMenu::SetCapacity(int k) {
    FList.SetCapacity(k);
    Refresh();
}

void TReopenMenu::Add(const std::string& path) {
    FList.Add(path);
    Refresh();
}

void TReopenMenu::Remove(const std::string& path) {
    FList.Remove(path);
    Refresh();
}

void TReopenMenu::SetList(const TRecentList& list) {
    FList = list;
    Refresh();
}

void TReopenMenu::Click(QAction* entry) {
    // The caption without the accelerator mark, the digit and the blank; an ampersand of the path
    // is doubled in the caption so that it is shown rather than taken as an accelerator.
    const std::string path = PathFromQ(entry->text().mid(3).replace(QStringLiteral("&&"), QStringLiteral("&")));
    Remove(path);
    if (OnOpen) OnOpen(*entry, path);
}

void TReopenMenu::Refresh() {
    for (int i = 0; i < TRecentList::MaxCapacity; ++i) {
        QAction* entry = Entry(i);
        const bool shown = i < FList.Count();
        const QString path =
            shown ? PathToQ(FList.Get(i)).replace(QStringLiteral("&"), QStringLiteral("&&")) : QString();
        entry->setText(Accelerator(i) + (shown ? QStringLiteral(" ") + path : QStringLiteral(" Viga")));
        entry->setVisible(shown);
    }
}

}  // namespace lindar
