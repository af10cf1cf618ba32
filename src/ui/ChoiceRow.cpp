/*
 * Keeps one index, `chosen`, and redraws the row from it. Start hooks up the buttons and draws the
 * initial choice; later changes come from a tap through Choose or from code through SetChoice, and
 * both end in ShowChoice.
 */
#include "ui/ChoiceRow.h"

#include <cstddef>

#include "audio/SoundManager.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Quillfen::UI {

void ChoiceRow::Describe(Platform::Fields& fields) {
    fields.Reference("choices", choices);
    fields.Reference("chosenMark", chosenMark);
    fields.Field("chosenColor", chosenColor);
    fields.Field("otherColor", otherColor);
    fields.Field("chosen", chosen, Platform::FieldRule::NonNegative);
}

void ChoiceRow::Start() {
    // Each handler captures its own index by value. An empty slot is skipped but still counts, so
    // later buttons keep their numbers.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i]) choices[i]->onClick.Subscribe(*this, [this, i] { Choose(static_cast<int>(i)); });
    ShowChoice();
}

void ChoiceRow::SetChoice(int choice) {
    if (choice < 0 || choice >= static_cast<int>(choices.size())) return;
    chosen = choice;
    ShowChoice();
}

void ChoiceRow::Choose(int choice) {
    // A tap on the chosen one still clicks, but changes nothing.
    if (choice != chosen) {
        // Stored before the event goes out, so a listener that calls GetChoice already sees the
        // new value.
        chosen = choice;
        ShowChoice();
        OnChoiceChanged.Invoke(chosen);
    }
    if (GameLogic::SoundManager* sound = GameLogic::SoundManager::Instance) sound->PlayUIClick();
}

void ChoiceRow::ShowChoice() {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (!choices[i]) continue;
        Platform::Graphic* graphic = choices[i]->targetGraphic ? choices[i]->targetGraphic
                                                               : choices[i]->gameObject().GetComponent<Platform::Graphic>();
        if (graphic) graphic->color = static_cast<int>(i) == chosen ? chosenColor : otherColor;
    }
    // The described field is only kept from being negative, so an index past the end is caught
    // here and the mark stays where it was.
    if (!chosenMark || chosen >= static_cast<int>(choices.size()) || !choices[static_cast<std::size_t>(chosen)]) return;
    const auto* under = choices[static_cast<std::size_t>(chosen)]->gameObject().GetComponent<Platform::RectTransform>();
    if (under) chosenMark->anchoredPosition.x = under->anchoredPosition.x;
}

}  // namespace Quillfen::UI
