#include "app/HeadlessRunner.h"

#include <iostream>

#include "app/AutopilotRunner.h"
#include "app/GameSession.h"
#include "backends/headless/AudioRecordingDevice.h"
#include "backends/headless/HapticsRecordingDevice.h"
#include "platform/base/Log.h"
#include "platform/store/PreferenceStore.h"

namespace Quillfen::App {

int RunHeadless(const RunnerOptions& options, std::ostream& out) {
    if (options.autopilot) return RunAutopilot(options, out);
    // No sound card and no phone here: what the game plays and vibrates is only written down.
    Platform::AudioRecordingDevice audio;
    Platform::ScopedAudioDevice audioScope(audio);
    Platform::HapticsRecordingDevice haptics;
    Platform::ScopedHapticsDevice hapticsScope(haptics);

    const std::unique_ptr<GameSession> session = GameSession::Start(options, FileStorage(options));
    if (!session) return 1;
    for (int frame = 0; frame < options.frames; ++frame)
        if (!session->Frame(GameSession::KFixedFrame)) return 1;

    Platform::Engine& engine = session->engine();
    out << session->RanText(options.frames) << " on " << session->scenePath() << ", seed " << options.seed << ", "
        << engine.scene().ObjectCount() << " objects\n";
    if (options.dumpState) out << session->DumpState().dump() << "\n";
    engine.prefs().Save();
    // The store has said why; a run whose progress is not on disk must not look like a success.
    if (!engine.prefs().WaitForWrites()) {
        Platform::Log::Error("the progress of this run could not be saved");
        return 1;
    }
    return 0;
}

}  // namespace Quillfen::App
