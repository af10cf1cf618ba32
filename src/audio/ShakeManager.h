#pragma once
// The four vibrations of the game, each given only while the player's vibration switch is on.
// The switch is read from the saved settings on every call, so a change counts at once.
class ShakeManager {
public:
    ShakeManager() = delete;

    static void ShakeLight();
    static void ShakeMedium();
    static void ShakeSuccess();
    static void ShakeWarning();
};
