/*
 * Looks up texts by key in two tables built from embedded files, and tells the running scene when
 * the language changes. Calls without a language ask DataManager for the current one each time, so
 * no copy of the choice is held here. Text and Fill go through Find; a key it cannot resolve is
 * logged and returned as its own text. The tables and the unknown keys live in function statics,
 * which keeps returned references and pointers valid while the program runs.
 */
#include "progress/LanguageManager.h"

#include <set>

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "progress/DataManager.h"
#include "progress/LanguageListener.h"
#include "progress/LanguageTable.h"

namespace Quillfen::GameLogic {

// The files' texts, put into the program by the build (LanguageFiles.cmake).
extern const std::string_view KChineseFile;
extern const std::string_view KEnglishFile;

namespace {

struct Tables {
    LanguageTable chinese;
    LanguageTable english;
};

// Read once, on the first text asked for; the files are part of the program and never change.
const Tables& TheTables() {
    static const Tables tables = [] {
        Tables read;
        // Chinese must be read first: the English read copies from it whatever it lacks.
        read.chinese = LanguageTable::Read(KChineseFile, "lang/zh.json", nullptr);
        read.english = LanguageTable::Read(KEnglishFile, "lang/en.json", &read.chinese);
        return read;
    }();
    return tables;
}

const LanguageTable& TableOf(Language language) {
    return language == Language::English ? TheTables().english : TheTables().chinese;
}

// Keys no table has, kept so that the text shown for one lives on.
const std::string& Unknown(std::string_view key) {
    // A set never moves its elements, so references returned earlier survive later insertions.
    // Finding the key here again also keeps the error from being logged twice.
    static std::set<std::string, std::less<>> unknown;
    if (const auto found = unknown.find(key); found != unknown.end()) return *found;
    Platform::Log::Error("no language has a text for \"" + std::string(key) + "\"");
    return *unknown.emplace(key).first;
}

// Replaces the first brace pair, whatever stands inside: "Light {name} now" with "A" has its
// braces at 6 and 11 and becomes "Light A now". `value` must not view `out`, which is overwritten
// before `value` is appended.
void FillText(std::string_view text, std::string_view value, std::string& out) {
    const std::size_t open = text.find('{');
    // With no opening brace, `close` is npos too, so one test covers both missing braces.
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
        out.assign(text);
        return;
    }
    out.assign(text.substr(0, open)).append(value).append(text.substr(close + 1));
}

}  // namespace

Language LanguageManager::Current() { return DataManager::GetLanguage(); }

void LanguageManager::SetLanguage(Language language) {
    // Saved before the refresh, because listeners that call Text(key) get the language read back
    // from the store.
    DataManager::SaveLanguage(language);
    RefreshScene();
}

void LanguageManager::RefreshScene() {
    const Platform::Scene* scene = Platform::Scene::Current();
    if (!scene) return;
    std::vector<LanguageListener*> listeners;
    // All listeners are gathered before the first is called, so the walk over the scene is
    // finished when their code runs.
    for (const Platform::SceneObject* root : scene->roots()) root->GetComponentsInChildren(listeners, true);
    for (LanguageListener* listener : listeners) listener->OnLanguageChanged();
}

const std::string& LanguageManager::Text(std::string_view key) { return Text(Current(), key); }

const std::string& LanguageManager::Text(Language language, std::string_view key) {
    if (const std::string* text = Find(language, key)) return *text;
    return Unknown(key);
}

const std::string* LanguageManager::Find(std::string_view key) { return Find(Current(), key); }

const std::string* LanguageManager::Find(Language language, std::string_view key) {
    if (const std::string* text = TableOf(language).Find(key)) return text;
    // The English table already borrowed the Chinese texts when it was read. A key found only in
    // English still gives nullptr when Chinese is asked for.
    return TableOf(Language::Chinese).Find(key);
}

std::string LanguageManager::Fill(std::string_view key, std::string_view value) { return Fill(Current(), key, value); }

std::string LanguageManager::Fill(Language language, std::string_view key, std::string_view value) {
    std::string text;
    FillText(Text(language, key), value, text);
    return text;
}

void LanguageManager::FillInto(std::string& out, std::string_view key, std::string_view value) {
    FillText(Text(key), value, out);
}

std::vector<std::string> LanguageManager::Keys(Language language) { return TableOf(language).Keys(); }

}  // namespace Quillfen::GameLogic
