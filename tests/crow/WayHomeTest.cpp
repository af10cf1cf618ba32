// When the way home is called: the condition itself, the stamina a unit of flight costs against
// a real flight, and on the shipped world the home marker and the crow's light that show it.
#include "crow/WayHome.h"

#include "crow/CrowData.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/FlowWorld.h"
#include "ui/HomeMarker.h"

namespace DuskCrowTest {
namespace {

using Quillfen::GameLogic::WayHome;

TEST(WayHomeConditionTest, CalledBelowTheCostAndCalledOffOnlyWithStaminaToSpare) {
    struct Case {
        const char* what;
        float stamina, cost;
        bool wasCalled, called;
    };
    const Case cases[] = {
        {"plenty", 80, 40, false, false},
        {"exactly the cost is still enough", 40, 40, false, false},
        {"just below the cost", 39.9f, 40, false, true},
        {"no way home costs nothing", 0.5f, 0, false, false},
        {"once called, reaching the cost again is not enough", 41, 40, true, true},
        {"called off with the release's share to spare", 46, 40, true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(WayHome::ShouldCall(c.stamina, c.cost, c.wasCalled, 1.15f), c.called) << c.what;
}

class WayHomeWorldTest : public FlowWorld {
protected:
    WayHome& Way() const { return *Find<WayHome>(); }
    float MarkerAlpha() const { return GroupAlpha("UI/HUD/HomeMarker"); }
    Platform::Color CrowLight() const { return crow->GetComponent<Platform::Light2D>()->color; }
    Platform::Color CrowHalo() const { return At<Platform::SpriteRenderer>("Crow/Body/Glow")->color; }
    // Home lit, in flight past the grace.
    void FlyFromHome() {
        Boot(SavedStore(R"("current_mountain_key": 1)",
                        R"("mountain_light_status_key": "1:True", "mountain_discover_status_key": "1:True")"));
        ASSERT_NO_FATAL_FAILURE(StartFlightFromHome());
        ASSERT_NO_FATAL_FAILURE(FlyPastTheGrace());
    }
    // Flat out westward for `seconds`, from where the crow is.
    void FlyFlatOut(float seconds) {
        joystick->Press();
        joystick->SetValue({-1, 0});
        StepSeconds(seconds);
    }
};

TEST_F(WayHomeWorldTest, AUnitOfFlightCostsWhatAFlatOutFlightDrains) {
    ASSERT_NO_FATAL_FAILURE(FlyFromHome());
    crow->SetPosition({-560, 0, 0});  // west of every mountain, light point and monster
    FlyFlatOut(3);                    // up to speed
    crow->Stamina = 100;
    const Platform::Vec2 from = crow->transform().position().xy();
    FlyFlatOut(4);
    const float flown = (crow->transform().position().xy() - from).Length();
    const float drained = 100 - crow->Stamina;
    ASSERT_GT(flown, 20.0f);
    const float perUnit = WayHome::StaminaPerUnit(*crow, *solver, Quillfen::Data::CrowData::Shared().StaminaDrainRate);
    EXPECT_NEAR(drained / flown, perUnit, perUnit * 0.05f) << "flown " << flown << ", drained " << drained;
}

TEST_F(WayHomeWorldTest, FarOutAndTiredTheMarkerAndTheCrowsLightCallItHomeUntilItIsSafe) {
    ASSERT_NO_FATAL_FAILURE(FlyFromHome());
    const Platform::Color ownLight = CrowLight(), ownHalo = CrowHalo();
    StepSeconds(1);
    EXPECT_FALSE(Way().IsCalling()) << "near home with stamina to spare";
    EXPECT_EQ(MarkerAlpha(), 0.0f);

    // Far out, with less than the way back takes (its home the nearest lit mountain).
    const Platform::Vec3 home = Mountain("SunsetPeak").GetDockPosition();
    crow->SetPosition(home + Platform::Vec3{250, 0, 0});
    Step();
    ASSERT_GT(Way().Cost(), 20.0f);
    crow->Stamina = Way().Cost() * 0.8f;
    StepSeconds(1);
    EXPECT_TRUE(Way().IsCalling());
    EXPECT_EQ(Way().Home().x, home.x);
    EXPECT_GT(MarkerAlpha(), 0.5f) << "the marker is up";
    EXPECT_TRUE(At<Quillfen::UI::HomeMarker>("UI/HUD/HomeMarker")->IsShown());
    EXPECT_GT(CrowLight().r - CrowLight().g, ownLight.r - ownLight.g + 0.1f) << "the crow's light turns to embers";
    EXPECT_LT(CrowHalo().g, ownHalo.g - 0.1f) << "and so does the halo seen around it";

    // A light point's worth more is not yet safe; stamina well above the way's cost is.
    crow->Stamina = Way().Cost() * 1.05f;
    Step();
    EXPECT_TRUE(Way().IsCalling());
    crow->Stamina = 100;
    StepSeconds(1.5f);
    EXPECT_FALSE(Way().IsCalling());
    EXPECT_EQ(MarkerAlpha(), 0.0f);
    EXPECT_NEAR(CrowLight().g, ownLight.g, 1e-4f) << "and the light is its own again";
    EXPECT_NEAR(CrowHalo().g, ownHalo.g, 1e-4f);
}

}  // namespace
}  // namespace DuskCrowTest
