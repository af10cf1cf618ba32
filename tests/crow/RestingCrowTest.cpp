// The home view shows the crow sitting on the current mountain, and only the home view: the
// flying crow's own picture stays hidden until the first flight, and the sitting one fades out
// as the crow takes off.
#include "ui/FlowWorld.h"

#include "platform/render/SpriteRenderer.h"

namespace DuskCrowTest {
namespace {

class RestingCrowTest : public FlowWorld {
protected:
    Platform::SpriteRenderer& Sitting() const { return *At<Platform::SpriteRenderer>("RestingCrow"); }
};

TEST_F(RestingCrowTest, SitsOnTheCurrentMountainAtHomeAndFadesWhenTheCrowTakesOff) {
    Boot(SavedStore(R"("current_mountain_key": 2)", R"("mountain_light_status_key": "1:True,2:True")"));
    StepSeconds(1.0f);
    ASSERT_TRUE(Sitting().gameObject().activeInHierarchy());
    EXPECT_EQ(Sitting().color.a, 1.0f);
    const Platform::Vec2 dock = Mountain("PineRidge").GetDockPosition().xy();
    EXPECT_LT((Sitting().transform().position().xy() - dock).Length(), 3.0f) << "on the current mountain's summit";
    EXPECT_FALSE(Object("Crow/Body")->activeInHierarchy()) << "the flying crow is not shown as well";

    Tap("UI/Screens/HomeScreen/StartButton");
    StepSeconds(0.6f);
    EXPECT_TRUE(crow->IsFlying());
    EXPECT_TRUE(Object("Crow/Body")->activeInHierarchy());
    EXPECT_EQ(Sitting().color.a, 0.0f) << "gone once the crow flies";
}

}  // namespace
}  // namespace DuskCrowTest
