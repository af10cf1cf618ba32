#pragma once
// The save code's way in and out of the phone page. A copy goes to navigator.clipboard where the
// browser allows it (a secure context); where it does not, or refuses, the page shows the code
// in a field of its own, selected, for the player to copy by hand. Pasting always goes through
// that field: the player pastes or types the code and confirms, or cancels. Answers come on a
// later turn of the browser's loop.
#include <functional>
#include <string>

#include "platform/input/ClipboardDevice.h"

namespace Platform::Web {

class WebClipboard final : public ClipboardDevice {
public:
    WebClipboard();
    ~WebClipboard() override;

    // What the field says, in the player's language at the moment it shows.
    struct FieldWords {
        std::string paste;   // above an empty field
        std::string copy;    // above the code to copy by hand
        std::string ok;      // takes the pasted code
        std::string done;    // closes the code shown
        std::string cancel;  // gives up pasting
    };
    void UseWords(std::function<FieldWords()> words) { words_ = std::move(words); }

    void Copy(const std::string& text, CopyDone done) override;
    void AskForText(TextReply reply) override;

    // From the page's JavaScript; public for the C callbacks only.
    void Copied(bool copied);
    void TextGiven(const char* text);
    void GaveUp();

private:
    void PassWords() const;

    std::function<FieldWords()> words_;
    CopyDone copyDone_;
    TextReply reply_;
};

}  // namespace Platform::Web
