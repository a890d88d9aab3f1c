// Gathering a reader's messages into one box.
#include "core/platform/MessageBatch.h"

#include <algorithm>

namespace lindar {
namespace {

// Collects messages while a batch is installed as the message service and passes them on as one
// text when the batch is destroyed. Show only records a text or counts its repeat; the destructor
// joins the entries with CR and hands them to the service that was in force before. The ranks here
// decide which kind that box takes, since the enum's own order does not follow seriousness.
int Seriousness(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error: return 3;
        case MessageKind::Warning: return 2;
        case MessageKind::Confirmation: return 1;
        case MessageKind::Information: return 0;
    }
    return 0;
}

}  // namespace

// FShown must be initialized before FInstalled, as the member order ensures; otherwise it would
// point at this batch.
MessageBatch::MessageBatch(std::string repeated)
    : FRepeated(std::move(repeated)), FShown(Platform().Messages), FInstalled({this, nullptr, nullptr, nullptr}) {}

MessageBatch::~MessageBatch() {
    if (FEntries.empty()) return;
    std::string text;
    for (const Entry& entry : FEntries) {
        if (!text.empty()) text += '\r';
        text += entry.text;
        if (entry.times > 1) {
            // A text that came three times has `times` 3, so "%u" becomes 2.
            std::string more = FRepeated;
            if (const auto at = more.find("%u"); at != std::string::npos)
                more.replace(at, 2, std::to_string(entry.times - 1));
            text += '\r' + more;
        }
    }
    FShown->Show(FKind, text, MessageButtons::Ok);
}

MessageAnswer MessageBatch::Show(MessageKind kind, std::string_view text, MessageButtons buttons) {
    const auto same = std::find_if(FEntries.begin(), FEntries.end(), [&](const Entry& e) { return e.text == text; });
    if (same != FEntries.end()) {
        ++same->times;
    } else {
        FEntries.push_back({std::string(text), 1});
    }
    if (FEntries.size() == 1 || Seriousness(kind) > Seriousness(FKind)) FKind = kind;
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
}

}  // namespace lindar
