/*
 * Turns the player's touch into one StoryReached event that carries the story id, after loading
 * the picture ahead in Awake. hasShown blocks further events until ResetStatus clears it.
 */
#include "world/StoryTipCircle.h"

#include <cstdio>

#include "platform/base/InlineText.h"
#include "platform/core/Fields.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/resources/Resources.h"
#include "world/StoryTipManager.h"

namespace Quillfen::UI {

void StoryTipCircle::Describe(Platform::Fields& fields) { fields.Field("storyId", storyId); }

void StoryTipCircle::Awake() {
    // The picture is kept once read, so that showing it in flight waits on no file.
    Platform::InlineText path;
    PicturePath(storyId, path);
    if (const Platform::Resources* assets = Platform::Resources::Current()) assets->LoadSprite(path);
}

void StoryTipCircle::PicturePath(int id, Platform::InlineText& out) {
    char number[16];
    // The sign is split off so that the padding counts digits only: -3 becomes "-" and "03", where
    // "%02ld" on the signed value would give "-3".
    const long magnitude = id < 0 ? -static_cast<long>(id) : id;
    std::snprintf(number, sizeof number, "%s%02ld", id < 0 ? "-" : "", magnitude);
    out << "Story/narrative_" << number;
}

void StoryTipCircle::OnTriggerEnter2D(Platform::Collider2D& other) {
    // The tag test keeps other colliders from spending the marker.
    if (!other.gameObject().CompareTag("Player") || hasShown) return;
    ShowStoryTip(storyId);
    hasShown = true;
}

void StoryTipCircle::ResetStatus() { hasShown = false; }

void StoryTipCircle::ShowStoryTip(int id) {
    if (GameLogic::StoryTipManager* stories = GameLogic::StoryTipManager::Instance) stories->StoryReached.Invoke(id);
}

}  // namespace Quillfen::UI
