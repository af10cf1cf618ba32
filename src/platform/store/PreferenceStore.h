#pragma once
// The key-value store that keeps progress and settings between runs: int, float and string values
// under string keys, written to its storage only when Save() is called. A key holds one type at a
// time; reading it as another type yields the caller's default.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/PreferenceStorage.h"

namespace Platform {

class PreferenceStore {
public:
    // Keeps everything in memory (tests, or an engine with nowhere to save).
    PreferenceStore();
    // Loads what `storage` holds. Text that cannot be used is set aside by the storage and a warning
    // says what was wrong and where the old text now is. Text that is not a JSON object leaves the
    // store at its defaults; values of the wrong type are skipped and the rest kept.
    explicit PreferenceStore(std::unique_ptr<PreferenceStorage> storage);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored text itself, without a copy: valid until the store next changes.
    std::string_view PeekString(std::string_view key, std::string_view defaultValue = {}) const;

    // A set replaces whatever the key held, of any type. Keys and strings must be UTF-8 and floats
    // finite, or the value could not be written out; such a set is refused with a warning.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Hands the whole store to its storage (while saves are held: at their release), which may
    // make it durable after this returns. A failed
    // write is logged once (again only after a write has worked in between) and the values stay in
    // memory; the next Save tries again. False while the last write known to have finished failed.
    bool Save();
    // For values the store could read but its user cannot mean: the stored text is kept aside as
    // unusable text is, with a warning naming the file, `problem` and `outcome`. False when it
    // could not be moved; then nothing is saved this run, so the text stays intact.
    bool KeepAside(std::string_view problem, std::string_view outcome);
    // Between these, Save only notes that a save is wanted and ReleaseSaves makes it, once: the
    // engine holds the store through a frame's scene work, so the values one event changes
    // together (a lighting: the light paid, the mountain lit, where the crow rests) reach the
    // storage in one save, and a process killed at any moment leaves all of them or none.
    void HoldSaves() { holding_ = true; }
    // Save's answer when a save was wanted; without one, the answer of the last.
    bool ReleaseSaves();
    // Save's answer without saving: looks at how the storage's writes went, without waiting.
    bool CheckWrites();
    // Waits until everything saved is durable (quitting); true when the last write worked.
    bool WaitForWrites();

    // {"ints": {...}, "floats": {...}, "strings": {...}}, keys in order: the saved form.
    nlohmann::json ToJson() const;

    PreferenceStorage& storage() { return *storage_; }

    // The store of the running engine, for the game's static classes; nullptr when none runs.
    static PreferenceStore* Current();
    static void SetCurrent(PreferenceStore* store);

private:
    using IntMap = std::map<std::string, int, std::less<>>;
    using FloatMap = std::map<std::string, float, std::less<>>;
    using StringMap = std::map<std::string, std::string, std::less<>>;

    void Load();
    void MakeSpareEntries();
    void EraseKey(std::string_view key);
    void WriteText();
    bool Track(const std::optional<std::string>& writeError);

    std::unique_ptr<PreferenceStorage> storage_;
    IntMap ints_;
    FloatMap floats_;
    StringMap strings_;
    // Entries made up front for keys first set in play (a new save's first story, say), and taken
    // back when a key goes: setting a new key allocates nothing until they run out.
    std::vector<IntMap::node_type> spareInts_;
    std::vector<FloatMap::node_type> spareFloats_;
    std::vector<StringMap::node_type> spareStrings_;
    // Set when unreadable text could not be moved aside: saving would overwrite it.
    bool savesBlocked_ = false;
    bool failing_ = false;  // the last write known to have finished failed; its error is logged
    bool holding_ = false;
    bool saveWanted_ = false;  // a Save came while holding
    std::string text_;      // the saved form, rebuilt in place by each Save
};

}  // namespace Platform
