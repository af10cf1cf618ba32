#pragma once
// A clipboard that holds its text in memory, for the tests: copies land in text(), and a request
// for text is answered at once with what it holds, or, while held back, when Answer is called.
#include <string>
#include <utility>

#include "platform/input/Clipboard.h"

namespace Platform {

class MemoryClipboard final : public ClipboardDevice {
public:
    void Copy(const std::string& text, CopyDone done) override {
        if (refuseCopies_) {
            if (done) done(false);
            return;
        }
        text_ = text;
        if (done) done(true);
    }
    void AskForText(TextReply reply) override {
        if (holdBack_) {
            pending_ = std::move(reply);
            return;
        }
        if (reply) reply(text_);
    }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // A clipboard the system will not let us write to (a page that is not a secure context).
    void RefuseCopies(bool refuse) { refuseCopies_ = refuse; }
    // Requests wait for Answer, as the page's field waits for the player.
    void HoldBack(bool hold) { holdBack_ = hold; }
    bool IsAsked() const { return bool(pending_); }
    void Answer(const std::string& text) {
        TextReply reply = std::move(pending_);
        pending_ = nullptr;
        if (reply) reply(text);
    }

private:
    std::string text_;
    bool refuseCopies_ = false;
    bool holdBack_ = false;
    TextReply pending_;
};

}  // namespace Platform
