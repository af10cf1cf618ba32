// The shipped world's monsters, story markers and clouds keep what their code relies on, and
// come alive on the first frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "world/CloudGenerator.h"
#include "world/KeepSpriteUpright.h"
#include "world/MonsterController.h"
#include "world/MonsterManager.h"
#include "world/MonsterRoamStarter.h"
#include "world/ShippedWorld.h"
#include "world/StoryTipCircle.h"
#include "world/StoryTipManager.h"

namespace {

using Quillfen::GameLogic::MonsterController;
using Quillfen::GameLogic::MonsterManager;
using Quillfen::GameLogic::StoryTipManager;

// Gathers from root after root into the same vector, so the results follow the order of the
// scene's roots and each call has to add to what is already there.
template <class T>
std::vector<T*> All(Platform::Scene& scene) {
    std::vector<T*> out;
    for (Platform::SceneObject* root : scene.roots()) root->GetComponentsInChildren(out, true);
    return out;
}

// An object without a collider gives false just as a solid one does, so callers need no null check
// first.
bool HasTrigger(const Platform::SceneObject& object) {
    const auto* collider = object.GetComponent<Platform::Collider2D>();
    return collider && collider->isTrigger();
}

// Works in two stages: the wiring is checked on the world as loaded, then one frame runs and the
// state it leaves is compared with what was recorded before it.
TEST(WorldSkyTest, TheShippedWorldsMonstersMarkersAndCloudsAreWiredAndStartOnTheFirstFrame) {
    ShippedWorld world;
    ASSERT_TRUE(world.Loaded());
    Platform::Engine& engine = world.engine;
    Platform::Scene& scene = engine.scene();

    const std::vector<MonsterController*> monsters = All<MonsterController>(scene);
    // A minimum count keeps the loop below from passing on an empty list.
    ASSERT_GE(monsters.size(), 2u);
    // No frame has run yet, so the manager must exist and have its list filled by the end of
    // loading.
    ASSERT_NE(MonsterManager::Instance, nullptr);
    EXPECT_EQ(MonsterManager::Instance->Monsters().size(), monsters.size()) << "the manager lists every monster";
    // Filled in the order of monsters, so places[i] is where monsters[i] stood before the first
    // frame.
    std::vector<Platform::Vec3> places;
    for (MonsterController* monster : monsters) {
        const Platform::SceneObject& object = monster->gameObject();
        EXPECT_TRUE(object.CompareTag("Enemy")) << object.Path();
        EXPECT_TRUE(HasTrigger(object)) << object.Path();
        EXPECT_NE(object.GetComponent<Platform::Rigidbody2D>(), nullptr) << object.Path() << " moves, so it must say so";
        EXPECT_NE(object.GetComponent<Quillfen::GameLogic::MonsterRoamStarter>(), nullptr) << object.Path();
        places.push_back(object.transform().position());
    }

    // If several are found the last one is kept, and the pointer is used again after the frame, so
    // that manager must outlive it.
    StoryTipManager* storyTips = nullptr;
    for (StoryTipManager* manager : All<StoryTipManager>(scene)) storyTips = manager;
    ASSERT_NE(storyTips, nullptr);
    const std::vector<Quillfen::UI::StoryTipCircle*> markers = All<Quillfen::UI::StoryTipCircle>(scene);
    ASSERT_GE(markers.size(), 2u);
    for (const auto* marker : markers) {
        EXPECT_TRUE(marker->gameObject().CompareTag("StoryTip")) << marker->gameObject().Path();
        EXPECT_TRUE(HasTrigger(marker->gameObject())) << marker->gameObject().Path();
    }
    for (const auto* upright : All<KeepSpriteUpright>(scene))
        EXPECT_NE(upright->gameObject().parent(), nullptr) << upright->gameObject().Path();

    const std::vector<CloudGenerator*> clouds = All<CloudGenerator>(scene);
    ASSERT_FALSE(clouds.empty());
    for (const CloudGenerator* cloud : clouds) {
        ASSERT_NE(cloud->cloudEffect, nullptr) << cloud->gameObject().Path();
        EXPECT_FALSE(cloud->cloudEffect->gameObject().activeInHierarchy()) << "the sky starts clear";
    }

    engine.Tick(1.0f / 60.0f);
    // The manager lists only tagged direct children of its root, so with three markers, one of
    // them nested deeper, it would hold two and this fails.
    EXPECT_EQ(storyTips->StoryTips().size(), markers.size()) << "every marker is one the manager re-arms";
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        EXPECT_TRUE(monsters[i]->CanFly()) << monsters[i]->gameObject().Path();
        // The centre must equal the loaded position exactly, whatever the monster did during the
        // frame.
        EXPECT_EQ(monsters[i]->CenterPoint(), places[i]) << monsters[i]->gameObject().Path();
    }
}

}  // namespace
