// One message box for everything a reader has to say about one file.
#pragma once

#include <string>
#include <vector>

#include "core/platform/Platform.h"

namespace lindar {

// While it lives, the boxes shown through Platform().messages are gathered instead of shown (each answered
// OK); at its end they are shown as one box: every different text once, in the order they first came, a
// text that came again followed on its own line by `repeated` with "%u" replaced by the number of further
// times. The box has the most serious kind among them (error, warning, information). Nothing is shown when
// nothing came. Main thread only, like the services it replaces.
class MessageBatch : private IMessages {
public:
    explicit MessageBatch(std::string repeated);
    ~MessageBatch() override;
    MessageBatch(const MessageBatch&) = delete;
    MessageBatch& operator=(const MessageBatch&) = delete;

private:
    MessageAnswer Show(MessageKind kind, std::string_view text, MessageButtons buttons) override;

    struct Entry {
        std::string text;
        int times;
    };
    std::string FRepeated;
    std::vector<Entry> FEntries;
    MessageKind FKind = MessageKind::Information;
    IMessages* FShown;  // the service that shows the gathered box
    ScopedServices FInstalled;
};

}  // namespace lindar
