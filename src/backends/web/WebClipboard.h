#pragma once
// The save code's way in and out of the phone page. A copy goes to navigator.clipboard where the
// browser allows it (a secure context); where it does not, or refuses, the page shows the code
// in a field of its own, selected, for the player to copy by hand. Pasting always goes through
// that field: the player pastes or types the code and confirms, or cancels. Answers come on a
// later turn of the browser's loop.
#include "platform/input/ClipboardDevice.h"

namespace Platform::Web {

class WebClipboard final : public ClipboardDevice {
public:
    WebClipboard();
    ~WebClipboard() override;

    void Copy(const std::string& text, CopyDone done) override;
    void AskForText(TextReply reply) override;

    // From the page's JavaScript; public for the C callbacks only.
    void Copied(bool copied);
    void TextGiven(const char* text);
    void GaveUp();

private:
    CopyDone copyDone_;
    TextReply reply_;
};

}  // namespace Platform::Web
