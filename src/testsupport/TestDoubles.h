// Test doubles of the platform services: they record what was asked and answer from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/platform/Platform.h"

namespace lindar {

struct RecordedMessage {
    MessageKind kind;
    std::string text;  // code page 1257, as shown
    MessageButtons buttons;
};

// Records every message; answers with the next scripted answer, or OK / Yes when the script is empty.
class RecordingMessages : public IMessages {
public:
    MessageAnswer Show(MessageKind kind, std::string_view text, MessageButtons buttons) override;
    void Script(MessageAnswer answer) { FAnswers.push_back(answer); }

    std::vector<RecordedMessage> messages;
    // The texts of all messages in UTF-8, for readable assertions.
    std::vector<std::string> TextsUtf8() const;

private:
    std::deque<MessageAnswer> FAnswers;
};

class RecordingHelp : public IHelp {
public:
    void ShowTopic(std::string_view topic) override { topics.emplace_back(topic); }
    std::vector<std::string> topics;
};

// A clipboard that is only a string.
class FakeClipboard : public IClipboard {
public:
    void SetText(std::string_view t) override { text = t; }
    std::string GetText() override { return text; }
    std::string text;
};

// Installs a RecordingMessages, a FakeClipboard and a RecordingHelp for the lifetime of a test.
class TestPlatform {
public:
    TestPlatform();
    RecordingMessages messages;
    FakeClipboard clipboard;
    RecordingHelp help;

private:
    ScopedServices FScope;
};

}  // namespace lindar
