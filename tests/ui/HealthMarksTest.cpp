// The health marks on the stamina bar of the shipped world: one per point left, so a monster's
// hit shows as a mark gone, not only as the crow's red flash.
#include "platform/physics2d/Collider2D.h"
#include "ui/FlowWorld.h"

namespace DuskCrowTest {
namespace {

class HealthMarksTest : public FlowWorld {
protected:
    int MarksShown() const {
        int shown = 0;
        for (const Platform::SceneObject* mark : Object("UI/HUD/PowerBar/Health")->children())
            shown += mark->activeInHierarchy() ? 1 : 0;
        return shown;
    }
    void HitByAMonster(int i) {
        Platform::SceneObject& monster = engine->scene().CreateObject("Monster" + std::to_string(i));
        monster.SetTag("Enemy");
        monster.transform().SetPosition(crow->transform().position());
        monster.AddComponent<Platform::Collider2D>().SetCircle(0.5f);
        monster.GetComponent<Platform::Collider2D>()->SetTrigger(true);
        Step();
        engine->scene().Destroy(monster);
        Step();
    }
};

TEST_F(HealthMarksTest, EachMonsterHitTakesOneMarkAway) {
    Boot(SavedStore(R"("current_mountain_key": 1)", R"("mountain_light_status_key": "1:True")"));
    StepSeconds(0.4f);
    ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
    ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    ASSERT_TRUE(Object("UI/HUD/PowerBar")->activeInHierarchy());
    EXPECT_EQ(MarksShown(), 3);
    for (int hits = 1; hits <= 2; ++hits) {
        HitByAMonster(hits);
        ASSERT_EQ(crow->Health.value(), 3 - hits);
        EXPECT_EQ(MarksShown(), 3 - hits);
    }
}

}  // namespace
}  // namespace DuskCrowTest
