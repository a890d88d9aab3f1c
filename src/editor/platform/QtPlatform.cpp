// Message boxes, clipboard and help on Qt.
#include "editor/platform/QtPlatform.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include "core/platform/PlainPlatform.h"
#include "editor/platform/HelpWindow.h"
#include "editor/platform/QtText.h"

namespace lindar {
namespace {

// The switch has no default, so a compiler can warn when a new kind is left out; the return after
// it covers values outside the enumeration.
QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error: return QMessageBox::Critical;
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::Information: return QMessageBox::Information;
        case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Only the caption is replaced. The button keeps its standard code, which Show() reads from
// exec(). Captions are UTF-8, as "Tühista" needs.
void AddButton(QMessageBox& box, QMessageBox::StandardButton which, const char* caption) {
    box.addButton(which)->setText(QString::fromUtf8(caption));
}

}  // namespace

void BuildMessageBox(QMessageBox& box, MessageKind kind, std::string_view text, MessageButtons buttons) {
    box.setIcon(IconOf(kind));
    box.setWindowTitle(ToQ(MessageTitle(kind)));
    QString shown = ToQ(text);
    // The pairs go first: replacing single "\r" first would turn "\r\n" into two line breaks.
    // "a\r\nb\rc" becomes "a\nb\nc".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    // Otherwise Qt would guess the format, and a text with something like "<b>" in it could be
    // shown as markup.
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
        case MessageButtons::Ok:
            AddButton(box, QMessageBox::Ok, "OK");
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case MessageButtons::YesNoCancel:
            AddButton(box, QMessageBox::Yes, "Jah");
            AddButton(box, QMessageBox::No, "Ei");
            AddButton(box, QMessageBox::Cancel, "Tühista");
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            AddButton(box, QMessageBox::Yes, "Jah");
            AddButton(box, QMessageBox::No, "Ei");
            box.setDefaultButton(QMessageBox::Yes);
            // There is no Cancel here, so Escape means No.
            box.setEscapeButton(QMessageBox::No);
            break;
    }
}

MessageAnswer QtMessages::Show(MessageKind kind, std::string_view text, MessageButtons buttons) {
    QMessageBox box;
    BuildMessageBox(box, kind, text, buttons);
    // The interceptor gets the finished box and gives the answer itself; the box is not executed.
    if (interceptor) return interceptor(box);
    switch (box.exec()) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        // Reached for the OK button and for any other result of exec(). The answer is then the one
        // that declines, as far as the buttons offer it: Cancel, else No, else Ok.
        default:
            switch (buttons) {
                case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
                case MessageButtons::YesNo: return MessageAnswer::No;
                case MessageButtons::Ok: return MessageAnswer::Ok;
            }
            return MessageAnswer::Ok;
    }
}

void QtClipboard::SetText(std::string_view text) { QGuiApplication::clipboard()->setText(ToQ(text)); }

std::string QtClipboard::GetText() { return FromQ(QGuiApplication::clipboard()->text()); }

void QtHelp::ShowTopic(std::string_view topic) { ShowHelpTopic(topic); }

// The files service in force is read before the assignment and so is kept. The other three are
// pointers to members, so this object must outlive their use.
void QtServices::Install() { Platform() = Services{&messages, &clipboard, &help, Platform().Files}; }

// Made on the first call and kept until the program ends. Getting it installs nothing; that takes
// a call of Install().
QtServices& EditorServices() {
    static QtServices services;
    return services;
}

}  // namespace lindar
