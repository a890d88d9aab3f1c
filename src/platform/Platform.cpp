// The process-wide table of platform services.
#include "platform/Platform.h"

#include "platform/PlainPlatform.h"

namespace lindar {

// Hands out one shared table of service pointers, filled at first with the plain implementations;
// ScopedServices swaps entries in place and puts the saved table back when destroyed.
Services& Platform() {
    static PlainMessages messages;
    static PlainClipboard clipboard;
    static PlainHelp help;
    static PosixFiles files;
    static Services services{&messages, &clipboard, &help, &files};
    return services;
}

MessageAnswer ShowMessage(MessageKind kind, std::string_view text, MessageButtons buttons) {
    return Platform().messages->Show(kind, text, buttons);
}

ScopedServices::ScopedServices(Services services) : FSaved(Platform()) {
    Services& current = Platform();
    // A null entry keeps the service now in force.
    if (services.messages) current.messages = services.messages;
    if (services.clipboard) current.clipboard = services.clipboard;
    if (services.help) current.help = services.help;
    if (services.files) current.files = services.files;
}

// The whole table is restored, so nested scopes must end in reverse order.
ScopedServices::~ScopedServices() { Platform() = FSaved; }

}  // namespace lindar
