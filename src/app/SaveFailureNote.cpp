/*
 * Builds a small UI tree in the given scene: a canvas, a strip along its top edge and a text
 * filling the strip. Each call builds another tree, so keeping it to one is up to the caller.
 */
#include "app/SaveFailureNote.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"

namespace Quillfen::App {
namespace {

constexpr int KAboveEverything = 32767;      // canvas sorting order
constexpr float KStripHeight = 56;           // canvas units of a 1280 x 720 layout
constexpr Platform::Color KStripColor{0.45f, 0.08f, 0.1f, 0.9f};
constexpr Platform::Color KTextColor{1.0f, 0.9f, 0.75f, 1.0f};

}  // namespace

void ShowSaveFailureNote(Platform::Scene& scene) {
    Platform::SceneObject& root = scene.CreateObject("SaveFailureNote");
    root.AddComponent<Platform::RectTransform>();
    root.AddComponent<Platform::Canvas>().sortingOrder = KAboveEverything;

    Platform::SceneObject& strip = scene.CreateObject("Strip", &root);
    auto& rect = strip.AddComponent<Platform::RectTransform>();
    // Anchors from (0, 1) to (1, 1) span the full width at the top edge, and the pivot on the
    // strip's own top edge makes it hang 56 units down from there.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, KStripHeight};
    auto& image = strip.AddComponent<Platform::Image>();
    image.color = KStripColor;
    image.raycastTarget = false;

    Platform::SceneObject& line = scene.CreateObject("Text", &strip);
    auto& lineRect = line.AddComponent<Platform::RectTransform>();
    // Anchored to opposite corners with no extra size, the text's rectangle follows the strip's.
    lineRect.anchorMin = {0, 0};
    lineRect.anchorMax = {1, 1};
    lineRect.sizeDelta = {0, 0};
    auto& text = line.AddComponent<Platform::Text>();
    // The wording comes through the key, so no string is set on the text here.
    line.AddComponent<UI::LocalizedText>().SetKey(KSaveFailureKey);
    text.SetFontSize(32);
    text.SetAlignment(Platform::TextAnchor::MiddleCenter);
    text.color = KTextColor;
    text.raycastTarget = false;
}

}  // namespace Quillfen::App
