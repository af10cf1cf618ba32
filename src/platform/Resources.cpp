/*
 * Maps relative asset paths to files under a root and loads text and sprites from them. Every load
 * goes through ResolvePath, which refuses what PathProblem objects to, so no file is touched for a
 * refused path. Sprites are cached by their asset path and carry only the image's size and
 * location, not its pixels.
 */
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/ImageFile.h"

namespace Platform {
namespace {
Resources* currentResources = nullptr;
}

Resources* Resources::Current() { return currentResources; }
void Resources::SetCurrent(Resources* resources) { currentResources = resources; }

// Trailing slashes are trimmed, but a root of "/" alone is kept.
Resources::Resources(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::optional<std::string> Resources::PathProblem(std::string_view relative) {
    if (relative.empty()) return "the path is empty";
    if (relative.front() == '/') return "the path must be relative";
    if (relative.find('\\') != std::string_view::npos) return "the path must use '/', not '\\'";
    if (relative.find('\0') != std::string_view::npos) return "the path contains a NUL character";
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = relative.find('/', start);
        // The last segment runs to the end of the string. For "a/" it is empty, so a trailing
        // slash is refused just like "a//b".
        const std::string_view segment = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (segment.empty()) return "the path has an empty segment";
        if (segment == "..") return "the path must not climb out with '..'";
        if (segment == ".") return "the path must not contain '.' segments";
        if (slash == std::string_view::npos) return std::nullopt;
        start = slash + 1;
    }
}

std::optional<std::string> Resources::ResolvePath(std::string_view relative) const {
    // A value from PathProblem is the objection; nothing means the path is acceptable.
    if (PathProblem(relative)) return std::nullopt;
    if (root_.empty()) return std::string(relative);
    std::string path = root_;
    // Only the root "/" still ends in a slash here, and it must not get a second one.
    if (path.back() != '/') path += '/';
    path += relative;
    return path;
}

std::optional<std::string> Resources::ReadText(std::string_view relative) const {
    const std::optional<std::string> path = ResolvePath(relative);
    if (!path) return std::nullopt;
    std::error_code error;
    // Turns away folders, which some platforms let a stream open; the error_code overload reports
    // failure without throwing.
    if (!std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end of the file is normal, so only a real read error discards the text.
    if (in.bad()) return std::nullopt;
    return text;
}

SpriteHandle Resources::LoadSprite(std::string_view path) const {
    // Only successes are cached, so a sprite that failed to load is looked for again on the next
    // call.
    if (const auto cached = sprites_.find(path); cached != sprites_.end()) return cached->second;
    const std::optional<std::string> base = ResolvePath(path);
    if (!base) return nullptr;
    const std::string file = *base + ".png";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    const std::optional<ImageSize> size = ImageFile::ReadSize(file);
    if (!size) return nullptr;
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

}  // namespace Platform
