#pragma once
// The save code on the settings popup: the whole progress as a code to copy on one device, and
// a code from another taken in. A code that cannot be read is refused with the reason and
// changes nothing; one that is read replaces the progress, and the home screen shows it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "progress/LanguageListener.h"
#include "progress/SaveCode.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Quillfen::UI {

class SaveCodePanel : public Platform::Component, public GameLogic::LanguageListener {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;
    void OnLanguageChanged() override;

    // Each time the popup opens: the code of the saved progress, no message.
    void Refresh();
    // What the player gave to paste, typed or from the clipboard.
    void TakeCode(const std::string& text);


private:
    static std::string_view ProblemKey(GameLogic::SaveCode::Problem problem);
    void CopyCode();
    void EnterCode();
    void ShowCode();
    // The text of `key` (none for ""), with the text of `reasonKey` in its "{reason}".
    void ShowMessage(std::string_view key, std::string_view reasonKey = {});
    static int HighestMountain();
    void ShowTakenProgress();

    Platform::Text* codeText = nullptr;
    Platform::Text* messageText = nullptr;
    Platform::Button* copyBtn = nullptr;
    Platform::Button* enterBtn = nullptr;

    std::string code_;  // empty when the progress holds what no code carries
    // The message shown, kept as keys so that it can be shown again in another language.
    std::string_view messageKey_;
    std::string_view reasonKey_;
    // Replies of the page's clipboard and field can come after this panel is gone.
    std::shared_ptr<SaveCodePanel*> self_ = std::make_shared<SaveCodePanel*>(this);
};

}  // namespace Quillfen::UI
