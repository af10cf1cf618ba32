#include "backends/posix/BackgroundPreferenceStorage.h"

#include <system_error>
#include <utility>

namespace Platform {

BackgroundPreferenceStorage::BackgroundPreferenceStorage(std::unique_ptr<PreferenceStorage> inner)
    : inner_(std::move(inner)) {
    try {
        writer_ = std::thread([this] { WriteUntilStopped(); });
    } catch (const std::system_error&) {
        // No threads here: Save writes in the caller's thread.
    }
}

BackgroundPreferenceStorage::~BackgroundPreferenceStorage() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;  // the writer finishes what is pending first
    }
    wake_.notify_one();
    writer_.join();
}

PreferenceStorage::LoadResult BackgroundPreferenceStorage::Load() {
    std::unique_lock lock(mutex_);
    WaitUntilIdle(lock);
    return inner_->Load();
}

bool BackgroundPreferenceStorage::Save(std::string_view text, std::string& error) {
    if (!writer_.joinable()) {
        const bool saved = inner_->Save(text, error);
        std::lock_guard lock(mutex_);
        if (saved) lastError_.reset();
        else lastError_ = error;
        return saved;
    }
    {
        std::lock_guard lock(mutex_);
        pending_.assign(text);
        hasPending_ = true;
    }
    wake_.notify_one();
    return true;
}

std::optional<std::string> BackgroundPreferenceStorage::SetAside(std::string& error) {
    std::unique_lock lock(mutex_);
    WaitUntilIdle(lock);
    return inner_->SetAside(error);
}

std::optional<std::string> BackgroundPreferenceStorage::LastWriteError(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) WaitUntilIdle(lock);
    return lastError_;
}

void BackgroundPreferenceStorage::WaitUntilIdle(std::unique_lock<std::mutex>& lock) {
    idle_.wait(lock, [this] { return !hasPending_ && !busy_; });
}

void BackgroundPreferenceStorage::WriteUntilStopped() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return hasPending_ || stopping_; });
        if (!hasPending_) return;  // stopping with nothing left to write
        std::swap(pending_, writing_);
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
