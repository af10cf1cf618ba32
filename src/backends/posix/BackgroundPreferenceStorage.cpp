#include "backends/posix/BackgroundPreferenceStorage.h"

#include <system_error>
#include <utility>

namespace Platform {
namespace {
constexpr std::size_t KSaveRoom = 16 * 1024;  // bytes
}

BackgroundPreferenceStorage::BackgroundPreferenceStorage(std::unique_ptr<PreferenceStorage> inner)
    : inner_(std::move(inner)) {
    // Room for a save many times today's (about 2 KB), on both sides of the hand-over: the text
    // that grows in play (mountains lit, stories seen) is copied into it without allocating.
    pending_.reserve(KSaveRoom);
    writing_.reserve(KSaveRoom);
    try {
        writer_ = std::thread([this] { WriteUntilStopped(); });
    } catch (const std::system_error&) {
        // No threads here: saves wait in memory until someone waits for them.
    }
}

BackgroundPreferenceStorage::~BackgroundPreferenceStorage() {
    if (!writer_.joinable()) {
        WritePendingHere();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;  // the writer finishes what is pending first
    }
    wake_.notify_one();
    writer_.join();
}

PreferenceStorage::LoadResult BackgroundPreferenceStorage::Load() {
    if (!writer_.joinable()) WritePendingHere();
    std::unique_lock lock(mutex_);
    WaitUntilIdle(lock);
    return inner_->Load();
}

bool BackgroundPreferenceStorage::Save(std::string_view text, std::string& /*error*/) {
    {
        std::lock_guard lock(mutex_);
        // Room for the store to grow as play goes on: a save in play then copies without allocating.
        if (pending_.capacity() < text.size()) pending_.reserve(2 * text.size());
        pending_.assign(text);
        hasPending_ = true;
    }
    wake_.notify_one();
    return true;
}

std::optional<std::string> BackgroundPreferenceStorage::SetAside(std::string& error) {
    if (!writer_.joinable()) WritePendingHere();
    std::unique_lock lock(mutex_);
    WaitUntilIdle(lock);
    return inner_->SetAside(error);
}

std::optional<std::string> BackgroundPreferenceStorage::LastWriteError(bool wait) {
    if (wait && !writer_.joinable()) WritePendingHere();
    std::unique_lock lock(mutex_);
    if (wait) WaitUntilIdle(lock);
    return lastError_;
}

void BackgroundPreferenceStorage::WaitUntilIdle(std::unique_lock<std::mutex>& lock) {
    idle_.wait(lock, [this] { return !hasPending_ && !busy_; });
}

// Without a writer thread the newest text is written in the caller's thread, only when someone
// waits: the phone toolchain's headless runner would otherwise wait on the disk in every frame that
// collects a light point.
void BackgroundPreferenceStorage::WritePendingHere() {
    if (!hasPending_) return;
    hasPending_ = false;
    std::string error;
    if (inner_->Save(pending_, error)) lastError_.reset();
    else lastError_ = std::move(error);
}

void BackgroundPreferenceStorage::WriteUntilStopped() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return hasPending_ || stopping_; });
        if (!hasPending_) return;  // stopping with nothing left to write
        std::swap(pending_, writing_);
        // The frame's next save finds as much room as this one did; the writer pays for it.
        if (pending_.capacity() < writing_.capacity()) pending_.reserve(writing_.capacity());
        hasPending_ = false;
        busy_ = true;
        lock.unlock();
        std::string error;
        const bool saved = inner_->Save(writing_, error);
        lock.lock();
        busy_ = false;
        if (saved) lastError_.reset();
        else lastError_ = std::move(error);
        if (!hasPending_) idle_.notify_all();
    }
}

}  // namespace Platform
