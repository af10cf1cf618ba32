#pragma once
// Copies text out of the game and asks for text to paste, on the installed device. With none
// installed (the headless runner) nothing is copied and no text comes.
#include "platform/input/ClipboardDevice.h"

namespace Platform {

class Clipboard {
public:
    Clipboard() = delete;

    static void Copy(const std::string& text, ClipboardDevice::CopyDone done);
    // False, and `reply` is never called, when there is no device to ask.
    static bool AskForText(ClipboardDevice::TextReply reply);

    // Installs `device` (nullptr: none) and returns the one installed before.
    static ClipboardDevice* SetDevice(ClipboardDevice* device);
    static ClipboardDevice* Device();
};

// Installs a device for the life of the scope and puts the previous one back.
class ScopedClipboardDevice {
public:
    explicit ScopedClipboardDevice(ClipboardDevice& device) : previous_(Clipboard::SetDevice(&device)) {}
    ~ScopedClipboardDevice() { Clipboard::SetDevice(previous_); }
    ScopedClipboardDevice(const ScopedClipboardDevice&) = delete;
    ScopedClipboardDevice& operator=(const ScopedClipboardDevice&) = delete;

private:
    ClipboardDevice* previous_;
};

}  // namespace Platform
