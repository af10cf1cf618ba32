/*
 * Runs the game frame by frame and owns the services it runs on. Front ends queue input, and Tick
 * drains that queue first, then advances the clock and takes the scene through pending starts,
 * physics steps, updates, due scheduler work, late updates and destruction before preferences are
 * written and audio moves on. The constructor makes this engine's services the current ones; the
 * destructor gives that place back to the engine that held it before, so nested engines must be
 * destroyed innermost first.
 */
#include "platform/engine/Engine.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/PointerRouter.h"
#include "platform/input/Joystick.h"
#include "platform/physics2d/TriggerWorld.h"
#include "platform/render/Camera.h"
#include "platform/store/MemoryPreferenceStorage.h"
#include "platform/store/PreferenceStore.h"

namespace Platform {
namespace {
Engine* currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

// Members initialise in the order the header declares them, so clock_ exists before scheduler_
// takes it.
Engine::Engine(EngineSettings settings, std::unique_ptr<PreferenceStore> prefs)
    : settings_(settings),
      clock_(settings.clock),
      scheduler_(clock_),
      random_(settings.seed),
      prefs_(prefs ? std::move(prefs)
                   : std::make_unique<PreferenceStore>(std::make_unique<MemoryPreferenceStorage>())),
      resources_(settings.assetRoot) {
    resources_.UseManifest(settings.assetManifest);
    previous_ = currentEngine;
    // The services are published before the scene is built. scene_ is still null here, so this
    // clears the current scene, and SetCurrent below has to set it again.
    MakeCurrent(this);
    triggers_ = std::make_unique<TriggerWorld>();
    scene_ = std::make_unique<Scene>(scheduler_, *triggers_);
    Scene::SetCurrent(scene_.get());
    scene_->SetSkipsUnseenWork(settings_.skipUnseenWork);
    ui_ = std::make_unique<UIInput>(*scene_);
    focus_ = std::make_unique<UIFocus>(*scene_, *ui_);
}

void Engine::MakeCurrent(Engine* engine) {
    currentEngine = engine;
    Clock::SetCurrent(engine ? &engine->clock_ : nullptr);
    Random::SetCurrent(engine ? &engine->random_ : nullptr);
    PreferenceStore::SetCurrent(engine ? engine->prefs_.get() : nullptr);
    Resources::SetCurrent(engine ? &engine->resources_ : nullptr);
    Scene::SetCurrent(engine ? engine->scene_.get() : nullptr);
}

// Undoes the constructor's order: focus_ was built on ui_, and ui_ on the scene.
Engine::~Engine() {
    // The scene goes first, while its components can still reach the services in OnDestroy.
    focus_.reset();
    ui_.reset();
    // When another engine is current, the current scene is that engine's and stays as it is.
    if (currentEngine == this) Scene::SetCurrent(nullptr);
    scene_.reset();
    // Engines nest (a test may make a second one): the outer one runs again.
    if (currentEngine == this) MakeCurrent(previous_);
}

void Engine::SetScreenSize(int width, int height, EdgeInsets safeInsets, float pixelsPerPoint) {
    pointer_.SetScreen(width, height, safeInsets, pixelsPerPoint);
    if (Camera* camera = Camera::FindMain(*scene_)) camera->SetScreenSize(width, height, safeInsets);
}

// Order matters: resources_ learns of the arrival before the clips that consult it, and the clips
// before the device and the sources that play them.
void Engine::AwaitedFilesArrived(bool more) {
    resources_.Arrived(more);
    AudioClip::Arrived(resources_);
    AudioDevice::Current().PreloadHeldClips();
    for (const SceneObject* root : scene_->roots())
        for (AudioSource* source : root->GetComponentsInChildren<AudioSource>()) source->ClipArrived();
}

Joystick* Engine::GrabbableJoystick() {
    Joystick* joystick = scene_->FindComponent<Joystick>();
    // A joystick disabled while pressed is still returned, so the finger on it can still move and
    // release it.
    if (joystick && !joystick->isActiveAndEnabled() && !joystick->IsPressed()) return nullptr;
    return joystick;
}

bool Engine::DrainInput() {
    // Comes before the empty check, so a finger already down can take a joystick that appears in a
    // frame without any input.
    if (pointer_.IsFingerHeld()) pointer_.TakeShownJoystick(GrabbableJoystick());
    focus_->Refresh();
    if (input_.empty()) return false;
    bool lifecycle = false;
    // Looked up once, so every routed event of this drain works the same joystick.
    Joystick* joystick = GrabbableJoystick();
    UIInput* ui = ui_.get();
    PointerRouter router(pointer_);
    for (std::size_t i = 0; i < input_.size(); ++i) {
        const InputEvent& event = input_[i];
        switch (event.kind) {
            case InputEvent::Kind::PointerDown:
                focus_->Hide();
                router.Down(event.pointer, event.position, ui, joystick);
                break;
            case InputEvent::Kind::PointerMove: router.Move(event.pointer, event.position, ui, joystick); break;
            case InputEvent::Kind::PointerUp: router.Up(event.pointer, event.position, ui, joystick); break;
            case InputEvent::Kind::PointerCancel: router.Cancel(event.pointer, ui, joystick); break;
            case InputEvent::Kind::Keys: pointer_.SetKeys(event.position, joystick); break;
            case InputEvent::Kind::Stick:
                pointer_.SetStick(event.position, joystick);
                // Flying, not walking the menu: the frame would only be in the way.
                if (event.position.Length() > PointerJoystick::KStickRest) focus_->Hide();
                break;
            case InputEvent::Kind::Pad: focus_->Press(event.button); break;
            case InputEvent::Kind::FocusLost: router.CancelAll(ui, joystick); break;
            case InputEvent::Kind::Hidden:
                // The player may never come back: let go of everything and keep the progress.
                router.CancelAll(ui, joystick);
                // Keys or a stick let go while the page is hidden may never be reported, so both
                // are set to rest now.
                pointer_.SetKeys({}, joystick);
                pointer_.SetStick({}, joystick);
                hidden_ = true;
                // Stays true for the whole drain: Hidden then Shown in one batch leave hidden_
                // false but still return true, so that frame runs with zero time.
                lifecycle = true;
                prefs_->Save();
                prefs_->WaitForWrites();  // the page may be killed once hidden
                break;
            case InputEvent::Kind::Shown:
                hidden_ = false;
                lifecycle = true;
                break;
            case InputEvent::Kind::JoystickPress:
            case InputEvent::Kind::JoystickValue:
            case InputEvent::Kind::JoystickRelease: WorkJoystick(event); break;
            case InputEvent::Kind::Tap:
                if (ui) ui->Tap(event.position);
                break;
        }
    }
    // Cleared only after the loop, because `event` refers into the queue.
    input_.Clear();
    return lifecycle;
}

// The scene's joystick, shown or not, as a script or the autopilot says; but a finger, the keys
// or a pad's stick on it come first (the player taking over from the autopilot keeps it).
void Engine::WorkJoystick(const InputEvent& event) {
    Joystick* joystick = scene_->FindComponent<Joystick>();
    // While the player holds the joystick even a scripted release is dropped, so a script cannot
    // end the player's hold.
    if (!joystick || pointer_.IsHeld()) return;
    switch (event.kind) {
        case InputEvent::Kind::JoystickPress: joystick->Press(); break;
        case InputEvent::Kind::JoystickValue: joystick->SetValue(event.position); break;
        case InputEvent::Kind::JoystickRelease: joystick->Release(); break;
        default: break;
    }
}

void Engine::Tick(float realSeconds) {
    if (DrainInput()) realSeconds = 0;
    // Tested after the drain, or Shown would never be read and the game would stay stopped.
    // Returning before HoldSaves keeps each hold paired with the ReleaseSaves below.
    if (hidden_) return;
    // Input stays outside: each tap saves as its own event, and a page being hidden saves at once.
    prefs_->HoldSaves();
    clock_.BeginFrame(realSeconds);
    Scene& scene = *scene_;
    scene.StartPending();
    // The count is tested first, so at the cap no further step is taken from the clock: with a cap
    // of 20, TakePhysicsStep is not called a 21st time.
    for (int step = 0; step < settings_.maxPhysicsStepsPerFrame && clock_.TakePhysicsStep(); ++step) {
        clock_.SetInPhysicsStep(true);
        scene.FixedUpdateAll();
        scene.triggers().Step();
        clock_.SetInPhysicsStep(false);
    }
    scene.UpdateAll();
    // A pause holds back delayed calls and routines, while the scene's update passes are still
    // called.
    if (!clock_.IsPaused()) {
        scheduler_.RunDueDelayedCalls();
        scheduler_.ResumeDueRoutines();
    }
    scene.LateUpdateAll();
    // Runs before ReleaseSaves, so whatever is saved as objects go joins the frame's single write.
    scene.FlushDestroyed();
    prefs_->ReleaseSaves();
    AudioDevice::Current().Update(realSeconds);
}

}  // namespace Platform
