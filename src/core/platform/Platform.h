// The platform services the model reaches: message boxes, clipboard, help and files.
//
// The model never calls a window system. The program installs its implementations once at start-up
// (the editor the Qt ones, lindar-run the plain ones); tests install doubles with ScopedServices.
// All texts crossing these interfaces are code page 1257, as the model holds them.
#pragma once

#include <string>
#include <string_view>

namespace lindar {

enum class MessageKind { Error, Warning, Information, Confirmation };
enum class MessageButtons { Ok, YesNoCancel, YesNo };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Shows a modal box; a CR in the text breaks the line. Titles: "Viga", "Hoiatus", "Teade", "Kinnitus".
class IMessages {
public:
    virtual ~IMessages() = default;
    virtual MessageAnswer Show(MessageKind kind, std::string_view text, MessageButtons buttons) = 0;
};

// Plain text on the system clipboard.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(std::string_view text) = 0;
    // Empty when the clipboard holds no text.
    virtual std::string GetText() = 0;
};

// Opens the help at a named topic, e.g. "TuringiMasin".
class IHelp {
public:
    virtual ~IHelp() = default;
    virtual void ShowTopic(std::string_view topic) = 0;
};

// Paths are native byte strings (UTF-8 here), not code page 1257.
class IFiles {
public:
    virtual ~IFiles() = default;
    virtual bool Exists(const std::string& path) = 0;
    // Makes `to` a copy of the file at `from` (a hard link or copied bytes), which keeps its name;
    // fails (returns false) when `to` exists.
    virtual bool CopyNoReplace(const std::string& from, const std::string& to) = 0;
    virtual bool Delete(const std::string& path) = 0;
    virtual std::string ExecutableDirectory() = 0;
    virtual std::string CurrentDirectory() = 0;
};

struct Services {
    IMessages* Messages;
    IClipboard* Clipboard;
    IHelp* Help;
    IFiles* Files;
};

// The services in force; the plain ones (messages to standard error) until the program installs others.
// Installed and read on the main thread only.
Services& Platform();

// Shorthand: shows a message through Platform().messages.
MessageAnswer ShowMessage(MessageKind kind, std::string_view text, MessageButtons buttons = MessageButtons::Ok);

// A file path as a window names it: the part after the last '/' of its common beginning with
// Platform().files->CurrentDirectory(), so relative to that directory when the file lies below it.
std::string PathFromCurrentDirectory(const std::string& path);

// Installs services for its lifetime and restores the previous ones after; members left null keep theirs.
class ScopedServices {
public:
    explicit ScopedServices(Services services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services FSaved;
};

}  // namespace lindar
