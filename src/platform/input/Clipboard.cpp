/*
 * Forwards copy and paste requests to one device pointer shared by the whole program and not owned
 * here, so a device has to outlive its installation.
 */
#include "platform/input/Clipboard.h"

#include <utility>

namespace Platform {
namespace {
ClipboardDevice* current = nullptr;
}

void Clipboard::Copy(const std::string& text, ClipboardDevice::CopyDone done) {
    // With no device `done`, if set, still hears false, before Copy returns.
    if (current)
        current->Copy(text, std::move(done));
    else if (done)
        done(false);
}

bool Clipboard::AskForText(ClipboardDevice::TextReply reply) {
    if (!current) return false;
    current->AskForText(std::move(reply));
    return true;
}

ClipboardDevice* Clipboard::SetDevice(ClipboardDevice* device) {
    ClipboardDevice* previous = current;
    current = device;
    return previous;
}

ClipboardDevice* Clipboard::Device() { return current; }

}  // namespace Platform
