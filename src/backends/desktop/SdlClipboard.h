#pragma once
// The desktop's system clipboard through SDL: a copy lands there at once, and a request for text
// is answered at once with what the clipboard holds (empty when it holds no text). Needs SDL's
// video started (the window).
#include "platform/input/ClipboardDevice.h"

namespace Platform::Desktop {

class SdlClipboard final : public ClipboardDevice {
public:
    void Copy(const std::string& text, CopyDone done) override;
    void AskForText(TextReply reply) override;
};

}  // namespace Platform::Desktop
