#pragma once
// What the player watches during a flight: the stamina bar (two sliders and a centre icon), the
// light counter, the flying collect icon, the count-down after lighting a mountain and the banner
// tips. It listens to the crow and the light points itself; the screen flow gives it the banner
// popup and the home screen, and sets it up in its own start.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Curve.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscription.h"
#include "platform/time/Routine.h"
#include "ui/Popup.h"

namespace Platform {
class Canvas;
class RectTransform;
class SceneObject;
class Slider;
class Template;
class Text;
}  // namespace Platform

class GameBannerTip;

namespace Quillfen::GameLogic {
class CrowController;
}

namespace Quillfen::UI {

class HomeScreen;

class GameHud : public Platform::Component {
public:
    void Describe(Platform::Fields& fields) override;
    // From here on it hears the light points taken and what the crow reports.
    void Start() override;
    void OnDestroy() override;

    // The banner is the flow's popup; the home screen's power box follows the stamina too.
    void ShowIn(const Popup<::GameBannerTip>& banner, HomeScreen* homeScreenScript);

    // Once per crow; each flight start asks again.
    void BindCrow(GameLogic::CrowController* crow);
    // The saved count.
    void UpdateLightCount();
    // The count-down label shows only while it counts.
    void HideNumber();

    // Makes the hidden collect icons that play draws from before it makes new ones.
    void ReserveCollectIcons();
    void PlayCollectLightPoint(Platform::Vec3 fromPosition);
    void CollectLightPoint();
    void PlayNumberUpdate(int startValue, int endValue);
    Platform::Routine AnimateNumber(int startValue, int endValue);
    void ShowMountainLightTip(std::string_view mountainName);
    void ShowMountainDiscoverTip(std::string_view mountainName);
    void ShowStaminaTip();
    void HideGameBannerTip();

    Platform::SceneObject* powerBar() const { return powerBar_.get(); }
    const Platform::Text* lightCountText() const;
    const Platform::Text* numberText() const;
    // The banner's text while it shows; valid until the next banner.
    std::optional<std::string_view> banner() const {
        return bannerShown_ ? std::optional<std::string_view>(bannerText_) : std::nullopt;
    }

private:
    void ShowStaminaFraction(float fraction);
    void UpdatePowerPlayMode(float percent);
    Platform::SceneObject* IdleCollectIcon();
    // Made from the template, hidden or not; it reports its landing here.
    Platform::SceneObject& NewCollectIcon();
    Platform::Routine RotateIcon();
    Platform::Routine ShowNumberWhileCounting();
    void SetNumberAlpha(float alpha);
    // The text of `key` with the mountain's name in it.
    void ShowBanner(std::string_view key, std::string_view name = {});

    void ListenToThePlay();

    const Popup<::GameBannerTip>* gameBanner_ = nullptr;
    Platform::Handle<HomeScreen> homeScreenScript_;

    // Stamina bar.
    Platform::Handle<Platform::Canvas> gameScreenCanvas;
    Platform::Handle<Platform::RectTransform> powerCenter;  // where flying light icons land
    Platform::Handle<Platform::SceneObject> powerBar_;
    Platform::Handle<Platform::Slider> powerSlider1;  // both sliders always show the same value
    Platform::Handle<Platform::Slider> powerSlider2;
    const Platform::Template* flyingLightPointPrefab = nullptr;
    std::vector<Platform::SceneObject*> collectIcons;  // made from the template, reused once landed
    // Icons in flight at once: a flight lasts two seconds, and the crow crossing a full zone or
    // two in that time takes about this many points.
    static constexpr int KReservedCollectIcons = 16;
    Platform::Handle<Platform::SceneObject> powerIcon;  // spun on each arrival
    Platform::Curve rotationCurve;                      // turns per second over the normalised spin time
    static constexpr float rotationDuration = 1.5f;     // seconds of a spin
    Platform::Handle<Platform::Text> numberText_;
    float animationDuration = 2;                        // seconds of the count-down
    static constexpr float numberHoldDuration = 1.0f;   // the final value stays readable this long
    static constexpr float numberFadeDuration = 0.5f;
    int numberShowings_ = 0;
    // Light count.
    Platform::Handle<Platform::Text> lightCountText_;

    // One binding per crow, kept for the rest of the run.
    Platform::Handle<GameLogic::CrowController> boundCrow_;
    Platform::Subscription staminaListener_;
    Platform::Subscription maxStaminaListener_;
    // Kept with room for any banner, so showing one in play does not allocate.
    std::string bannerText_ = std::string(KBannerCapacity, '\0');
    bool bannerShown_ = false;
    static constexpr std::size_t KBannerCapacity = 256;  // bytes
};

}  // namespace Quillfen::UI
