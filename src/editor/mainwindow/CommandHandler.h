// The base of the main window's command handlers: the document they work on, the status line they report
// to, the window that parents their dialogs, and the making of their menu items.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QObject>
#include <QString>

namespace lindar {

class TMachineDocument;
class TStatusLine;

// One group of commands, in the manner of a document action handler: it owns its menu items (the window
// puts them into menus and speed buttons) and their slots, and works on the document it is given.
class TCommandHandler : public QObject {
public:
    TCommandHandler(QWidget& window, TMachineDocument& document, TStatusLine& status)
        : QObject(nullptr), FWindow(window), FDocument(document), FStatus(status) {}

protected:
    // A menu item owned by the handler, named `name` (the object name tests and settings find it by),
    // triggering `command` on `handler`.
    template <class Handler>
    QAction* Command(const char* name, const QString& caption, void (Handler::*command)(),
                     const QKeySequence& shortcut = {}) {
        QAction* item = Item(name, caption, shortcut);
        connect(item, &QAction::triggered, this, [this, command] { (static_cast<Handler*>(this)->*command)(); });
        return item;
    }
    // A menu item without a command (a check mark the handler reads).
    QAction* Item(const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
        auto* item = new QAction(caption, this);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(shortcut);
        return item;
    }

    QWidget& FWindow;
    TMachineDocument& FDocument;
    TStatusLine& FStatus;
};

}  // namespace lindar
