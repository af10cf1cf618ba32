/*
 * Carries text between the game and the page, with answers that come back through callbacks. Copy
 * and AskForText each store the caller's callback, pass the field's words and then start the
 * request; the exported C functions find the one clipboard through theClipboard and finish it. One
 * callback of each kind is held, so a second request before the answer replaces the first.
 */
#include "backends/web/WebClipboard.h"

#include <emscripten.h>

#include <utility>

#include "backends/web/Browser.h"

namespace Platform::Web {
namespace {

WebClipboard* theClipboard = nullptr;  // the page's callbacks reach the one clipboard through it

}  // namespace

WebClipboard::WebClipboard() { theClipboard = this; }

WebClipboard::~WebClipboard() {
    if (theClipboard == this) theClipboard = nullptr;
}

void WebClipboard::PassWords() const {
    if (!words_) return;
    const FieldWords words = words_();
    duskcrow_browser_set_field_words(words.paste.c_str(), words.copy.c_str(), words.ok.c_str(), words.done.c_str(),
                                     words.cancel.c_str());
}

void WebClipboard::Copy(const std::string& text, CopyDone done) {
    copyDone_ = std::move(done);
    PassWords();
    duskcrow_browser_copy(text.c_str());
}

void WebClipboard::AskForText(TextReply reply) {
    reply_ = std::move(reply);
    PassWords();
    duskcrow_browser_ask_for_code();
}

void WebClipboard::Copied(bool copied) {
    // Moved out and cleared before the call, so a callback that starts another copy does not have
    // its new callback wiped afterwards.
    CopyDone done = std::move(copyDone_);
    copyDone_ = nullptr;
    if (done) done(copied);
}

void WebClipboard::TextGiven(const char* text) {
    TextReply reply = std::move(reply_);
    reply_ = nullptr;
    if (reply) reply(text ? text : "");
}

// The reply is dropped without being called.
void WebClipboard::GaveUp() { reply_ = nullptr; }

}  // namespace Platform::Web

extern "C" {

EMSCRIPTEN_KEEPALIVE void duskcrow_clipboard_copied(int copied) {
    if (Platform::Web::theClipboard) Platform::Web::theClipboard->Copied(copied != 0);
}

EMSCRIPTEN_KEEPALIVE void duskcrow_clipboard_text(const char* text) {
    if (Platform::Web::theClipboard) Platform::Web::theClipboard->TextGiven(text);
}

EMSCRIPTEN_KEEPALIVE void duskcrow_clipboard_gave_up() {
    if (Platform::Web::theClipboard) Platform::Web::theClipboard->GaveUp();
}

}  // extern "C"
