#include "app/HeadlessRunner.h"

#include <iostream>

#include "app/AutopilotRunner.h"
#include "app/GameSession.h"
#include "backends/headless/AudioRecordingDevice.h"
#include "backends/headless/HapticsRecordingDevice.h"
#include "backends/posix/StopSignals.h"
#include "platform/base/Log.h"
#include "platform/store/PreferenceStore.h"

namespace Quillfen::App {

std::string StoppedText(const Platform::StopSignals& stop) {
    const std::optional<std::string> signal = stop.Which();
    return signal ? "; stopped by " + *signal : std::string();
}

int RunHeadless(const RunnerOptions& options, std::ostream& out) {
    if (options.autopilot) return RunAutopilot(options, out);
    // No sound card and no phone here: what the game plays and vibrates is only written down.
    Platform::AudioRecordingDevice audio;
    Platform::ScopedAudioDevice audioScope(audio);
    Platform::HapticsRecordingDevice haptics;
    Platform::ScopedHapticsDevice hapticsScope(haptics);

    const Platform::StopSignals stop;  // from here on: a signal during the load stops before the first frame
    const std::unique_ptr<GameSession> session = GameSession::Start(options, FileStorage(options));
    if (!session) return 1;
    int frames = 0;
    for (; frames < options.frames && !stop.Requested(); ++frames)
        if (!session->Frame(GameSession::KFixedFrame)) return 1;

    out << session->RanText(frames) << " on " << session->scenePath() << ", seed " << options.seed << ", "
        << session->engine().scene().ObjectCount() << " objects" << StoppedText(stop) << "\n";
    if (options.dumpState) out << session->DumpState().dump() << "\n";
    return session->SaveAtExit() ? 0 : 1;
}

}  // namespace Quillfen::App
