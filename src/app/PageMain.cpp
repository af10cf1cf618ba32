// The phone page's entry point: one game session on the page's canvas, drawn on every animation
// frame, with the page's sound, vibration and saves. main() returns once the loop is set up and
// the browser keeps calling it, so everything the loop uses lives in one object made for good.
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "backends/headless/AudioForwardingDevice.h"
#include "backends/headless/HapticsForwardingDevice.h"
#include "backends/gl/MakeGlRenderer.h"
#include "backends/openal/OpenALAudioDevice.h"
#include "backends/web/ConsoleLogSink.h"
#include "backends/web/LocalStoragePreferenceStorage.h"
#include "backends/web/WebClipboard.h"
#include "backends/web/WebHaptics.h"
#include "backends/web/WebPage.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Clipboard.h"
#include "platform/input/Joystick.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/LanguageManager.h"

namespace Quillfen::App {
namespace {

constexpr const char* KAssetDir = "/assets";  // where the bundle's preloaded files appear
// The files of the second download, each picture with its size: [{"path", "width", "height"}].
constexpr const char* KAwaitedList = "/awaited.json";

// Before the game's store is open the page speaks the language its shell chose.
GameLogic::Language ShellLanguage() {
    return GameLogic::LanguageFromCode(Platform::Web::WebPage::ShellLanguage())
        .value_or(GameLogic::LanguageForDevice(Platform::Web::WebPage::Languages()));
}

class PhonePage final : public Platform::Web::PageListener {
public:
    bool Start() {
        std::string error;
        page_ = Platform::Web::WebPage::Open(error);
        if (!page_) {
            Platform::Log::Error("page: " + error);
            Platform::Web::WebPage::ShowMessage(GameLogic::LanguageManager::Fill(ShellLanguage(), "page.needs_webgl", error));
            return false;
        }
        InstallFeedbackDevices();
        clipboard_.UseWords([] {
            using GameLogic::LanguageManager;
            return Platform::Web::WebClipboard::FieldWords{
                LanguageManager::Text("savecode.field_paste"), LanguageManager::Text("savecode.field_copy"),
                LanguageManager::Text("savecode.field_ok"), LanguageManager::Text("savecode.field_done"),
                LanguageManager::Text("savecode.field_cancel")};
        });
        Platform::Clipboard::SetDevice(&clipboard_);

        RunnerOptions options;
        options.assetDir = KAssetDir;
        options.prefersReducedMotion = Platform::Web::WebPage::PrefersReducedMotion();
        options.deviceLanguages = Platform::Web::WebPage::Languages();
        options.awaitedFiles = KAwaitedList;
        // ?step: game time moves only through the test hook's advanceTo, on the fixed frame, so a
        // script replayed as touches plays the same game as the headless runner.
        stepped_ = Platform::Web::WebPage::QueryValue("step").has_value();
        session_ = GameSession::Start(options, std::make_unique<Platform::Web::LocalStoragePreferenceStorage>());
        if (!session_) {
            Platform::Web::WebPage::ShowMessage(GameLogic::LanguageManager::Text(ShellLanguage(), "page.data_unreadable"));
            return false;
        }
        // ?autopilot: the game plays itself as a demo until the player's finger or key takes over.
        if (Platform::Web::WebPage::QueryValue("autopilot")) session_->StartAutopilot(Autopilot::Autopilot::Style::Full);
        page_->Attach(session_->engine().input(), *this);
        page_->Run([this](float seconds) { Frame(seconds); });
        // At once: the network is idle while the first frame is made, and the flight is near.
        page_->FetchLaterPackages();
        return true;
    }

    // No frame comes while the page is hidden: the engine takes the queued Hidden at once, letting
    // go of every finger and saving (the page may be killed from here on).
    void OnHidden() override { session_->engine().Tick(0); }
    void OnShown() override {}
    void OnLaterFiles(bool ok, bool more, const std::string& why) override {
        if (ok) {
            session_->engine().AwaitedFilesArrived(more);
            if (renderer_) session_->PrepareTextures(*renderer_);
        } else {
            Platform::Log::Warning("page: some of the game's pictures and sounds could not be fetched (" + why +
                                   "); the game goes on without them");
        }
    }
    void OnContextRestored() override {
        // Every GL object of the old renderer is gone with the context: the next frame makes a new one.
        renderer_.reset();
    }
    std::string DumpState() override { return session_->DumpState().dump(); }
    double GameTime() override { return session_->engine().clock().time(); }
    void AdvanceTo(double seconds) override {
        constexpr double KTolerance = 1e-6;  // as the script player's: sums of 1/60 s are not exact
        if (!stepped_) return;
        while (session_->engine().clock().time() + KTolerance < seconds) {
            FitScreen();
            session_->Frame(GameSession::KFixedFrame);
        }
    }
    bool ScreenBoundsOf(const std::string& path, Platform::Rect& bounds) override {
        const Platform::SceneObject* object = session_->engine().scene().Find(path);
        const auto* rect = object && object->activeInHierarchy() ? object->GetComponent<Platform::RectTransform>() : nullptr;
        if (!rect || !rect->canvas()) return false;
        bounds = rect->ScreenBounds();
        return true;
    }
    bool ShownTextOf(const std::string& path, std::string& text) override {
        const Platform::SceneObject* object = session_->engine().scene().Find(path);
        const auto* label = object && object->activeInHierarchy() ? object->GetComponent<Platform::Text>() : nullptr;
        if (!label) return false;
        text = label->text();
        return true;
    }
    float JoystickRadius() override {
        Platform::Engine& engine = session_->engine();
        const Platform::Joystick* joystick = engine.GrabbableJoystick();
        return joystick && joystick->isActiveAndEnabled() ? engine.pointerJoystick().RadiusPixels(joystick) : 0;
    }
    float JoystickDeadZone() override { return session_->engine().pointerJoystick().DeadZoneFraction(); }

private:
    void FitScreen() {
        page_->FitCanvas(width_, height_);
        session_->engine().SetScreenSize(width_, height_, page_->Insets(), 1.0f / page_->CssPerPixel());
    }

    void Frame(float seconds) {
        Platform::Engine& engine = session_->engine();
        if (firstDrawn_ && !audioOpened_) OpenAudio();
        FitScreen();
        if (stepped_) {
            // Drawing in software holds up the touches and the hook that drive the game (four
            // pictures a second made a touched-in full game a fifth slower): one a second shows it.
            constexpr float KSteppedDrawInterval = 1.0f;  // seconds
            sinceDrawn_ += seconds;
            if (firstDrawn_ && sinceDrawn_ < KSteppedDrawInterval) return;
            sinceDrawn_ = 0;
        } else {
            session_->DisplayFrame(seconds);
        }
        const int width = width_, height = height_;
        if (page_->IsContextLost()) return;  // nothing can be drawn until the browser gives it back
        if (!renderer_ && !MakeRenderer()) return;
        renderer_->Render(engine.scene(), width, height, session_->OverlayShapes(height));
        page_->FirstFrameDrawn();
        firstDrawn_ = true;
    }

    // In the frame after the first one drawn: making the browser's audio context takes a while (a
    // fifth of a second), and the browser shows a frame only once its callback has returned.
    // Nothing can be heard before the first tap anyway (the context starts suspended; the first
    // touchend or click lets it play). A source that played before has no voice here; the music
    // waits for its file.
    void OpenAudio() {
        audioOpened_ = true;
        audio_ = Platform::OpenALAudioDevice::Open();
        if (audio_) audio_->PreloadHeldClips();  // decoded now, not in the frame that first plays them
        if (recordedAudio_)
            recordedAudio_->SetTarget(audio_.get());
        else if (audio_)
            audioScope_.emplace(*audio_);
    }

    // ?record: what is played and vibrated is also written down for the test hook's state dump,
    // as the headless runner does. Only then: a player's page keeps no growing list.
    void InstallFeedbackDevices() {
        if (!Platform::Web::WebPage::QueryValue("record")) {
            Platform::Haptics::SetDevice(&haptics_);
            return;
        }
        recordedAudio_.emplace();
        audioScope_.emplace(*recordedAudio_);
        recordedHaptics_.emplace(haptics_);
        Platform::Haptics::SetDevice(&*recordedHaptics_);
    }

    bool MakeRenderer() {
        std::string error;
        renderer_ = Platform::Gl::MakeGlRenderer(error);
        if (renderer_) {
            Platform::Log::Info("page: " + Platform::Gl::GlDriverInfo());
            session_->PrepareTextures(*renderer_);
            return true;
        }
        if (!rendererFailed_) Platform::Log::Error("page: cannot start the renderer: " + error);
        rendererFailed_ = true;
        return false;
    }

    std::unique_ptr<Platform::Web::WebPage> page_;
    std::unique_ptr<Platform::OpenALAudioDevice> audio_;
    std::optional<Platform::AudioForwardingDevice> recordedAudio_;  // passes on to audio_
    std::optional<Platform::ScopedAudioDevice> audioScope_;
    Platform::Web::WebHaptics haptics_;
    std::optional<Platform::HapticsForwardingDevice> recordedHaptics_;  // passes on to haptics_
    Platform::Web::WebClipboard clipboard_;
    std::unique_ptr<GameSession> session_;  // after the devices: its sources go before them
    std::unique_ptr<Platform::Renderer> renderer_;
    bool rendererFailed_ = false;
    bool stepped_ = false;
    bool firstDrawn_ = false;
    bool audioOpened_ = false;
    float sinceDrawn_ = 0;  // seconds of real time, in a stepped page
    int width_ = 1, height_ = 1;  // drawing-buffer pixels
};

}  // namespace
}  // namespace Quillfen::App

int main() {
    // Each line at its level in the browser's console, from the first.
    static Platform::Web::ConsoleLogSink console;
    Platform::Log::SetSink(&console);
    // Lives as long as the page: the browser's loop runs on after main returns.
    static auto* page = new Quillfen::App::PhonePage();
    return page->Start() ? 0 : 1;
}
