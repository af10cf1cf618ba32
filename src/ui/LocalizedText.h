#pragma once
// Puts the text of `key` in the player's language into the label on its own object, when it is
// created and whenever the player picks another language. The label's own text in the scene is
// the Chinese one, for reading the scene; the table's text replaces it.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "progress/LanguageListener.h"

namespace Quillfen::UI {

class LocalizedText : public Platform::Component, public GameLogic::LanguageListener {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void OnLanguageChanged() override;

    const std::string& Key() const { return key; }
    // For labels made in code; shows the text at once.
    void SetKey(std::string_view newKey);

private:
    std::string key;
};

}  // namespace Quillfen::UI
