#include "backends/desktop/SdlClipboard.h"

#include <SDL.h>

#include "platform/base/Log.h"

namespace Platform::Desktop {

void SdlClipboard::Copy(const std::string& text, CopyDone done) {
    const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
    if (!copied) Log::Warning(std::string("clipboard: cannot copy: ") + SDL_GetError());
    if (done) done(copied);
}

void SdlClipboard::AskForText(TextReply reply) {
    // SDL hands out a copy that is ours to free, also when the clipboard is empty.
    char* held = SDL_GetClipboardText();
    std::string text = held ? held : "";
    SDL_free(held);
    if (reply) reply(std::move(text));
}

}  // namespace Platform::Desktop
