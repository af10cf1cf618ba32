#pragma once
// A component that shows texts of the language tables: when the player picks another language,
// LanguageManager tells every one in the scene, hidden or not, to show its texts again.
namespace Quillfen::GameLogic {

class LanguageListener {
public:
    virtual void OnLanguageChanged() = 0;

protected:
    ~LanguageListener() = default;
};

}  // namespace Quillfen::GameLogic
