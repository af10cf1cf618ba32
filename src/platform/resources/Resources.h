#pragma once
// Files under one folder: the asset root, or the folder of a scene for the templates it
// includes. Paths given to it are relative and "/"-separated, and never leave the folder.
// The running engine's asset root is reachable as Resources::Current().
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Sprite.h"

namespace Platform {

class AssetManifest;

class Resources {
public:
    // "" is the working folder.
    explicit Resources(std::string root);

    const std::string& root() const { return root_; }

    // Why `relative` may not be used, or nothing when it may: it must be non-empty and relative,
    // use "/" only, and have no empty, "." or ".." segment (so it cannot climb out of the root).
    static std::optional<std::string> PathProblem(std::string_view relative);

    // The path on disk, or nothing when `relative` is unsafe.
    std::optional<std::string> ResolvePath(std::string_view relative) const;
    // The whole file, or nothing when the path is unsafe or the file cannot be read.
    std::optional<std::string> ReadText(std::string_view relative) const;

    // The sprite of "<root>/<path>.png" ("Art/crow_0"): the whole picture, pivot at its centre,
    // 100 pixels per unit. With no such file, a region of a sheet that "<folder>/sheets.json"
    // lists under the path's last segment: {"crow_0": ["crow_sheet", x, y, width, height]}, x and
    // y from the sheet's top-left (pictures packed together draw in one batch). Nothing when the
    // path is unsafe or neither is there. A picture that is there but cannot be used (damaged,
    // unreadable, differing from the manifest), and a region of a sheet that is missing or cannot
    // be used, gives a sprite with no texture (empty texturePath) that draws nothing, so the game
    // goes on; refusals and a sheet list that cannot be used are logged once with the reason.
    // Found sprites are kept, so every caller of one path shares one sprite.
    SpriteHandle LoadSprite(std::string_view path) const;

    // The picture files of the sprites found so far, each once, without those still awaited or
    // refused: what a renderer uploads ahead of play.
    std::vector<std::string> TextureFiles() const;

    // Files this folder should hold exactly as shipped; nullptr (the default) checks none.
    void UseManifest(const AssetManifest* manifest) { manifest_ = manifest; }
    // Why the file at `relativeFile` is not the one the manifest lists; nothing when it is, or
    // when no manifest lists it.
    std::optional<std::string> ShippedFileProblem(std::string_view relativeFile) const;

    // Files that are not in the folder yet but will be (the phone page fetches its music and
    // story pictures after the first frame). Until Arrived(), a sound of such a file is a silent
    // clip and a picture one that draws nothing, with no error; a picture's size comes from here.
    void ExpectLater(std::string relativeFile, int pictureWidth = 0, int pictureHeight = 0);
    // The awaited files are there now; one that differs from the manifest stays awaited, logged.
    // With `more`, another delivery is still to come: a file not there yet stays awaited quietly.
    void Arrived(bool more = false);
    // `file` (as ResolvePath gives it) is awaited.
    bool IsAwaited(std::string_view file) const;

    // True the first time `problem` is given: a scene is built twice (checked, then for real),
    // and what it cannot use should be said once.
    bool FirstReport(std::string_view problem) const { return reported_.emplace(problem).second; }

    // The running engine's, installed by the engine; nullptr when none runs.
    static Resources* Current();
    static void SetCurrent(Resources* resources);

private:
    struct SheetEntry {
        std::string sheet;  // its path, e.g. "Art/crow_sheet"
        PixelRect region;
    };
    using SheetList = std::map<std::string, SheetEntry, std::less<>>;

    SpriteHandle LoadWhole(std::string_view path) const;
    SpriteHandle LoadFromSheet(std::string_view path) const;
    // The sprite of a picture that is there but cannot be used: it draws nothing. Logs `why`
    // about `file` unless `file` is empty.
    SpriteHandle Refused(std::string_view path, PixelRect region, std::string_view file, std::string_view why) const;
    const SheetList& SheetsOf(const std::string& folder) const;

    struct AwaitedFile {
        std::string relative;
        int width = 0, height = 0;
    };

    SpriteHandle AwaitedSprite(std::string_view path, const std::string& file) const;

    std::string root_;
    std::map<std::string, AwaitedFile, std::less<>> awaited_;  // by the path ResolvePath gives
    mutable std::map<std::string, SheetList, std::less<>> sheetLists_;  // by folder
    const AssetManifest* manifest_ = nullptr;
    mutable std::map<std::string, SpriteHandle, std::less<>> sprites_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace Platform
