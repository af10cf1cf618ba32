/*
 * Reads and writes progress and settings as keys of the current preference store, keeping no copy,
 * so each getter reflects the latest write. Small helpers supply defaults when no store is running
 * and settle whether a write is saved at once. The two mountain maps are stored as text: an update
 * parses the whole map, sets one entry and writes it all back. Save codes carry the progress keys
 * out and in together, and MendProgress takes out stored values that do not fit the mountains it
 * is given.
 */
#include "progress/DataManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "platform/base/InlineText.h"
#include "platform/base/Log.h"
#include "platform/base/LogExcerpt.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace Quillfen::GameLogic {
namespace {

using Platform::PreferenceStore;

// MendProgress names this value in its report too, because deleting the key makes
// GetCurrentMountain fall back to it.
constexpr int KDefaultCurrentMountain = 1;
constexpr float KDefaultMusicVolume = 0.7f;
constexpr float KDefaultSoundVolume = 1.0f;

// Without a running engine reads give the defaults; a write has nowhere to go, so it says so.
PreferenceStore* StoreFor(std::string_view key) {
    PreferenceStore* store = PreferenceStore::Current();
    if (!store) Platform::Log::Error("no preference store is running: dropped the write of " + std::string(key));
    return store;
}

int ReadInt(std::string_view key, int defaultValue) {
    const PreferenceStore* store = PreferenceStore::Current();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float ReadFloat(std::string_view key, float defaultValue) {
    const PreferenceStore* store = PreferenceStore::Current();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void WriteInt(std::string_view key, int value, bool flush) {
    if (PreferenceStore* store = StoreFor(key)) {
        store->SetInt(key, value);
        // Without `flush` the value waits in the store for a later Save, which lets several keys
        // share one.
        if (flush) store->Save();
    }
}

void WriteFloat(std::string_view key, float value) {
    // Not saved here, so a run of volume changes does not cost a save each; the next flushing
    // write or SavePreferences does it.
    if (PreferenceStore* store = StoreFor(key)) store->SetFloat(key, value);
}

// An enum stored as its number; anything else (a hand edit, a newer game's choice) is the default.
template <typename Enum>
Enum ReadChoice(std::string_view key, Enum defaultValue, Enum last) {
    // Relies on the enumerators running from 0 to `last` without gaps. If `last` is 2, a stored 2
    // is accepted while 3 and -1 give the default, so a choice added at the end must also become
    // the `last` that callers pass.
    const int stored = ReadInt(key, static_cast<int>(defaultValue));
    return stored >= 0 && stored <= static_cast<int>(last) ? static_cast<Enum>(stored) : defaultValue;
}

}  // namespace

StatusMap DataManager::GetMountainLightStatus() { return GetStatusDictionary(KMountainLightStatus); }

void DataManager::UpdateMountainLightStatus(int mountainIndex, bool active) {
    UpdateStatusDictionary(KMountainLightStatus, mountainIndex, active);
}

StatusMap DataManager::GetMountainDiscoverStatus() { return GetStatusDictionary(KMountainDiscoverStatus); }

void DataManager::UpdateMountainDiscoverStatus(int mountainIndex, bool active) {
    UpdateStatusDictionary(KMountainDiscoverStatus, mountainIndex, active);
}

int DataManager::GetCurrentMountain() { return ReadInt(KCurrentMountain, KDefaultCurrentMountain); }

void DataManager::SetCurrentMountain(int newMountain) { WriteInt(KCurrentMountain, newMountain, true); }

int DataManager::GetUserLightCount() { return ReadInt(KUserLightCount, 0); }

int DataManager::CollectLightCount() {
    const int count = GetUserLightCount();
    // Only a hand-edited save gets here; stay put rather than wrap to a negative count.
    const int collected = count == std::numeric_limits<int>::max() ? count : count + 1;
    // Saved with every light collected, so the count does not depend on a later SavePreferences.
    // From a stored 4 this writes and returns 5.
    UpdateLightCount(collected);
    return collected;
}

void DataManager::UpdateLightCount(int newLightCount) { WriteInt(KUserLightCount, newLightCount, true); }

// Any number but 0 counts as logged in, whereas the other flags here are on only at exactly 1.
bool DataManager::IsNewUser() { return ReadInt(KUserLogin, 0) == 0; }

void DataManager::MarkUserLogin() { WriteInt(KUserLogin, 1, true); }

bool DataManager::HasSteered() { return ReadInt(KUserSteered, 0) == 1; }

void DataManager::MarkSteered() { WriteInt(KUserSteered, 1, true); }

void DataManager::UpdateMusicSetting(float newValue) { WriteFloat(KMusicVolume, newValue); }

float DataManager::GetMusicSetting() { return ReadFloat(KMusicVolume, KDefaultMusicVolume); }

void DataManager::UpdateSoundSetting(float newValue) { WriteFloat(KSoundVolume, newValue); }

float DataManager::GetSoundSetting() { return ReadFloat(KSoundVolume, KDefaultSoundVolume); }

void DataManager::SaveShakeToggle(bool canShake) { WriteInt(KShakeToggle, canShake ? 1 : 0, true); }

bool DataManager::GetShakeToggle() { return ReadInt(KShakeToggle, 1) == 1; }

Platform::PointerJoystick::Options DataManager::GetJoystickOptions() {
    using Options = Platform::PointerJoystick::Options;
    // The defaults come from a fresh Options, so they are set in one place and an absent key
    // follows them when they change.
    const Options defaults;
    Options options;
    options.leftHanded = ReadInt(KJoystickLeftHanded, defaults.leftHanded ? 1 : 0) == 1;
    options.size = ReadChoice(KJoystickSize, defaults.size, Platform::PointerJoystick::Size::Large);
    options.deadZone = ReadChoice(KJoystickDeadZone, defaults.deadZone, Platform::PointerJoystick::DeadZone::Large);
    options.fixed = ReadInt(KJoystickFixed, defaults.fixed ? 1 : 0) == 1;
    return options;
}

void DataManager::SaveJoystickOptions(const Platform::PointerJoystick::Options& options) {
    WriteInt(KJoystickLeftHanded, options.leftHanded ? 1 : 0, false);
    WriteInt(KJoystickSize, static_cast<int>(options.size), false);
    WriteInt(KJoystickDeadZone, static_cast<int>(options.deadZone), false);
    // Only this last write flushes, saving all four options together. An option added after it
    // would stay unsaved unless it took over the flush.
    WriteInt(KJoystickFixed, options.fixed ? 1 : 0, true);
}

bool DataManager::GetReducedMotion() {
    const Platform::Engine* engine = Platform::Engine::Current();
    // The device's wish counts only while the key is absent. SaveReducedMotion stores 0 as well as
    // 1, so a player who turned the setting off keeps it off on a device that asks for less
    // motion.
    const bool deviceDefault = engine && engine->settings().prefersReducedMotion;
    return ReadInt(KReducedMotion, deviceDefault ? 1 : 0) == 1;
}

void DataManager::SaveReducedMotion(bool reduced) { WriteInt(KReducedMotion, reduced ? 1 : 0, true); }

Language DataManager::GetLanguage() {
    const PreferenceStore* store = PreferenceStore::Current();
    if (store) {
        // A stored code that yields no language falls through to the device's languages. Nothing
        // is written then, so the device goes on deciding until SaveLanguage stores a choice.
        if (const std::optional<Language> chosen = LanguageFromCode(store->PeekString(KLanguage))) return *chosen;
    }
    const Platform::Engine* engine = Platform::Engine::Current();
    return LanguageForDevice(engine ? std::string_view(engine->settings().deviceLanguages) : std::string_view());
}

void DataManager::SaveLanguage(Language language) {
    if (PreferenceStore* store = StoreFor(KLanguage)) {
        store->SetString(KLanguage, LanguageCode(language));
        store->Save();
    }
}

// Must cover the same fields as WriteProgress: a field handled by only one of them would not
// survive an export and import.
SaveCode::Progress DataManager::ReadProgress() {
    SaveCode::Progress progress;
    progress.lit = GetMountainLightStatus();
    progress.discovered = GetMountainDiscoverStatus();
    progress.currentMountain = GetCurrentMountain();
    progress.lightCount = GetUserLightCount();
    progress.loggedIn = !IsNewUser();
    return progress;
}

void DataManager::WriteProgress(const SaveCode::Progress& progress) {
    // Asked once for all five keys, so a missing store logs one error instead of five, and the
    // single Save at the end covers them together. The text stands where a key name would in that
    // message.
    PreferenceStore* store = StoreFor("the progress");
    if (!store) return;
    store->SetString(KMountainLightStatus, progress.lit.Format());
    store->SetString(KMountainDiscoverStatus, progress.discovered.Format());
    store->SetInt(KCurrentMountain, progress.currentMountain);
    store->SetInt(KUserLightCount, progress.lightCount);
    store->SetInt(KUserLogin, progress.loggedIn ? 1 : 0);
    store->Save();
}

std::optional<std::string> DataManager::ExportSaveCode(std::string* reason) {
    std::string why;
    std::optional<std::string> code = SaveCode::Encode(ReadProgress(), &why);
    // `reason` may be null and is written only on failure; on success the caller's string keeps
    // what it held.
    if (!code) {
        Platform::Log::Warning("no save code for this progress: " + why);
        if (reason) *reason = why;
    }
    return code;
}

SaveCode::Result DataManager::ImportSaveCode(std::string_view code, int highestMountain) {
    SaveCode::Result result = SaveCode::Decode(code, highestMountain);
    // Checked before anything is written, so a code that is refused leaves the progress untouched.
    // An accepted one replaces the progress and does not merge: a light lit here but absent from
    // the code is gone afterwards. Settings are not part of it.
    if (!result.progress) {
        Platform::Log::Warning(result.reason);
        return result;
    }
    WriteProgress(*result.progress);
    Platform::Log::Info("progress taken from a save code");
    return result;
}

// Entries for mountains the world lacks would count towards "all lit": they go from the values
// read, the others stay as they are. Nothing is saved for that alone.
void DataManager::DropUnknownMountains(std::string_view key, const std::vector<int>& mountainIndices) {
    const StatusMap saved = GetStatusDictionary(key);
    StatusMap known;
    std::string unknown;
    // With mountains 1, 2 and 3 and saved entries for 2 and 7, `known` keeps 2 and `unknown` reads
    // "7".
    for (const auto& [index, value] : saved) {
        if (std::find(mountainIndices.begin(), mountainIndices.end(), index) != mountainIndices.end())
            known.Set(index, value);
        else
            unknown += (unknown.empty() ? "" : ", ") + std::to_string(index);
    }
    if (unknown.empty()) return;
    Platform::Log::Warning("progress: " + std::string(key) + " names mountains this world does not have (" + unknown +
                           "); they are ignored");
    // Depends on MendProgress having returned early when no store is running; a new caller has to
    // make the same check.
    PreferenceStore::Current()->SetString(key, known.Format());
}

// Mends in two ways: the maps lose only their unknown entries, while a bad single number has its
// whole key deleted, so that later reads give the default.
void DataManager::MendProgress(const std::vector<int>& mountainIndices) {
    PreferenceStore* store = PreferenceStore::Current();
    if (!store) return;
    std::vector<std::string_view> impossible;
    std::string problem = "has values the game cannot mean: ";
    const auto note = [&](std::string_view key, int value, std::string_view why) {
        // The separator depends on `impossible` still being empty at the first note, so the key is
        // added only after the text is built.
        problem += (impossible.empty() ? "" : "; ") + std::string(key) + " = " + std::to_string(value) + " (" +
                   std::string(why) + ")";
        impossible.push_back(key);
    };
    // Judges only a stored value. For an absent key the read gives the default 1, and a world
    // without mountain 1 would be reported with no key to delete.
    if (store->HasKey(KCurrentMountain)) {
        const int current = GetCurrentMountain();
        if (std::find(mountainIndices.begin(), mountainIndices.end(), current) == mountainIndices.end())
            note(KCurrentMountain, current, "no mountain has that index; read as " + std::to_string(KDefaultCurrentMountain));
    }
    if (const int held = GetUserLightCount(); held < 0) note(KUserLightCount, held, "a negative light count; read as 0");
    // Comes before the early return, so the maps are filtered even when both numbers are fine.
    for (const std::string_view key : {KMountainLightStatus, KMountainDiscoverStatus}) DropUnknownMountains(key, mountainIndices);
    if (impossible.empty()) return;
    // Called while the bad keys are still in the store. They are deleted whatever it returns, so
    // reads give defaults from here on, but when it reports failure this method does not save the
    // deletion.
    const bool keptAside = store->KeepAside(problem, "kept the other values");
    for (const std::string_view key : impossible) store->DeleteKey(key);
    if (keptAside) store->Save();
}

void DataManager::SavePreferences() {
    // Asks for the store directly instead of through StoreFor: with none running no write is being
    // dropped, so no error is logged.
    if (PreferenceStore* store = PreferenceStore::Current()) store->Save();
}

StatusMap DataManager::GetStatusDictionary(std::string_view key) {
    const PreferenceStore* store = PreferenceStore::Current();
    // Held as a view, not a copy, so it is logged and parsed before anything writes to the store.
    const std::string_view text = store ? store->PeekString(key) : std::string_view();
    Platform::InlineText line;
    line << key << ":";
    Platform::AppendLogExcerpt(line, text);
    Platform::Log::Detail(line);  // every collected light point reads the maps
    return StatusMap::Parse(text);
}

void DataManager::SaveStatusDictionary(std::string_view key, const StatusMap& statusDict) {
    Platform::InlineText text;
    statusDict.FormatTo(text);
    Platform::InlineText line;
    line << "save status:" << key << ":";
    Platform::AppendLogExcerpt(line, text.view());
    // Logged before the store is asked for, so the map shows in the log even when the write is
    // then dropped.
    Platform::Log::Info(line);
    if (PreferenceStore* store = StoreFor(key)) {
        store->SetString(key, text);
        store->Save();
    }
}

void DataManager::UpdateStatusDictionary(std::string_view key, int index, bool active) {
    // Starts from the stored text each time, so successive updates build on one another. A
    // StatusMap that a caller fetched earlier does not see the change and has to be fetched again.
    StatusMap statusDict = GetStatusDictionary(key);
    statusDict.Set(index, active);
    SaveStatusDictionary(key, statusDict);
}

}  // namespace Quillfen::GameLogic
