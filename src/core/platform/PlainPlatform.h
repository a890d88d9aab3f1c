// Plain implementations of the platform services for lindar-run: messages to standard error, a
// process-local clipboard, help that only names its topic, and POSIX files.
#pragma once

#include <iostream>

#include "core/platform/Platform.h"

namespace lindar {

// Prints "<title>: <text>" to a stream (standard error unless given) in UTF-8 (CR as a line break)
// and answers OK (Yes for questions, so a headless run never loses work by declining).
class PlainMessages : public IMessages {
public:
    explicit PlainMessages(std::ostream& out = std::cerr) : FOut(out) {}
    MessageAnswer Show(MessageKind kind, std::string_view text, MessageButtons buttons) override;

private:
    std::ostream& FOut;
};

class PlainClipboard : public IClipboard {
public:
    void SetText(std::string_view text) override { FText = text; }
    std::string GetText() override { return FText; }

private:
    std::string FText;
};

class PlainHelp : public IHelp {
public:
    void ShowTopic(std::string_view topic) override;
};

class PosixFiles : public IFiles {
public:
    bool Exists(const std::string& path) override;
    bool CopyNoReplace(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& path) override;
    std::string ExecutableDirectory() override;
    std::string CurrentDirectory() override;
};

// The Estonian title of a message box of the given kind (code page 1257).
std::string MessageTitle(MessageKind kind);

}  // namespace lindar
