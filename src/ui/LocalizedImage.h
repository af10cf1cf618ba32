#pragma once
// Shows on the image of its own object the picture whose path is the text of `key` in the
// player's language: pictures with words drawn in (the logo, the fail title) have one per
// language. A path with no picture leaves the image as the scene made it.
#include <string>

#include "platform/core/Component.h"
#include "progress/LanguageListener.h"

namespace Quillfen::UI {

class LocalizedImage : public Platform::Component, public GameLogic::LanguageListener {
public:
    void Describe(Platform::Fields& fields) override;
    void Awake() override;
    void OnLanguageChanged() override;

private:
    std::string key;
};

}  // namespace Quillfen::UI
