// The process-wide table of platform services.
#include "core/platform/Platform.h"

#include "core/platform/PlainPlatform.h"

namespace lindar {

// Keeps one table of service pointers through which the model's requests are routed. The plain
// services are built on the first call, and the table is returned by reference, so assigning to it
// redirects later requests. ScopedServices swaps pointers without owning the services, which must
// therefore outlive their installation.
Services& Platform() {
    static PlainMessages messages;
    static PlainClipboard clipboard;
    static PlainHelp help;
    static PosixFiles files;
    static Services services{&messages, &clipboard, &help, &files};
    return services;
}

MessageAnswer ShowMessage(MessageKind kind, std::string_view text, MessageButtons buttons) {
    return Platform().Messages->Show(kind, text, buttons);
}

std::string PathFromCurrentDirectory(const std::string& path) {
    std::string dir = Platform().Files->CurrentDirectory();
    // The closing slash lets a file directly inside match fully: with "/home/a", the path
    // "/home/a/x" gives "x" rather than "a/x".
    if (dir.empty() || dir.back() != '/') dir += '/';
    std::size_t cut = 0;  // just after the last '/' of the common beginning
    for (std::size_t i = 0; i < dir.size() && i < path.size() && dir[i] == path[i]; ++i) {
        if (path[i] == '/') cut = i + 1;
    }
    return path.substr(cut);
}

ScopedServices::ScopedServices(Services services) : FSaved(Platform()) {
    Services& current = Platform();
    if (services.Messages) current.Messages = services.Messages;
    if (services.Clipboard) current.Clipboard = services.Clipboard;
    if (services.Help) current.Help = services.Help;
    if (services.Files) current.Files = services.Files;
}

// Puts back the whole saved table, so nested scopes must end in reverse order.
ScopedServices::~ScopedServices() { Platform() = FSaved; }

}  // namespace lindar
