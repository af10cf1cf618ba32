/*
 * Moves the whole progress between the store and a text code. Refresh, which SettingScreen calls
 * on each opening, exports the code and keeps it in code_, from where CopyCode hands it to the
 * clipboard. EnterCode asks for text and passes the reply to TakeCode, which imports it and either
 * shows the refusal or brings the world and home screen up to date. Clipboard replies reach the
 * panel through a weak pointer to self_.
 */
#include "ui/SaveCodePanel.h"

#include <algorithm>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Clipboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/UIManager.h"
#include "world/MountainController.h"
#include "world/MountainManager.h"

namespace Quillfen::UI {

using GameLogic::DataManager;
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
    // An export without a value becomes an empty code_, which CopyCode takes as nothing to copy;
    // the label's substitute text never enters code_.
    code_ = DataManager::ExportSaveCode().value_or("");
    if (codeText) codeText->SetText(code_.empty() ? "（这份进度无法写成存档码）" : code_);
    ShowMessage("");
}

void SaveCodePanel::CopyCode() {
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
    if (code_.empty()) return;
    // self_ dies with the panel, so lock() fails for a late reply and the callback does nothing;
    // capturing `this` would leave it a dangling pointer.
    std::weak_ptr<SaveCodePanel*> panel = self_;
    Platform::Clipboard::Copy(code_, [panel](bool copied) {
        if (const auto alive = panel.lock())
            (*alive)->ShowMessage(copied ? "存档码已复制" : "无法使用剪贴板，请抄下上面的存档码");
    });
}

void SaveCodePanel::EnterCode() {
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
    std::weak_ptr<SaveCodePanel*> panel = self_;
    const bool asked = Platform::Clipboard::AskForText([panel](std::string text) {
        if (const auto alive = panel.lock()) (*alive)->TakeCode(text);
    });
    // Without a request no reply will come, so the refusal shows here.
    if (!asked) ShowMessage("这里无法粘贴存档码");
}

void SaveCodePanel::TakeCode(const std::string& text) {
    // The highest mountain index in the scene goes along as the limit for what the code may hold.
    const SaveCode::Result result = DataManager::ImportSaveCode(text, HighestMountain());
    if (result.problem != SaveCode::Problem::None) {
        // For Empty the player reads "没有收到存档码，进度没有改变".
        ShowMessage(RefusalText(result.problem) + "，进度没有改变");
        return;
    }
    ShowTakenProgress();
    // Exported again from the replaced progress, so that CopyCode does not hand out the old code.
    code_ = DataManager::ExportSaveCode().value_or("");
    if (codeText) codeText->SetText(code_);
    ShowMessage("已读取存档码，进度已替换");
}

std::string SaveCodePanel::RefusalText(SaveCode::Problem problem) {
    switch (problem) {
        case SaveCode::Problem::None: return "";
        case SaveCode::Problem::Empty: return "没有收到存档码";
        case SaveCode::Problem::BadLetter: return "存档码里有不属于存档码的字符";
        case SaveCode::Problem::WrongLength: return "存档码应为十六个字母，长度不对";
        case SaveCode::Problem::Damaged: return "存档码有误或不完整";
        case SaveCode::Problem::NewerFormat: return "这是新版游戏的存档码，请先更新游戏";
        case SaveCode::Problem::OutOfRange: return "存档码里的进度超出了这个世界";
    }
    // Reached only by a value outside the enumerators; it reads like Damaged.
    return "存档码有误或不完整";
}

void SaveCodePanel::ShowMessage(const std::string& text) {
    if (messageText) messageText->SetText(text);
}

// Indices 1, 4 and 3 give 4; with no manager or no mountain it is 0.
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
    if (GameLogic::UIManager* ui = GameLogic::UIManager::Instance) {
        ui->UpdateLightCount();
        // Reads the current mountain from DataManager, so the import must come first.
        ui->ShowHomeScreen(GameLogic::ShowHomeCase::Start);
    }
}

}  // namespace Quillfen::UI
