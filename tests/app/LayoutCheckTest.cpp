// Every screen, popup and play moment of the shipped game, on the phone shapes we support, with
// and without a notch and a home bar, laid out as the engine lays it out (no browser, no GPU):
// - every visible text and tap target lies inside the safe area;
// - no two visible texts or targets of different groups overlap, and none overlaps the HUD (the
//   mountains' world labels included: they have to move or fade where they would meet it);
// - on a 360-wide phone every text is at least 12 CSS px and every target at least 44 x 44;
// - every text stands at least 4.5:1 against what is drawn behind it;
// - in flight, nothing of the UI but the mountains' labels (which fade for it) lies over the crow
//   or a monster on the screen, and the HUD keeps off the moon.
// Text boxes are the glyphs' own extent, as the renderer lays them out with the shipped font.
// A tiny and a very wide screen only have to lay out with no text off the screen.
//
// Runs once per language (KLanguages); a finding names the language, the shape, the moment and
// the elements. DUSKCROW_LAYOUT_ALL=1 in the environment prints every finding, known ones too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/gl/Font.h"
#include "backends/gl/TextLayout.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/ImageFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/LanguageManager.h"
#include "ui/FlowWorld.h"
#include "ui/SwitchButton.h"
#include "world/MountainInfo.h"
#include "world/MonsterManager.h"
#include "ui/MapMountainIcon.h"
#include "ui/HomeScreen.h"

namespace DuskCrowTest {
namespace {

using Platform::Canvas;
using Platform::Color;
using Platform::EdgeInsets;
using Platform::Graphic;
using Platform::Rect;
using Platform::SceneObject;
using Platform::Vec2;

// The languages the game ships; each runs the whole check, on a device that asks for it.
struct Language {
    const char* name;
    const char* deviceLanguages;
};
const std::vector<Language> KLanguages = {{"zh", ""}, {"en", "en-US"}};
void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

constexpr float KMinTextPx = 12;    // CSS px on a 360-wide phone
constexpr float KMinTargetPx = 44;  // CSS px, each side
constexpr float KMinContrast = 4.5f;
constexpr float KVisibleAlpha = 0.3f;   // fainter than this is faded out of the way
constexpr float KCoveringAlpha = 0.8f;  // a plain panel at least this opaque hides what is below

struct Shape {
    int width, height;  // CSS px
    EdgeInsets insets;  // CSS px
    bool small() const { return std::min(width, height) <= 360; }
};

std::string ShapeName(const Shape& s) {
    std::ostringstream out;
    out << s.width << "x" << s.height;
    if (s.insets != EdgeInsets{}) out << " (insets " << s.insets.top << "," << s.insets.right << "," << s.insets.bottom << "," << s.insets.left << ")";
    return out.str();
}

// A notch and a home bar as phones report them, upright and turned.
constexpr EdgeInsets KUpright{0, 0, 47, 34};       // left, right, top, bottom
constexpr EdgeInsets KTurned{47, 47, 0, 21};

std::vector<Shape> PhoneShapes() {
    std::vector<Shape> shapes;
    for (auto [w, h] : {std::pair{390, 844}, std::pair{844, 390}, std::pair{360, 640}, std::pair{640, 360}, std::pair{1280, 720}}) {
        shapes.push_back({w, h, {}});
        shapes.push_back({w, h, h > w ? KUpright : KTurned});
    }
    return shapes;
}

float Luminance(Color c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(Color top, float alpha, Color below) {
    return {Platform::Lerp(below.r, top.r, alpha), Platform::Lerp(below.g, top.g, alpha), Platform::Lerp(below.b, top.b, alpha), 1};
}

Rect BoxThrough(const Platform::Affine2& m, const Rect& local) {
    const Vec2 corners[4] = {m.Apply(local.min), m.Apply({local.max.x, local.min.y}), m.Apply(local.max), m.Apply({local.min.x, local.max.y})};
    Rect box{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}
bool Clip(Rect& box, const Rect& clip) {
    box.min = {std::max(box.min.x, clip.min.x), std::max(box.min.y, clip.min.y)};
    box.max = {std::min(box.max.x, clip.max.x), std::min(box.max.y, clip.max.y)};
    return box.min.x < box.max.x && box.min.y < box.max.y;
}
// Overlapping by more than a hair (shared edges and rounding do not count).
bool Meet(const Rect& a, const Rect& b) {
    constexpr float KHair = 0.5f;
    return a.min.x + KHair < b.max.x && b.min.x + KHair < a.max.x && a.min.y + KHair < b.max.y && b.min.y + KHair < a.max.y;
}
bool Inside(const Rect& box, const Rect& area) {
    constexpr float KHair = 0.5f;
    return box.min.x >= area.min.x - KHair && box.min.y >= area.min.y - KHair && box.max.x <= area.max.x + KHair &&
           box.max.y <= area.max.y + KHair;
}

// Pictures read back for what they show behind a text.
class Pictures {
public:
    // The texel under `uv` (0..1 from the sprite's bottom-left); nothing when it cannot be read.
    std::optional<Color> Sample(const Platform::Sprite& sprite, Vec2 uv) {
        const Platform::DecodedImage* image = Get(sprite.texturePath);
        if (!image || image->width == 0) return std::nullopt;
        const float u = Platform::Lerp(sprite.U0(), sprite.U1(), Platform::Clamp01(uv.x));
        const float v = Platform::Lerp(sprite.VBottom(), sprite.VTop(), Platform::Clamp01(uv.y));
        const int x = std::clamp(static_cast<int>(u * static_cast<float>(image->width)), 0, image->width - 1);
        const int y = std::clamp(static_cast<int>(v * static_cast<float>(image->height)), 0, image->height - 1);
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image->width) + static_cast<std::size_t>(x)) * 4;
        return Color{image->rgba[at] / 255.0f, image->rgba[at + 1] / 255.0f, image->rgba[at + 2] / 255.0f, image->rgba[at + 3] / 255.0f};
    }

private:
    const Platform::DecodedImage* Get(const std::string& path) {
        auto found = images_.find(path);
        if (found == images_.end()) {
            std::string why;
            std::optional<Platform::DecodedImage> image = Platform::ImageFile::Load(path, why);
            found = images_.emplace(path, image.value_or(Platform::DecodedImage{})).first;
        }
        return &found->second;
    }
    std::map<std::string, Platform::DecodedImage> images_;
};

// One drawn graphic as the check sees it.
struct Drawn {
    const Graphic* graphic;
    std::string name;   // its path in the scene
    std::string group;  // the widget it belongs to
    Rect box;           // screen px (y up), inside its masks
    float alpha;
    bool hud;
    bool text;
    bool target;
};

class LayoutCheck : public FlowWorld, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        std::string error;
        font = Platform::Gl::Font::Load(std::string(DUSKCROW_ASSET_DIR) + "/Fonts/DuskCrowKai-subset.ttf", error);
        ASSERT_TRUE(font) << error;
    }

    // A new (`saved` empty) or returning player's game on `shape`, its first frames run.
    void BootOn(const Shape& shape, const std::string& saved) {
        shape_ = shape;
        deviceLanguages = GetParam().deviceLanguages;
        Boot(saved);
        engine->SetScreenSize(shape.width, shape.height, shape.insets);
        Step();
    }
    std::string Returning(const std::string& ints = R"("current_mountain_key": 1, "current_light_count": 0)",
                          const std::string& lit = "1:True", bool allFound = true) {
        return SavedStore(ints, R"("mountain_light_status_key": ")" + lit + "\"" +
                                   (allFound ? R"(, "mountain_discover_status_key": "1:True,2:True,3:True,4:True,5:True,6:True,7:True")" : ""));
    }

    static std::string PathOf(const SceneObject& object) {
        std::string path = object.name();
        for (const SceneObject* up = object.parent(); up; up = up->parent()) path = up->name() + "/" + path;
        return path;
    }
    static std::string GroupOf(const SceneObject& object) {
        for (const SceneObject* at = &object; at; at = at->parent()) {
            if (at->GetComponent<Platform::Button>() || at->GetComponent<Platform::Slider>() ||
                at->GetComponent<Quillfen::UI::MountainInfo>() || at->GetComponent<Quillfen::UI::MapMountainIcon>())
                return PathOf(*at);
        }
        return PathOf(object);
    }
    static bool InHud(const std::string& path) {
        return path.rfind("UI/HUD/", 0) == 0 || path.rfind("UI/Screens/GameScreen/", 0) == 0;
    }

    // The screen box of what a graphic draws; false when it draws nothing.
    bool DrawnBox(const Graphic& graphic, Rect& box) {
        const Platform::RectTransform* rect = graphic.rectTransform();
        if (!rect) return false;
        if (const auto* text = dynamic_cast<const Platform::Text*>(&graphic)) {
            if (text->text().empty()) return false;
            layout.Lay(*font, text->text(), {text->fontSize(), text->alignment(), text->lineSpacing(), text->wrap()}, rect->rect());
            box = BoxThrough(rect->ScreenMatrix(), layout.bounds());
        } else if (const auto* image = dynamic_cast<const Platform::Image*>(&graphic)) {
            Platform::ImageQuad quad;
            if (!image->GetDrawQuad(quad)) return false;
            box = BoxThrough(rect->ScreenMatrix(), quad.local);
        } else {
            box = rect->ScreenBounds();
        }
        Rect clip;
        return !graphic.GetScreenClip(clip) || Clip(box, clip);
    }

    std::vector<Drawn> Collect() {
        std::vector<Drawn> drawn;
        std::vector<Canvas*> canvases;
        std::vector<Graphic*> graphics;
        Canvas::CollectCanvases(engine->scene(), canvases);
        for (const Canvas* canvas : canvases) {
            canvas->CollectGraphics(graphics);
            for (const Graphic* graphic : graphics) {
                Rect box;
                const float alpha = graphic->DrawColor().a;
                if (alpha <= 0 || !DrawnBox(*graphic, box)) continue;
                const SceneObject& object = graphic->gameObject();
                const auto* button = object.GetComponent<Platform::Button>();
                const auto* slider = object.GetComponent<Platform::Slider>();
                const bool target = (button && button->IsInteractable()) || (slider && slider->IsInteractable());
                const std::string path = PathOf(object);
                drawn.push_back({graphic, path, GroupOf(object), box, alpha, InHud(path),
                                 dynamic_cast<const Platform::Text*>(graphic) != nullptr, target});
            }
        }
        return drawn;
    }

    // A plain panel drawn later that hides all of `i` that is on the screen.
    bool Covered(const std::vector<Drawn>& drawn, std::size_t i) const {
        Rect onScreen = drawn[i].box;
        if (!Clip(onScreen, {{0, 0}, {static_cast<float>(shape_.width), static_cast<float>(shape_.height)}})) return true;
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const auto* image = dynamic_cast<const Platform::Image*>(drawn[j].graphic);
            if (image && !image->sprite && drawn[j].alpha >= KCoveringAlpha && Inside(onScreen, drawn[j].box)) return true;
        }
        return false;
    }
    // A button's label while the button cannot be pressed may be dimmed.
    static bool OnDisabledButton(const SceneObject& object) {
        for (const SceneObject* at = &object; at; at = at->parent())
            if (const auto* button = at->GetComponent<Platform::Button>()) return !button->IsInteractable();
        return false;
    }

    // What the world shows at a screen point: the dusk sky, read at the point's height.
    Color WorldAt(Vec2 screen) {
        if (!sky) sky = engine->resources().LoadSprite("Art/sky_night");
        const float height = static_cast<float>(shape_.height);
        if (sky) {
            if (std::optional<Color> c = pictures.Sample(*sky, {0.5f, Platform::Clamp01(screen.y / height)})) return *c;
        }
        return {0.1f, 0.08f, 0.15f, 1};
    }
    // What is drawn behind `drawn[i]` at a screen point.
    Color BehindAt(const std::vector<Drawn>& drawn, std::size_t i, Vec2 point) {
        Color below = WorldAt(point);
        for (std::size_t j = 0; j < i; ++j) {
            const auto* image = dynamic_cast<const Platform::Image*>(drawn[j].graphic);
            if (!image || !drawn[j].box.Contains(point)) continue;
            Color top = image->DrawColor();
            float alpha = top.a;
            if (image->sprite) {
                const Rect& b = drawn[j].box;
                std::optional<Color> texel = pictures.Sample(*image->sprite, {(point.x - b.min.x) / std::max(1.0f, b.max.x - b.min.x),
                                                                             (point.y - b.min.y) / std::max(1.0f, b.max.y - b.min.y)});
                if (!texel) continue;
                top = {top.r * texel->r, top.g * texel->g, top.b * texel->b, 1};
                alpha *= texel->a;
            }
            below = Over(top, alpha, below);
        }
        return below;
    }
    float WorstContrast(const std::vector<Drawn>& drawn, std::size_t i) {
        const Rect& b = drawn[i].box;
        float worst = 100;
        for (float fx : {0.2f, 0.5f, 0.8f}) {
            for (float fy : {0.3f, 0.5f, 0.7f}) {
                const Vec2 at{Platform::Lerp(b.min.x, b.max.x, fx), Platform::Lerp(b.min.y, b.max.y, fy)};
                const Color back = BehindAt(drawn, i, at);
                // As it stands once faded in: a group fading it is passing.
                const Graphic& g = *drawn[i].graphic;
                const Color ink{g.color.r * g.tint.r, g.color.g * g.tint.g, g.color.b * g.tint.b, g.color.a * g.tint.a};
                worst = std::min(worst, Contrast(Over(ink, ink.a, back), back));
            }
        }
        return worst;
    }

    // The findings on the screen as it is now.
    void Check(const std::string& moment, std::vector<std::string>& findings) {
        const std::vector<Drawn> drawn = Collect();
        const float width = static_cast<float>(shape_.width), height = static_cast<float>(shape_.height);
        const Rect screen{{0, 0}, {width, height}};
        const Rect safe{{shape_.insets.left, shape_.insets.bottom}, {width - shape_.insets.right, height - shape_.insets.top}};
        const std::string where = std::string(GetParam().name) + " " + ShapeName(shape_) + " " + moment + ": ";
        auto found = [&](const std::string& what) { findings.push_back(where + what); };

        std::vector<std::size_t> shown;  // texts and targets a player sees
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if ((drawn[i].text || drawn[i].target) && drawn[i].alpha >= KVisibleAlpha && !Covered(drawn, i)) shown.push_back(i);
        }
        for (std::size_t i : shown) {
            const Drawn& d = drawn[i];
            const bool worldLabel = d.name.rfind("MountainInfos/", 0) == 0;
            // A backdrop that takes a tap anywhere may cover the whole screen.
            const bool backdrop = d.target && !d.text && Inside(safe, d.box);
            if (!backdrop && !Inside(d.box, worldLabel ? screen : safe) && !(worldLabel && !Meet(d.box, screen)))
                found(d.name + " leaves the " + (worldLabel ? "screen" : "safe area"));
            if (!tinyShape && shape_.small()) {
                if (d.text) {
                    const auto& text = static_cast<const Platform::Text&>(*d.graphic);
                    const Platform::Affine2 m = text.rectTransform()->ScreenMatrix();
                    const float px = text.fontSize() * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
                    if (px < KMinTextPx - 0.01f) found(d.name + " is " + std::to_string(px) + " px");
                }
                if (d.target) {
                    const Rect b = d.graphic->rectTransform()->ScreenBounds();
                    if (b.max.x - b.min.x < KMinTargetPx - 0.01f || b.max.y - b.min.y < KMinTargetPx - 0.01f)
                        found(d.name + " is a " + std::to_string(b.max.x - b.min.x) + " x " + std::to_string(b.max.y - b.min.y) + " target");
                }
            }
            if (d.text && !tinyShape && !OnDisabledButton(d.graphic->gameObject())) {
                const float contrast = WorstContrast(drawn, i);
                if (contrast < KMinContrast) found(d.name + " has a contrast of " + std::to_string(contrast));
            }
        }
        if (tinyShape) {
            for (std::size_t i : shown)
                if (drawn[i].text && drawn[i].name.rfind("MountainInfos/", 0) != 0 && !Inside(drawn[i].box, screen))
                    found(drawn[i].name + " leaves the screen");
            return;
        }
        CheckPlayIsSeen(drawn, found);
        // Overlaps: shown texts and targets among themselves, and anything shown against the HUD.
        for (std::size_t x = 0; x < shown.size(); ++x) {
            for (std::size_t y = x + 1; y < shown.size(); ++y) {
                const Drawn &a = drawn[shown[x]], &b = drawn[shown[y]];
                if (a.group != b.group && Meet(a.box, b.box)) found(a.name + " overlaps " + b.name);
            }
        }
        for (std::size_t i : shown) {
            if (drawn[i].hud) continue;
            for (std::size_t h = 0; h < drawn.size(); ++h) {
                const Drawn& hud = drawn[h];
                // HUD texts and targets are in the pairs above.
                if (!hud.hud || hud.alpha < KVisibleAlpha || hud.text || hud.target || Covered(drawn, h)) continue;
                if (Meet(drawn[i].box, hud.box)) found(drawn[i].name + " overlaps the HUD's " + hud.name);
            }
        }
    }

    // The screen box of the pictures an object of the world draws, its sprites' clear margins
    // trimmed a little; nothing when none is drawn or it is off the screen.
    std::optional<Rect> WorldBox(const SceneObject& object) const {
        const Platform::Camera* camera = Platform::Camera::main();
        if (!camera || !object.activeInHierarchy()) return std::nullopt;
        std::optional<Rect> box;
        for (const Platform::SpriteRenderer* sprite : object.GetComponentsInChildren<Platform::SpriteRenderer>()) {
            if (!sprite->sprite || !sprite->isActiveAndEnabled() || sprite->color.a <= 0) continue;
            const Platform::Vec3 at = sprite->transform().position(), scale = sprite->transform().lossyScale();
            const Vec2 min = sprite->sprite->WorldMin(), size = sprite->sprite->WorldSize();
            const Vec2 trim = size * 0.2f;
            const Platform::Vec3 a = camera->WorldToScreenPoint({at.x + (min.x + trim.x) * scale.x, at.y + (min.y + trim.y) * scale.y, 0});
            const Platform::Vec3 b = camera->WorldToScreenPoint(
                {at.x + (min.x + size.x - trim.x) * scale.x, at.y + (min.y + size.y - trim.y) * scale.y, 0});
            const Rect r{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
            box = box ? Rect{{std::min(box->min.x, r.min.x), std::min(box->min.y, r.min.y)}, {std::max(box->max.x, r.max.x), std::max(box->max.y, r.max.y)}}
                      : r;
        }
        if (box && !Meet(*box, {{0, 0}, {static_cast<float>(shape_.width), static_cast<float>(shape_.height)}})) return std::nullopt;
        return box;
    }

    // In flight: what lies over the crow and the monsters, and the HUD over the moon.
    void CheckPlayIsSeen(const std::vector<Drawn>& drawn, const std::function<void(const std::string&)>& found) {
        using Quillfen::GameLogic::CrowStatus;
        if (crow->status() != CrowStatus::Flying && crow->status() != CrowStatus::Docking) return;
        struct Watched {
            std::string name;
            std::optional<Rect> box;
            bool hudOnly;
        };
        std::vector<Watched> watched;
        if (const SceneObject* body = Object("Crow/Body")) watched.push_back({"the crow", WorldBox(*body), false});
        if (const auto* monsters = Find<Quillfen::GameLogic::MonsterManager>())
            for (SceneObject* monster : monsters->Monsters()) {
                if (!monster) continue;
                // Its body, not the faint glow round it that shows from afar.
                const SceneObject* body = monster->Find("Body");
                watched.push_back({"the monster " + monster->name(), WorldBox(body ? *body : *monster), false});
            }
        if (const SceneObject* moon = Object("Backdrop/Moon")) watched.push_back({"the moon", WorldBox(*moon), true});
        for (const Watched& w : watched) {
            if (!w.box) continue;
            Rect onScreen = *w.box;
            Clip(onScreen, {{0, 0}, {static_cast<float>(shape_.width), static_cast<float>(shape_.height)}});
            const bool underAPanel = std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) {
                const auto* image = dynamic_cast<const Platform::Image*>(d.graphic);
                return image && !image->sprite && d.alpha >= KCoveringAlpha && Inside(onScreen, d.box);
            });
            if (underAPanel) continue;  // play is paused under a popup
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const Drawn& d = drawn[i];
                if (d.name.rfind("MountainInfos/", 0) == 0 || (w.hudOnly && !d.hud)) continue;
                const bool picture = !d.text && !d.target && (d.hud || d.name.rfind("UI/Popups/", 0) == 0);
                const float needed = picture && !d.hud ? 0.5f : KVisibleAlpha;
                if ((!d.text && !d.target && !picture) || d.alpha < needed || Covered(drawn, i)) continue;
                if (Meet(*w.box, d.box)) found(d.name + " lies over " + w.name);
            }
        }
    }

    // A player's tap on the object; a finding when it does not reach it (covered, off screen).
    bool TapAsPlayer(const std::string& path) {
        const Platform::TapResult result = Tap(path);
        if (result == Platform::TapResult::Reached) return true;
        tapFindings.push_back(std::string(GetParam().name) + " " + ShapeName(shape_) + ": a tap does not reach " + path);
        return false;
    }

    // Checks the screen now, in the middle of a moment.
    void Snap(const std::string& moment) { Check(moment, *snapFindings); }

    std::vector<std::string> tapFindings;
    std::vector<std::string>* snapFindings = nullptr;
    std::unique_ptr<Platform::Gl::Font> font;
    Platform::Gl::TextLayout layout;
    Pictures pictures;
    Platform::SpriteHandle sky;
    Shape shape_{};
    bool tinyShape = false;
};

// Findings the check knows of and that are still to mend: a finding is known when it holds one
// of these; one that no longer matches anything has been mended and goes from the list.
const std::vector<std::string> KKnown = {
    // After lighting, the crow leaves the dock the way it faced on arrival, which the flight's
    // random heading decides: toward a top corner it passes under the map button and the win popup.
    "docking, 10/10 s: UI/Screens/GameScreen/MapButton lies over the crow",
    "lighting: UI/Popups/WinScreen lies over the crow",
};

TEST_P(LayoutCheck, EveryScreenAndMomentOnEveryShape) {
    using Names = std::vector<std::string>;
    const std::string settings = "UI/Popups/SettingScreen";
    auto fly = [this] {
        StepSeconds(0.4f);
        ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
        ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    };
    auto openSettingsPage = [this, settings](int page) {
        StepSeconds(0.4f);
        if (!TapAsPlayer("UI/Screens/HomeScreen/SettingButton")) return false;
        Step();
        const bool reached = page == 0 || TapAsPlayer(settings + "/Tabs/Choice" + std::to_string(page));
        StepSeconds(0.5f);
        return reached;
    };
    auto lightPineRidge = [this](int spare) {
        prefs().SetInt("current_light_count", Mountain("PineRidge").GetLightNeeded() + spare);
        PutCrowOnDock("PineRidge");
        Step();
    };
    struct Moment {
        const char* name;
        bool newPlayer;
        std::string lit;  // the returning player's lit mountains
        std::function<void()> reach;
    };
    const std::vector<Moment> moments = {
        {"home", false, "1:True", [this] { StepSeconds(0.5f); }},
        {"home after a flight", false, "1:True", [this] {
             StepSeconds(0.5f);
             Find<Quillfen::UI::HomeScreen>()->ShowPowerBox();
             Find<Quillfen::UI::HomeScreen>()->UpdatePowerSlider(0.3f);
             Step();
         }},
        {"intro page 1", true, "", [this] { StepSeconds(0.5f); }},
        {"intro page 2", true, "", [this] {
             ASSERT_EQ(Tap("UI/Screens/IntroScreen1"), Platform::TapResult::Reached);
             StepSeconds(0.5f);
         }},
        {"take-off", true, "", [this] {
             ASSERT_EQ(Tap("UI/Screens/IntroScreen1"), Platform::TapResult::Reached);
             ASSERT_EQ(Tap("UI/Screens/IntroScreen2"), Platform::TapResult::Reached);
             StepSeconds(2.6f);
         }},
        {"first flight", true, "", [this] {
             ASSERT_EQ(Tap("UI/Screens/IntroScreen1"), Platform::TapResult::Reached);
             ASSERT_EQ(Tap("UI/Screens/IntroScreen2"), Platform::TapResult::Reached);
             StepSeconds(4.0f);
         }},
        {"a mountain found", false, "1:True", [&, this] {
             fly();
             gameHud->ShowMountainDiscoverTip(Quillfen::GameLogic::LanguageManager::Text("mountain.mistveil"));
             StepSeconds(0.6f);
         }},
        {"docking", false, "1:True", [&, this] {
             fly();
             lightPineRidge(0);
             for (int i = 1; i <= 6; ++i) {
                 StepSeconds(0.5f);
                 Snap("docking, " + std::to_string(i * 5) + "/10 s");
             }
         }},
        {"first lighting", true, "", [&, this] {
             ASSERT_EQ(Tap("UI/Screens/IntroScreen1"), Platform::TapResult::Reached);
             ASSERT_EQ(Tap("UI/Screens/IntroScreen2"), Platform::TapResult::Reached);
             ASSERT_TRUE(StepUntil([this] { return crow->IsFlying(); }, 1.0f));
             ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
             // A player who gets back to the dock has steered: the steering hint is gone.
             joystick->Press();
             Step();
             joystick->Release();
             PutCrowOnDock("SunsetPeak");
             Step();
             ASSERT_TRUE(StepUntil([this] { return crow->IsFlying(); }, 8.0f));
             // The lesson in the win tip's place.
             StepSeconds(4.0f);
             ASSERT_EQ(Screens(), (Names{"GameScreen"}));
         }},
        {"lighting", false, "1:True", [&, this] {
             fly();
             lightPineRidge(0);
             ASSERT_TRUE(StepUntil([this] { return crow->IsFlying(); }, 8.0f));
             StepSeconds(1.4f);
             ASSERT_EQ(Screens(), (Names{"GameScreen", "WinScreen"}));
         }},
        {"low stamina", false, "1:True", [&, this] {
             fly();
             crow->Stamina = 12.0f;
             StepSeconds(0.6f);
         }},
        {"story picture", false, "1:True", [&, this] {
             fly();
             ui->ShowStoryTip(1);
             StepSeconds(0.8f);
             // A monster coming up where the picture is, kept there while the camera follows the crow.
             const Platform::RectTransform* picture = At<Platform::RectTransform>("UI/Popups/StoryTip/Picture");
             Platform::SceneObject* monster = Find<Quillfen::GameLogic::MonsterManager>()->Monsters().front();
             for (int frame = 0; frame < 30; ++frame) {
                 const Platform::Vec3 under =
                     Platform::Camera::main()->ScreenToWorldPoint({picture->ScreenCenter().x, picture->ScreenCenter().y, 0});
                 monster->transform().SetPosition({under.x, under.y, 0});
                 Step();
             }
         }},
        {"map at home", false, "1:True", [this] {
             StepSeconds(0.4f);
             TapAsPlayer("UI/Screens/HomeScreen/MapButton");
             StepSeconds(0.5f);
         }},
        {"map in flight", false, "1:True,2:True", [&, this] {
             fly();
             TapAsPlayer("UI/Screens/GameScreen/MapButton");
             Step();
         }},
        {"settings: sound", false, "1:True", [&] { openSettingsPage(0); }},
        {"settings: controls", false, "1:True", [&] { openSettingsPage(1); }},
        {"settings: save code", false, "1:True", [&] { openSettingsPage(2); }},
        {"credits", false, "1:True", [&, this] {
             if (openSettingsPage(0) && TapAsPlayer(settings + "/SoundPage/CreditsButton")) StepSeconds(1.2f);
         }},
        {"failure", false, "1:True", [&, this] {
             fly();
             crow->Stamina = 0.01f;
             ASSERT_TRUE(StepUntil([this] { return crow->status() == Quillfen::GameLogic::CrowStatus::Dead; }, 0.5f));
             StepSeconds(1.0f);
             ASSERT_EQ(Screens(), (Names{"FailScreen", "GameBanner"}));
             Snap("failure, the title coming in");
             StepSeconds(1.5f);
         }},
        {"ending", false, "1:True,3:True,4:True,5:True,6:True,7:True", [&, this] {
             fly();
             lightPineRidge(2);
             ASSERT_TRUE(StepUntil([this] { return Object("UI/Screens/GameEndScreen/Page1")->activeInHierarchy(); }, 20.0f));
             StepSeconds(1.5f);
         }},
        {"ending, last page", false, "1:True,3:True,4:True,5:True,6:True,7:True", [&, this] {
             fly();
             lightPineRidge(2);
             ASSERT_TRUE(StepUntil([this] { return Object("UI/Screens/GameEndScreen/Page2")->activeInHierarchy(); }, 30.0f));
             StepSeconds(1.5f);
         }},
    };

    std::vector<std::string> findings;
    snapFindings = &findings;
    auto run = [&](const Shape& shape, const Moment& moment) {
        SCOPED_TRACE(ShapeName(shape) + " " + moment.name);
        BootOn(shape, moment.newPlayer ? std::string() : Returning(R"("current_mountain_key": 1, "current_light_count": 0)", moment.lit));
        const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        moment.reach();
        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failures)
            Check(moment.name, findings);
    };
    for (const Shape& shape : PhoneShapes())
        for (const Moment& moment : moments) run(shape, moment);
    // Bad shapes: a tiny screen and a very wide strip lay out, their texts on the screen.
    tinyShape = true;
    for (const Shape& shape : {Shape{300, 300, {}}, Shape{2000, 300, {}}})
        for (const Moment& moment : moments) run(shape, moment);

    findings.insert(findings.end(), tapFindings.begin(), tapFindings.end());
    std::set<std::string> matched;
    std::ostringstream unknown;
    for (const std::string& finding : findings) {
        auto known = std::find_if(KKnown.begin(), KKnown.end(), [&](const std::string& k) { return finding.find(k) != std::string::npos; });
        if (known == KKnown.end()) unknown << "\n  " << finding;
        else matched.insert(*known);
    }
    EXPECT_TRUE(unknown.str().empty()) << "layout findings:" << unknown.str();
    // DUSKCROW_LAYOUT_ALL=1 lists the known ones too.
    if (std::getenv("DUSKCROW_LAYOUT_ALL"))
        for (const std::string& finding : findings) std::cout << finding << "\n";
    for (const std::string& known : KKnown) EXPECT_TRUE(matched.count(known)) << "mended, take it off the known list: " << known;
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheck, ::testing::ValuesIn(KLanguages),
                         [](const ::testing::TestParamInfo<Language>& language) { return std::string(language.param.name); });

}  // namespace
}  // namespace DuskCrowTest
