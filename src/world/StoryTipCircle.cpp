/*
 * Asks the UI manager for the page of storyId when an object tagged Player enters the trigger, and
 * hasShown keeps later entries silent until ResetStatus.
 */
#include "world/StoryTipCircle.h"

#include "platform/core/Fields.h"
#include "platform/physics2d/Collider2D.h"
#include "ui/GameStoryTip.h"
#include "ui/UIManager.h"

namespace Quillfen::UI {

void StoryTipCircle::Describe(Platform::Fields& fields) { fields.Field("storyId", storyId); }

void StoryTipCircle::Awake() { GameStoryTip::PreloadStoryPicture(storyId); }

void StoryTipCircle::OnTriggerEnter2D(Platform::Collider2D& other) {
    // Other colliders passing through leave the marker armed.
    if (!other.gameObject().CompareTag("Player") || hasShown) return;
    ShowStoryTip(storyId);
    hasShown = true;
}

void StoryTipCircle::ResetStatus() { hasShown = false; }

void StoryTipCircle::ShowStoryTip(int id) {
    if (GameLogic::UIManager* ui = GameLogic::UIManager::Instance) ui->ShowStoryTip(id);
}

}  // namespace Quillfen::UI
