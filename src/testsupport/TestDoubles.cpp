// Test doubles of the platform services.
#include "testsupport/TestDoubles.h"

#include "core/text/Cp1257.h"

namespace lindar {

// Records each message, then answers from a first-in, first-out script; once that is empty, an
// Ok-only message gets Ok and others get Yes.
MessageAnswer RecordingMessages::Show(MessageKind kind, std::string_view text, MessageButtons buttons) {
    messages.push_back({kind, std::string(text), buttons});
    if (!FAnswers.empty()) {
        const MessageAnswer answer = FAnswers.front();
        FAnswers.pop_front();
        return answer;
    }
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
}

std::vector<std::string> RecordingMessages::TextsUtf8() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(Cp1257ToUtf8(m.text));
    return texts;
}

// The doubles are declared before FScope, so they outlive the scope that holds their addresses.
TestPlatform::TestPlatform() : FScope(Services{&messages, &clipboard, &help, nullptr}) {}

}  // namespace lindar
