/*
 * Turns relative asset paths into files and shared sprites. A sprite request goes to the cache,
 * then to a picture file of its own, then to the sheet list of its folder; what is found or
 * refused is cached under the requested path, while a path that leads nowhere gives null and is
 * looked up again next time. Pictures announced as awaited get a sprite of the announced size
 * before their file exists, so ExpectLater has to come before the first request for them. The
 * caches are mutable members filled by const methods without a lock, so even const calls change
 * shared state.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/base/FileBytes.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/base/LogExcerpt.h"
#include "platform/resources/AssetManifest.h"
#include "platform/resources/ImageFile.h"
#include "platform/resources/MediaCheck.h"

namespace Platform {
namespace {
// Not owned: whoever installs an object here must clear or replace the pointer before that object
// is destroyed.
Resources* currentResources = nullptr;
}

Resources* Resources::Current() { return currentResources; }
void Resources::SetCurrent(Resources* resources) { currentResources = resources; }

Resources::Resources(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

// Checks one segment at a time: "Art/crow_0" is seen as "Art", then "crow_0". A doubled or
// trailing slash shows up as an empty segment, so "Art/" is refused too.
std::optional<std::string> Resources::PathProblem(std::string_view relative) {
    if (relative.empty()) return "the path is empty";
    if (relative.front() == '/') return "the path must be relative";
    if (relative.find('\\') != std::string_view::npos) return "the path must use '/', not '\\'";
    if (relative.find('\0') != std::string_view::npos) return "the path contains a NUL character";
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = relative.find('/', start);
        const std::string_view segment = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (segment.empty()) return "the path has an empty segment";
        if (segment == "..") return "the path must not climb out with '..'";
        if (segment == ".") return "the path must not contain '.' segments";
        if (slash == std::string_view::npos) return std::nullopt;
        start = slash + 1;
    }
}

std::optional<std::string> Resources::ResolvePath(std::string_view relative) const {
    if (PathProblem(relative)) return std::nullopt;
    if (root_.empty()) return std::string(relative);
    std::string path = root_;
    // The constructor strips trailing slashes but keeps a lone "/", which must not get a second
    // one.
    if (path.back() != '/') path += '/';
    path += relative;
    return path;
}

std::optional<std::string> Resources::ReadText(std::string_view relative) const {
    const std::optional<std::string> path = ResolvePath(relative);
    if (!path) return std::nullopt;
    std::error_code error;
    // The error_code form returns false for a missing file instead of throwing, and a folder is
    // turned away as well.
    if (!std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    // In one read: a character at a time costs the phone page a tenth of a second on the scene.
    return ReadFileBytes(*path).bytes;
}

// Reads the whole file on each call to compare it with the manifest, so it is meant for loading,
// not for every frame. An unlisted file is not even opened.
std::optional<std::string> Resources::ShippedFileProblem(std::string_view relativeFile) const {
    if (!manifest_ || !manifest_->Find(relativeFile)) return std::nullopt;
    const std::optional<std::string> path = ResolvePath(relativeFile);
    if (!path) return std::nullopt;
    std::string why;
    const std::optional<std::string> bytes = MediaCheck::ReadFile(*path, why);
    if (!bytes) return why;
    return manifest_->Problem(relativeFile, *bytes);
}

// A picture file of its own wins over a sheet region listed under the same path.
SpriteHandle Resources::LoadSprite(std::string_view path) const {
    if (const auto cached = sprites_.find(path); cached != sprites_.end()) return cached->second;
    if (SpriteHandle whole = LoadWhole(path)) return whole;
    return LoadFromSheet(path);
}

std::vector<std::string> Resources::TextureFiles() const {
    // Regions of one sheet share its texture path, so the set reduces them to a single upload.
    std::set<std::string, std::less<>> files;
    for (const auto& [path, sprite] : sprites_)
        if (sprite && !sprite->texturePath.empty() && !IsAwaited(sprite->texturePath)) files.insert(sprite->texturePath);
    return {files.begin(), files.end()};
}

// Looks for a picture file only, never in a sheet list. LoadFromSheet calls it directly for the
// sheet, so the cache is tested here again.
SpriteHandle Resources::LoadWhole(std::string_view path) const {
    if (const auto cached = sprites_.find(path); cached != sprites_.end()) return cached->second;
    const std::optional<std::string> base = ResolvePath(path);
    if (!base) return nullptr;
    const std::string file = *base + ".png";
    std::error_code error;
    // Null unless the file is awaited with a known size; LoadSprite then goes on to the sheet
    // list.
    if (!std::filesystem::is_regular_file(file, error)) return AwaitedSprite(path, file);
    // Compared with the manifest before its header is read. The picture's size is not known at
    // this point, so the blank stands in at 1 x 1.
    if (std::optional<std::string> damage = ShippedFileProblem(std::string(path) + ".png"))
        return Refused(path, {0, 0, 1, 1}, file, *damage);
    std::string why;
    const std::optional<ImageSize> size = ImageFile::ReadSize(file, why);
    if (!size) return Refused(path, {0, 0, 1, 1}, file, why);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(path);
    sprite->texturePath = file;
    sprite->textureWidth = size->width;
    sprite->textureHeight = size->height;
    sprite->region = {0, 0, size->width, size->height};
    SpriteHandle shared = std::move(sprite);
    sprites_.emplace(std::string(path), shared);
    return shared;
}

// The blank is cached like any sprite, so a later request for the path neither tries the file
// again nor repeats the warning.
SpriteHandle Resources::Refused(std::string_view path, PixelRect region, std::string_view file, std::string_view why) const {
    if (!file.empty()) Log::Warning("cannot use the picture " + std::string(file) + ": " + std::string(why) + "; it is not drawn");
    // A damaged download must not stop the game: a sprite with no texture draws nothing, at the
    // size it would have had so that layouts stay as they were.
    auto blank = std::make_shared<Sprite>();
    blank->name = std::string(path);
    // A region from a sheet list can have a zero or negative size; at least 1 keeps the blank's
    // size positive.
    blank->textureWidth = std::max(region.width, 1);
    blank->textureHeight = std::max(region.height, 1);
    blank->region = {0, 0, blank->textureWidth, blank->textureHeight};
    SpriteHandle shared = std::move(blank);
    sprites_.emplace(std::string(path), shared);
    return shared;
}

SpriteHandle Resources::AwaitedSprite(std::string_view path, const std::string& file) const {
    const auto awaited = awaited_.find(file);
    // Files announced without a size, such as sounds, cannot give a sprite.
    if (awaited == awaited_.end() || awaited->second.width <= 0 || awaited->second.height <= 0) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(path);
    sprite->texturePath = file;  // the renderer draws nothing while the file is awaited
    sprite->textureWidth = awaited->second.width;
    sprite->textureHeight = awaited->second.height;
    sprite->region = {0, 0, awaited->second.width, awaited->second.height};
    SpriteHandle shared = std::move(sprite);
    sprites_.emplace(std::string(path), shared);
    return shared;
}

void Resources::ExpectLater(std::string relativeFile, int pictureWidth, int pictureHeight) {
    // Resolved first, because `relativeFile` is moved into the entry below. Announcing a file
    // again replaces its earlier size.
    std::optional<std::string> file = ResolvePath(relativeFile);
    if (!file) return;
    awaited_.insert_or_assign(std::move(*file), AwaitedFile{std::move(relativeFile), pictureWidth, pictureHeight});
}

void Resources::Arrived(bool more) {
    // Returning true drops the entry, after which IsAwaited is false and TextureFiles includes the
    // picture. An entry with a problem is kept, so its picture goes on drawing nothing.
    std::erase_if(awaited_, [this, more](const auto& entry) {
        const AwaitedFile& awaited = entry.second;
        std::error_code error;
        std::optional<std::string> problem;
        if (!std::filesystem::is_regular_file(entry.first, error)) {
            if (more) return false;
            problem = "it did not arrive";
        } else {
            problem = ShippedFileProblem(awaited.relative);
        }
        if (!problem) return true;
        const std::string refusal = "cannot use " + entry.first + ": " + *problem + "; the game goes on without it";
        if (FirstReport(refusal)) Log::Warning(refusal);
        return false;
    });
}

bool Resources::IsAwaited(std::string_view file) const { return awaited_.find(file) != awaited_.end(); }

// Splits "Art/crow_0" into the folder "Art", whose list is read, and the name "crow_0" to find in
// it. Without a slash the folder is empty and the whole path is the name.
SpriteHandle Resources::LoadFromSheet(std::string_view path) const {
    const std::size_t slash = path.rfind('/');
    const std::string folder(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
    const SheetList& list = SheetsOf(folder);
    const auto entry = list.find(path.substr(slash == std::string_view::npos ? 0 : slash + 1));
    if (entry == list.end()) return nullptr;
    // A sheet is a whole picture, never a region of another sheet.
    const SheetEntry& listed = entry->second;
    const SpriteHandle sheet = LoadWhole(listed.sheet);
    const PixelRect& r = listed.region;
    // The sheet's own refusal was logged once already; its regions go without a word more.
    if (sheet && sheet->texturePath.empty()) return Refused(path, r, {}, {});
    if (!sheet) {
        const std::optional<std::string> resolved = ResolvePath(listed.sheet);
        const std::string file = resolved ? *resolved + ".png" : listed.sheet;
        // Many regions may name the same missing sheet; only the first passes the file name on,
        // and Refused is silent for the others.
        return Refused(path, r, FirstReport("missing sheet " + file) ? file : std::string(), "the sheet is missing");
    }
    // Written as a subtraction because x + width could overflow with values from the list. On a
    // sheet 256 wide, a region 64 wide may start at 192 at most.
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x > sheet->textureWidth - r.width ||
        r.y > sheet->textureHeight - r.height)
        return Refused(path, r, sheet->texturePath, "the region of '" + std::string(path) + "' lies outside it");
    // Copying the sheet's sprite keeps its texture path and texture size; only the name and region
    // differ.
    auto sprite = std::make_shared<Sprite>(*sheet);
    sprite->name = std::string(path);
    sprite->region = r;
    SpriteHandle shared = std::move(sprite);
    sprites_.emplace(std::string(path), shared);
    return shared;
}

const Resources::SheetList& Resources::SheetsOf(const std::string& folder) const {
    if (const auto known = sheetLists_.find(folder); known != sheetLists_.end()) return known->second;
    // The empty list is stored before the file is read, so a missing or broken sheets.json is
    // tried and logged only once per folder. References into a std::map stay valid as other
    // folders are added.
    SheetList& list = sheetLists_[folder];
    const std::string file = folder.empty() ? "sheets.json" : folder + "/sheets.json";
    const std::optional<std::string> text = ReadText(file);
    if (!text) return list;
    JsonTextError parseError;
    const std::optional<nlohmann::json> parsed = ParseJsonText(*text, KFlatJsonDepth, parseError);
    if (!parsed) {
        Log::Warning("the sheet list " + file + " is not valid JSON (" + parseError.location + ": " + parseError.reason +
                     "); its pictures are missing");
        return list;
    }
    const nlohmann::json& document = *parsed;
    if (!document.is_object()) {
        Log::Warning("the sheet list " + file + " is not a JSON object; its pictures are missing");
        return list;
    }
    for (const auto& [name, value] : document.items()) {
        const bool wellFormed = value.is_array() && value.size() == 5 && value[0].is_string() &&
                                std::all_of(value.begin() + 1, value.end(), [](const nlohmann::json& v) { return v.is_number_integer(); });
        if (!wellFormed) {
            Log::Warning("the sheet list " + file + " gives " + LogQuoted(name) +
                         " no [sheet, x, y, width, height]; that picture is missing");
            // One bad entry costs only its own picture; the rest of the list is still read.
            continue;
        }
        // Sheet names are relative to the list's folder: "crow_sheet" in Art/sheets.json becomes
        // "Art/crow_sheet", the form LoadWhole expects.
        const std::string sheet = folder.empty() ? value[0].get<std::string>() : folder + "/" + value[0].get<std::string>();
        list.emplace(name, SheetEntry{sheet, {value[1].get<int>(), value[2].get<int>(), value[3].get<int>(), value[4].get<int>()}});
    }
    return list;
}

}  // namespace Platform
