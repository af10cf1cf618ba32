#pragma once
// A row of buttons of which one is chosen: the joystick's size, its dead zone, fixed or floating,
// the settings' pages. The chosen one is lit and a mark sits under it, so the choice does not
// rest on colour alone. A tap on another choice reports it through OnChoiceChanged; SetChoice
// changes it quietly.
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Platform {
class Button;
class RectTransform;
}  // namespace Platform

namespace Quillfen::UI {

class ChoiceRow : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    void Start() override;

    // No event, no sound; a choice outside the row is ignored.
    void SetChoice(int choice);
    int GetChoice() const { return chosen; }

    Platform::Event<int> OnChoiceChanged;

private:
    void Choose(int choice);
    void ShowChoice();

    std::vector<Platform::Button*> choices;
    Platform::RectTransform* chosenMark = nullptr;  // moved under the chosen button
    Platform::Color chosenColor{1.0f, 0.77f, 0.42f, 1};
    Platform::Color otherColor{0.16f, 0.13f, 0.25f, 1};
    int chosen = 0;
};

}  // namespace Quillfen::UI
