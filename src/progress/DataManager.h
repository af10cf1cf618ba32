#pragma once
// Everything the game keeps between runs, read and written through the running engine's preference
// store. Every query reads the store afresh; progress writes flush at once (in a frame's scene work
// the engine makes that flush once, at the frame's end, so what changes together is saved
// together), volume writes wait for the next flush (they follow a slider on every change).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/PointerJoystick.h"
#include "progress/Language.h"
#include "progress/SaveCode.h"
#include "progress/StatusMap.h"

namespace Quillfen::GameLogic {

class DataManager {
public:
    DataManager() = delete;

    static StatusMap GetMountainLightStatus();
    static void UpdateMountainLightStatus(int mountainIndex, bool active);
    static StatusMap GetMountainDiscoverStatus();
    static void UpdateMountainDiscoverStatus(int mountainIndex, bool active);

    static int GetCurrentMountain();
    static void SetCurrentMountain(int newMountain);

    static int GetUserLightCount();
    // Adds one to the held light and returns the new count.
    static int CollectLightCount();
    static void UpdateLightCount(int newLightCount);

    static bool IsNewUser();
    static void MarkUserLogin();
    // Once the player has touched the joystick, the first flight's steering hint stays away.
    static bool HasSteered();
    static void MarkSteered();

    static void UpdateMusicSetting(float newValue);
    static float GetMusicSetting();
    static void UpdateSoundSetting(float newValue);
    static float GetSoundSetting();

    static void SaveShakeToggle(bool canShake);
    static bool GetShakeToggle();

    // A stored choice that is not one of the choices reads as the default. Reduced motion, until
    // the player chooses, follows the device's own setting.
    static Platform::PointerJoystick::Options GetJoystickOptions();
    static void SaveJoystickOptions(const Platform::PointerJoystick::Options& options);
    static bool GetReducedMotion();
    static void SaveReducedMotion(bool reduced);

    // The player's language; until they choose, the one the device asks for.
    static Language GetLanguage();
    static void SaveLanguage(Language language);

    // The progress a save code carries (settings stay with the device).
    static SaveCode::Progress ReadProgress();
    // Replaces the whole progress and flushes once.
    static void WriteProgress(const SaveCode::Progress& progress);
    // nullopt, with the reason logged and in `reason`, when the saved progress cannot be carried.
    static std::optional<std::string> ExportSaveCode(std::string* reason = nullptr);
    // A refused code changes nothing; either way the outcome is logged.
    static SaveCode::Result ImportSaveCode(std::string_view code, int highestMountain);

    // Saved values the world cannot mean (a current mountain it has no mountain for, a negative
    // light count: a hand edit, or a save from another world) are logged and from then on read as
    // if absent; the save as it was is kept aside first. Lit or discovered entries for mountains
    // the world lacks are logged and dropped, the others kept. `mountainIndices` are the world's.
    static void MendProgress(const std::vector<int>& mountainIndices);

    // Flushes the store; the settings popup calls it when it closes.
    static void SavePreferences();

private:
    // These strings are the players' saved data: never change them.
    static constexpr std::string_view KMountainLightStatus = "mountain_light_status_key";
    static constexpr std::string_view KMountainDiscoverStatus = "mountain_discover_status_key";
    static constexpr std::string_view KCurrentMountain = "current_mountain_key";
    static constexpr std::string_view KUserLightCount = "current_light_count";
    static constexpr std::string_view KMusicVolume = "music_volume_key";
    static constexpr std::string_view KSoundVolume = "sound_volume_key";
    static constexpr std::string_view KShakeToggle = "shake_toggle_key";
    static constexpr std::string_view KUserLogin = "user_login_key";
    static constexpr std::string_view KUserSteered = "user_steered_key";
    static constexpr std::string_view KJoystickLeftHanded = "joystick_left_handed_key";
    static constexpr std::string_view KJoystickSize = "joystick_size_key";
    static constexpr std::string_view KJoystickDeadZone = "joystick_dead_zone_key";
    static constexpr std::string_view KJoystickFixed = "joystick_fixed_key";
    static constexpr std::string_view KReducedMotion = "reduced_motion_key";
    static constexpr std::string_view KLanguage = "language_key";  // "zh" or "en"
    // Reserved: nothing reads or writes it, but no other value may take the name.
    static constexpr std::string_view KGameEndMark = "game_end_key";

    static StatusMap GetStatusDictionary(std::string_view key);
    static void DropUnknownMountains(std::string_view key, const std::vector<int>& mountainIndices);
    static void SaveStatusDictionary(std::string_view key, const StatusMap& statusDict);
    static void UpdateStatusDictionary(std::string_view key, int index, bool active);
};

}  // namespace Quillfen::GameLogic
