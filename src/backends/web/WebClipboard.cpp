#include "backends/web/WebClipboard.h"

#include <emscripten.h>

#include <utility>

namespace Platform::Web {
namespace {

WebClipboard* theClipboard = nullptr;  // the page's callbacks reach the one clipboard through it

// clang-format off
// The field: made once, shown over the game for a code to copy (read-only, selected) or to paste
// (empty, with a cancel button). Keys typed there stay there, so they do not steer the crow.
EM_JS(void, ShowCodeField, (const char* text, int editable), {
    var value = UTF8ToString(text);
    var box = document.getElementById('save-code');
    if (!box) {
        box = document.createElement('div');
        box.id = 'save-code';
        box.setAttribute('role', 'dialog');
        box.style.cssText = 'position:fixed;inset:0;display:none;align-items:center;justify-content:center;' +
            'background:rgba(20,16,32,0.88);z-index:10;font:18px/1.5 sans-serif;color:#ffe9b0;touch-action:auto';
        box.innerHTML =
            '<form style="background:#2a2140;border:2px solid #c9a15a;border-radius:12px;padding:20px;' +
            'width:min(86vw,420px);box-sizing:border-box;text-align:center">' +
            '<label for="save-code-text" id="save-code-label" style="display:block;margin-bottom:12px"></label>' +
            '<input id="save-code-text" autocomplete="off" autocapitalize="characters" spellcheck="false" ' +
            'maxlength="64" style="width:100%;box-sizing:border-box;font:22px/1.4 monospace;padding:10px;' +
            'border-radius:8px;border:1px solid #c9a15a;background:#141020;color:#ffe9b0;text-align:center;' +
            '-webkit-user-select:text;user-select:text">' +
            '<div style="display:flex;gap:12px;justify-content:center;margin-top:16px">' +
            '<button type="button" id="save-code-cancel" style="min-width:96px;min-height:48px;font:18px sans-serif"></button>' +
            '<button type="submit" id="save-code-ok" style="min-width:96px;min-height:48px;font:18px sans-serif"></button>' +
            '</div></form>';
        document.body.appendChild(box);
        var stop = function(event) { event.stopPropagation(); };
        box.addEventListener('keydown', stop);
        box.addEventListener('keyup', stop);
        var field = document.getElementById('save-code-text');
        var close = function() { box.style.display = 'none'; field.blur(); };
        box.querySelector('form').addEventListener('submit', function(event) {
            event.preventDefault();
            close();
            if (!box.duskcrowEditable) return;
            var typed = field.value;
            var size = lengthBytesUTF8(typed) + 1;
            var buffer = _malloc(size);
            stringToUTF8(typed, buffer, size);
            _duskcrow_clipboard_text(buffer);
            _free(buffer);
        });
        document.getElementById('save-code-cancel').addEventListener('click', function() {
            close();
            _duskcrow_clipboard_gave_up();
        });
    }
    var field = document.getElementById('save-code-text');
    var words = Module.duskcrowFieldWords || {};
    box.duskcrowEditable = !!editable;
    document.getElementById('save-code-label').textContent = editable ? words.paste : words.copy;
    document.getElementById('save-code-ok').textContent = editable ? words.ok : words.done;
    document.getElementById('save-code-cancel').textContent = words.cancel;
    document.getElementById('save-code-cancel').style.display = editable ? "" : 'none';
    field.value = value;
    field.readOnly = !editable;
    box.style.display = 'flex';
    field.focus();
    if (!editable) field.select();
});

EM_JS(void, SetFieldWords, (const char* paste, const char* copy, const char* ok, const char* done, const char* cancel), {
    Module.duskcrowFieldWords = {paste: UTF8ToString(paste), copy: UTF8ToString(copy), ok: UTF8ToString(ok),
                                 done: UTF8ToString(done), cancel: UTF8ToString(cancel)};
});

EM_JS(void, CopyToClipboard, (const char* text), {
    var value = UTF8ToString(text);
    var byHand = function() {
        _duskcrow_show_code_field(text, 0);
        _duskcrow_clipboard_copied(0);
    };
    if (navigator.clipboard && window.isSecureContext) {
        navigator.clipboard.writeText(value).then(function() { _duskcrow_clipboard_copied(1); }, function() {
            // The text pointer is gone by now: show the value kept here.
            var size = lengthBytesUTF8(value) + 1;
            var buffer = _malloc(size);
            stringToUTF8(value, buffer, size);
            _duskcrow_show_code_field(buffer, 0);
            _free(buffer);
            _duskcrow_clipboard_copied(0);
        });
    } else {
        byHand();
    }
});
// clang-format on

}  // namespace

WebClipboard::WebClipboard() { theClipboard = this; }

WebClipboard::~WebClipboard() {
    if (theClipboard == this) theClipboard = nullptr;
}

void WebClipboard::PassWords() const {
    if (!words_) return;
    const FieldWords words = words_();
    SetFieldWords(words.paste.c_str(), words.copy.c_str(), words.ok.c_str(), words.done.c_str(), words.cancel.c_str());
}

void WebClipboard::Copy(const std::string& text, CopyDone done) {
    copyDone_ = std::move(done);
    PassWords();
    CopyToClipboard(text.c_str());
}

void WebClipboard::AskForText(TextReply reply) {
    reply_ = std::move(reply);
    PassWords();
    ShowCodeField("", 1);
}

void WebClipboard::Copied(bool copied) {
    CopyDone done = std::move(copyDone_);
    copyDone_ = nullptr;
    if (done) done(copied);
}

void WebClipboard::TextGiven(const char* text) {
    TextReply reply = std::move(reply_);
    reply_ = nullptr;
    if (reply) reply(text ? text : "");
}

void WebClipboard::GaveUp() { reply_ = nullptr; }

}  // namespace Platform::Web

extern "C" {

EMSCRIPTEN_KEEPALIVE void duskcrow_show_code_field(const char* text, int editable) {
    Platform::Web::ShowCodeField(text, editable);
}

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
