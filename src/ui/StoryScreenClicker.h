#pragma once
// The tap handler of the two intro pages a new player sees: a tap on the first shows the second;
// the second starts the first flight through the button the scene binds to it.
#include "platform/core/Component.h"
#include "platform/ui/ButtonListener.h"

namespace Quillfen::GameLogic {

class StoryScreenClicker : public Platform::ButtonListener {
public:
    void Describe(Platform::Fields& fields) override;
    void OnPointerClick() override;
    void OnButtonClick(Platform::Button& button) override;

    // Leaves the story for the first flight; the pages go 0.5 s later.
    void StartGameFromStory();

private:
    void DelayClearScreen();

    int storyPageIndex = 1;  // which intro page this handler sits on
};

}  // namespace Quillfen::GameLogic
