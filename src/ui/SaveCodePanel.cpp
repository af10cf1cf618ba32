/*
 * Shows the saved progress as a text code and replaces that progress with a code the player
 * brings. Refresh exports the code into code_, which CopyCode hands to the clipboard. EnterCode
 * asks for text, and the reply arrives later in TakeCode, which imports it and redraws the panel,
 * the world and the home screen. The current message is held as text keys, so a language change
 * can redraw it without knowing what caused it.
 */
#include "ui/SaveCodePanel.h"

#include <algorithm>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Clipboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/LanguageManager.h"
#include "ui/GameHud.h"
#include "ui/UIManager.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"

namespace Quillfen::UI {

using GameLogic::DataManager;
using GameLogic::LanguageManager;
using GameLogic::SaveCode;

void SaveCodePanel::Describe(Platform::Fields& fields) {
    fields.Reference("codeText", codeText);
    fields.Reference("messageText", messageText);
    fields.Reference("copyBtn", copyBtn);
    fields.Reference("enterBtn", enterBtn);
}

void SaveCodePanel::Start() {
    if (copyBtn) copyBtn->onClick.Subscribe(*this, [this] { CopyCode(); });
    if (enterBtn) enterBtn->onClick.Subscribe(*this, [this] { EnterCode(); });
}

void SaveCodePanel::Refresh() {
    // An export without a value becomes "", which ShowCode replaces with the "savecode.unwritable"
    // text and CopyCode declines to copy.
    code_ = DataManager::ExportSaveCode().value_or("");
    ShowCode();
    ShowMessage("");
}

void SaveCodePanel::CopyCode() {
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
    if (code_.empty()) return;
    // The callback holds a weak pointer instead of `this`: once the panel is destroyed, self_ is
    // released, lock() gives null and the late reply is dropped.
    std::weak_ptr<SaveCodePanel*> panel = self_;
    Platform::Clipboard::Copy(code_, [panel](bool copied) {
        if (const auto alive = panel.lock())
            (*alive)->ShowMessage(copied ? "savecode.copied" : "savecode.no_clipboard");
    });
}

void SaveCodePanel::EnterCode() {
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
    std::weak_ptr<SaveCodePanel*> panel = self_;
    const bool asked = Platform::Clipboard::AskForText([panel](std::string text) {
        if (const auto alive = panel.lock()) (*alive)->TakeCode(text);
    });
    if (!asked) ShowMessage("savecode.no_paste");
}

void SaveCodePanel::TakeCode(const std::string& text) {
    // A refusal returns before code_ is touched, so the panel goes on showing the player's own
    // code beside the reason.
    const SaveCode::Result result = DataManager::ImportSaveCode(text, HighestMountain());
    if (result.problem != SaveCode::Problem::None) {
        ShowMessage("savecode.refused", ProblemKey(result.problem));
        return;
    }
    ShowTakenProgress();
    // The code is exported again from the store, not echoed from `text`, so the panel shows what
    // is saved now.
    code_ = DataManager::ExportSaveCode().value_or("");
    ShowCode();
    ShowMessage("savecode.taken");
}

void SaveCodePanel::OnLanguageChanged() {
    ShowCode();
    ShowMessage(messageKey_, reasonKey_);
}

void SaveCodePanel::ShowCode() {
    if (codeText) codeText->SetText(code_.empty() ? LanguageManager::Text("savecode.unwritable") : code_);
}

std::string_view SaveCodePanel::ProblemKey(SaveCode::Problem problem) {
    switch (problem) {
        case SaveCode::Problem::None: return "";
        case SaveCode::Problem::Empty: return "savecode.empty";
        case SaveCode::Problem::BadLetter: return "savecode.bad_letter";
        case SaveCode::Problem::WrongLength: return "savecode.wrong_length";
        case SaveCode::Problem::Damaged: return "savecode.damaged";
        case SaveCode::Problem::NewerFormat: return "savecode.newer_format";
        case SaveCode::Problem::OutOfRange: return "savecode.out_of_range";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "savecode.damaged";
}

void SaveCodePanel::ShowMessage(std::string_view key, std::string_view reasonKey) {
    // Only views are stored, so every key must outlive the panel. The callers pass string literals
    // or ProblemKey's literals; a key built in a temporary string would dangle by the next
    // OnLanguageChanged.
    messageKey_ = key;
    reasonKey_ = reasonKey;
    if (!messageText) return;
    if (key.empty())
        messageText->SetText("");
    else if (reasonKey.empty())
        messageText->SetText(LanguageManager::Text(key));
    else
        messageText->SetText(LanguageManager::Fill(key, LanguageManager::Text(reasonKey)));
}

// Gives ImportSaveCode its upper mountain index: indices 1, 4 and 2 give 4. Without a manager or
// any controller the result is 0.
int SaveCodePanel::HighestMountain() {
    int highest = 0;
    if (const MountainManager* mountains = MountainManager::Instance)
        for (const Platform::SceneObject* object : mountains->Mountains())
            if (const auto* mountain = object->GetComponent<GameLogic::MountainController>())
                highest = std::max(highest, mountain->GetMountainIndex());
    return highest;
}

void SaveCodePanel::ShowTakenProgress() {
    if (MountainManager* mountains = MountainManager::Instance) mountains->UpdateMountainStatus();
    // The settings stay open over the home screen of the mountain the code rests at.
    if (GameHud* hud = gameObject().scene().FindComponent<GameHud>()) hud->UpdateLightCount();
    // ShowHomeScreen reads the current mountain afresh, so the camera jumps to the one the code
    // brought.
    if (GameLogic::UIManager* ui = GameLogic::UIManager::Instance) ui->ShowHomeScreen(GameLogic::ShowHomeCase::Start);
}

}  // namespace Quillfen::UI
