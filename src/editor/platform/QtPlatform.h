// The Qt implementations of the platform services, installed by the editor at start-up.
#pragma once

#include <QMessageBox>
#include <functional>

#include "core/platform/Platform.h"

namespace lindar {

// Message boxes with the icon of their kind, the Estonian titles and buttons, CR as a line break.
class QtMessages : public IMessages {
public:
    MessageAnswer Show(MessageKind kind, std::string_view text, MessageButtons buttons) override;

    // Test seam: when set, every box is built and handed to it instead of being executed; the hook
    // returns the answer. Lets GUI tests inspect a box without blocking.
    std::function<MessageAnswer(QMessageBox&)> interceptor;
};

// Builds the box that Show would execute (exposed for tests and for the interceptor).
void BuildMessageBox(QMessageBox& box, MessageKind kind, std::string_view text, MessageButtons buttons);

class QtClipboard : public IClipboard {
public:
    void SetText(std::string_view text) override;
    std::string GetText() override;
};

// Help: shows the topic's page in the help window (HelpWindow.h).
class QtHelp : public IHelp {
public:
    void ShowTopic(std::string_view topic) override;
};

// The Qt services of the editor, living for the whole run.
struct QtServices {
    QtMessages messages;
    QtClipboard clipboard;
    QtHelp help;
    // Installs them into Platform(); files stay the POSIX ones.
    void Install();
};
QtServices& EditorServices();

}  // namespace lindar
