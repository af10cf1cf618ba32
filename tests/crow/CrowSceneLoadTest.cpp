// The crow as a scene file describes it: designer names, references, and the values the solver
// divides by, which must stop the load rather than fly a crow into NaN.
#include <string>

#include <gtest/gtest.h>

#include "camera/CameraFollowTarget.h"
#include "crow/CrowPhysicsSolver.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"

namespace Quillfen::GameLogic {
namespace {

// The names registered here are the "type" strings CrowScene writes, so a component added to that
// text needs an entry here with the same spelling.
Platform::ComponentRegistry CrowRegistry() {
    Platform::ComponentRegistry registry;
    registry.Register<CrowPhysicsSolver>("CrowPhysicsSolver");
    registry.Register<CameraFollowTarget>("CameraFollowTarget");
    return registry;
}

// `solverFields` lands right after the comma that follows the type, so it must hold at least one
// field and no trailing comma; an empty string would leave broken JSON. Order matters too: Crow is
// object 1 and its solver component 0, the path the refusal test looks for.
std::string CrowScene(const std::string& solverFields) {
    return R"({"objects": [
        {"name": "Lead", "components": [{"type": "CameraFollowTarget"}]},
        {"name": "Crow", "tag": "Player", "transform": {"rotation": 90},
         "components": [{"type": "CrowPhysicsSolver", )" + solverFields + R"(}],
         "children": [{"name": "Tail", "transform": {"position": [-0.4, 0]}}]}]})";
}

TEST(CrowSceneLoadTest, ReadsEveryDesignerFieldByName) {
    Platform::Engine engine;
    const auto result = Platform::LoadSceneFromText(engine.scene(), CrowRegistry(), CrowScene(R"(
        "airDensity": 1, "wingArea": 2, "mass": 3, "momentOfInertia": 4, "torqueStrength": 5,
        "maxTurnSpeed": 6, "dampingFactor": 7, "maxThrust": 8, "cameraLeadFactor": 9,
        "k_p": 10, "k_d": 11, "positionThreshold": 12, "velocityThreshold": 13,
        "dragCurve": 0.5, "liftCurve": [[-90, -1], [90, 1]], "thrustCurve": {"keys": [[0, 0], [1, 1]], "linear": true},
        "thrustCenterObject": "Crow/Tail", "aerodynamicCenterObject": null, "cameraFollowTarget": "Lead")"),
                                                  "crow.json");
    ASSERT_TRUE(result.ok()) << result.error->ToString();
    auto* solver = engine.scene().FindComponent<CrowPhysicsSolver>();
    ASSERT_NE(solver, nullptr);
    // Listed in the order the scene numbers them, 1 for airDensity up to 13 for velocityThreshold,
    // so two fields read into each other's place show up as wrong values. Whole numbers this small
    // are exact in a float, which lets the check use EXPECT_EQ.
    const float values[] = {solver->airDensity, solver->wingArea, solver->mass, solver->momentOfInertia,
                            solver->torqueStrength, solver->maxTurnSpeed, solver->dampingFactor, solver->maxThrust,
                            solver->cameraLeadFactor, solver->k_p, solver->k_d, solver->positionThreshold,
                            solver->velocityThreshold};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(values[i], static_cast<float>(i + 1)) << "field " << i;
    // A bare number stands for a flat curve: 0.5 comes back at 30.
    EXPECT_EQ(solver->dragCurve.Evaluate(30), 0.5f);
    EXPECT_EQ(solver->thrustCurve.Evaluate(0.5f), 0.5f);
    // This curve is not marked linear, so only a non-zero value is asked for, not the 0.5 a
    // straight line from -90 to 90 would give at 45.
    EXPECT_NE(solver->liftCurve.Evaluate(45), 0.0f);
    EXPECT_EQ(solver->thrustCenterObject.get(), engine.scene().Find("Crow/Tail"));
    EXPECT_EQ(solver->aerodynamicCenterObject.get(), nullptr);
    // The scene gives just the object name "Lead"; the reference has to arrive at the component of
    // the field's type on it.
    EXPECT_EQ(solver->cameraFollowTarget.get(), engine.scene().FindComponent<CameraFollowTarget>());
    // Created facing up as placed: speed 1 that way, not flying yet.
    EXPECT_NEAR(solver->velocity.y, 1, 1e-6f);
    EXPECT_NEAR(solver->desiredHeading.y, 1, 1e-6f);
    EXPECT_FALSE(solver->IsFlyingEnabled());
}

TEST(CrowSceneLoadTest, ADivisorThatIsNotPositiveStopsTheLoad) {
    struct Case { const char* fields; const char* field; };
    for (auto [fields, field] : {
             Case{R"("mass": 0)", "mass"},
             Case{R"("mass": -2)", "mass"},
             Case{R"("momentOfInertia": 0)", "momentOfInertia"},
         }) {
        Platform::Engine engine;
        const auto result = Platform::LoadSceneFromText(engine.scene(), CrowRegistry(), CrowScene(fields), "crow.json");
        ASSERT_FALSE(result.ok()) << fields;
        const std::string text = result.error->ToString();
        EXPECT_NE(text.find("crow.json"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("/objects/1/components/0/") + field), std::string::npos) << text;
        EXPECT_NE(text.find("must be greater than 0"), std::string::npos) << text;
        // Lead stands before the bad crow in the text, so a loader that kept what it had already
        // built would leave a count above 0.
        EXPECT_EQ(engine.scene().ObjectCount(), 0u) << "a refused file leaves the scene as it was";
    }
}

}  // namespace
}  // namespace Quillfen::GameLogic
