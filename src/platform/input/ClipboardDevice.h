#pragma once
// What a front end offers for moving text in and out of the game (a save code): the system
// clipboard on the desktop, the clipboard or a field of its own on the phone page.
#include <functional>
#include <string>

namespace Platform {

class ClipboardDevice {
public:
    using CopyDone = std::function<void(bool copied)>;
    using TextReply = std::function<void(std::string text)>;

    virtual ~ClipboardDevice() = default;
    // `done` learns whether the text reached the clipboard, at once or on a later frame. When it
    // did not, a device that can show the text for the player to copy by hand does so.
    virtual void Copy(const std::string& text, CopyDone done) = 0;
    // `reply` gets the text the player pastes or types, at once or on a later frame; it is not
    // called when the player gives up.
    virtual void AskForText(TextReply reply) = 0;
};

}  // namespace Platform
