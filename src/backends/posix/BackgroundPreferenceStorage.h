#pragma once
// Makes another storage's saves durable on a writer thread, so a flush never waits on the disk.
// Save keeps a copy of the text and returns; saves that arrive while a write is in flight are
// coalesced into one write of the newest text. Destruction waits for the last write. Where no
// thread can be started (a build without threads) the newest text waits in memory and is written
// at once when someone waits for the writes (quitting, the page hiding), loads, or sets aside.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/store/PreferenceStorage.h"

namespace Platform {

class BackgroundPreferenceStorage final : public PreferenceStorage {
public:
    explicit BackgroundPreferenceStorage(std::unique_ptr<PreferenceStorage> inner);
    ~BackgroundPreferenceStorage() override;

    LoadResult Load() override;
    bool Save(std::string_view text, std::string& error) override;
    std::optional<std::string> SetAside(std::string& error) override;
    std::string Location() const override { return inner_->Location(); }
    bool WritesLater() const override { return true; }
    std::optional<std::string> LastWriteError(bool wait) override;

private:
    void WriteUntilStopped();
    void WritePendingHere();
    void WaitUntilIdle(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<PreferenceStorage> inner_;
    std::mutex mutex_;
    std::condition_variable wake_;  // the writer: a text is waiting, or stop
    std::condition_variable idle_;  // the waiters: nothing is waiting or in flight
    // Two buffers swapped between the frame and the writer keep their capacity: no allocation
    // per save once they have grown to the store's size.
    std::string pending_;
    std::string writing_;
    bool hasPending_ = false;
    bool busy_ = false;
    bool stopping_ = false;
    std::optional<std::string> lastError_;
    std::thread writer_;  // last: it starts once everything above exists
};

}  // namespace Platform
