#pragma once
// What the C++ side asks of the browser: the functions of Browser.js, which the page links with
// --js-library. A `char*` they return is the browser's string copied into the heap with malloc;
// TakeText frees it.
#include <optional>
#include <string>

namespace Platform::Web {

// How the browser reports a finger: the numbers go to Browser.js when it starts listening.
enum class TouchKind : int { Start, Move, End, Cancel };

// The browser's answer to a storage call: at most one of the two is set. Neither means nothing
// was stored (or, for a write, that it was stored).
struct StorageAnswer {
    char* text = nullptr;
    char* error = nullptr;  // the browser refused, with its reason
};

// The text, freed; nothing for null.
std::optional<std::string> TakeText(char* text);

}  // namespace Platform::Web

extern "C" {

void duskcrow_browser_resume_audio();
void duskcrow_browser_suspend_audio();
// After the first gesture only: before it the browser refuses, and the touchend does it.
void duskcrow_browser_resume_audio_if_unlocked();

void duskcrow_browser_listen_for_page_hide();
int duskcrow_browser_prefers_reduced_motion();
char* duskcrow_browser_languages();       // navigator.languages, comma-separated
char* duskcrow_browser_shell_language();  // <html lang>
char* duskcrow_browser_query_value(const char* name);  // null when the query string lacks it
void duskcrow_browser_show_message(const char* text);
void duskcrow_browser_mark_first_frame();

void duskcrow_browser_listen_for_touches(int start, int move, int end, int cancel);
void duskcrow_browser_follow_visual_viewport();
void duskcrow_browser_listen_for_layout_changes();
void duskcrow_browser_safe_insets(double* out);  // CSS pixels: left, right, top, bottom

void duskcrow_browser_fetch_later_files();

void duskcrow_browser_storage_get(const char* key, Platform::Web::StorageAnswer* out);
void duskcrow_browser_storage_set(const char* key, const char* text, int length, Platform::Web::StorageAnswer* out);
void duskcrow_browser_storage_set_aside(const char* key, Platform::Web::StorageAnswer* out);

int duskcrow_browser_can_vibrate();
void duskcrow_browser_vibrate(int first, int pause, int second);  // milliseconds

void duskcrow_browser_console_info(const char* text, int size);
void duskcrow_browser_console_warn(const char* text, int size);
void duskcrow_browser_console_error(const char* text, int size);

void duskcrow_browser_set_field_words(const char* paste, const char* copy, const char* ok, const char* done,
                                      const char* cancel);
void duskcrow_browser_ask_for_code();
void duskcrow_browser_copy(const char* text);

void duskcrow_browser_install_test_hook();

}  // extern "C"
