/*
 * Passes taps on the intro pages to UIManager, which swaps the pages or starts the flight, and
 * clears them after a delay.
 */
#include "ui/StoryScreenClicker.h"

#include "platform/core/Fields.h"
#include "ui/UIManager.h"

namespace Quillfen::GameLogic {

namespace {
constexpr float KClearDelay = 0.5f;  // seconds the pages stay over the starting flight
}

void StoryScreenClicker::Describe(Platform::Fields& fields) { fields.Field("storyPageIndex", storyPageIndex); }

void StoryScreenClicker::OnPointerClick() {
    // Other pages ignore a bare tap and leave by their button.
    if (storyPageIndex != 1) return;
    if (UIManager* ui = UIManager::Instance) ui->ShowIntroStory2();
}

void StoryScreenClicker::OnButtonClick(Platform::Button& /*button*/) { StartGameFromStory(); }

void StoryScreenClicker::StartGameFromStory() {
    if (UIManager* ui = UIManager::Instance) ui->StartGameFromStory();
    // UIManager launches the crow after 0.3 s, so the pages still cover the take-off for about 0.2
    // s.
    Invoke(&StoryScreenClicker::DelayClearScreen, KClearDelay);
}

void StoryScreenClicker::DelayClearScreen() {
    if (UIManager* ui = UIManager::Instance) ui->ClearIntroStory();
}

}  // namespace Quillfen::GameLogic
