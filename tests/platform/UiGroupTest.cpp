/*
 * Checks how group settings pass down the object tree, how they enter the colour that is drawn,
 * and in what order canvases and graphics are collected. Each test builds a small tree, changes
 * fields and asks for the result at once. No frame is ticked in between, so the answers have to
 * come from the current fields and not from values stored by an earlier update.
 */
#include "platform/UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

class UiGroupTest : public DuskCrowTest::UiFixture {};

TEST_F(UiGroupTest, AlphasMultiplyAndFlagsCombineDownTheTree) {
    Canvas& canvas = MakeCanvas();
    // A single chain runs from Screen through Panel, Plain and Island to Inner. Plain and Inner
    // get no group of their own, so they show what is inherited.
    SceneObject& screen = Element("Screen", canvas.gameObject(), {0.5f, 0.5f}, {}, {100, 100}).gameObject();
    SceneObject& panel = Element("Panel", screen, {0.5f, 0.5f}, {}, {100, 100}).gameObject();
    SceneObject& plain = Element("Plain", panel, {0.5f, 0.5f}, {}, {100, 100}).gameObject();
    SceneObject& island = Element("Island", plain, {0.5f, 0.5f}, {}, {100, 100}).gameObject();
    SceneObject& inner = Element("Inner", island, {0.5f, 0.5f}, {}, {100, 100}).gameObject();

    auto& screenGroup = screen.AddComponent<CanvasGroup>();
    screenGroup.alpha = 0.5f;
    auto& panelGroup = panel.AddComponent<CanvasGroup>();
    panelGroup.alpha = 0.5f;
    panelGroup.interactable = false;
    auto& islandGroup = island.AddComponent<CanvasGroup>();
    islandGroup.alpha = 0.8f;
    islandGroup.blocksRaycasts = false;
    // Cuts Island off from the groups above it. Without this its alpha would be 0.5 * 0.5 * 0.8 =
    // 0.2, and Panel would make it not interactable.
    islandGroup.ignoreParentGroups = true;

    struct Case {
        const SceneObject* object;
        GroupState expected;
    };
    // Panel gets 0.5 * 0.5 = 0.25 and Plain inherits it. A flag stays true only while each group
    // that counts has it set, and an object with no group at or above it gets full alpha and both
    // flags.
    for (const Case& c : {Case{&canvas.gameObject(), {1, true, true}}, Case{&screen, {0.5f, true, true}},
                          Case{&panel, {0.25f, false, true}}, Case{&plain, {0.25f, false, true}},
                          Case{&island, {0.8f, true, false}}, Case{&inner, {0.8f, true, false}}}) {
        const GroupState state = CanvasGroup::StateOf(*c.object);
        EXPECT_NEAR(state.alpha, c.expected.alpha, 1e-6f) << c.object->name();
        EXPECT_EQ(state.interactable, c.expected.interactable) << c.object->name();
        EXPECT_EQ(state.blocksRaycasts, c.expected.blocksRaycasts) << c.object->name();
    }

    // A disabled group counts for nothing; alphas outside 0..1 are taken as the nearest bound.
    panelGroup.SetEnabled(false);
    // The 3 counts as 1, and with Panel's group switched off Plain ends at 1. Panel's was the only
    // false interactable flag above Plain, so that one returns to true.
    screenGroup.alpha = 3;
    const GroupState plainState = CanvasGroup::StateOf(plain);
    EXPECT_NEAR(plainState.alpha, 1, 1e-6f);
    EXPECT_TRUE(plainState.interactable);
}

TEST_F(UiGroupTest, TheRendererDrawsColourTimesTintTimesGroupAlpha) {
    Canvas& canvas = MakeCanvas();
    SceneObject& popup = Element("Popup", canvas.gameObject(), {0.5f, 0.5f}, {}, {100, 100}).gameObject();
    auto& group = popup.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    RectTransform& labelRect = Element("Label", popup, {0.5f, 0.5f}, {}, {100, 40});
    auto& label = labelRect.gameObject().AddComponent<Text>();
    label.color = {1, 0.5f, 0.25f, 0.8f};
    // Channels multiply one by one: red 1 * 0.5, green 0.5 * 1, blue 0.25 * 1. The group on the
    // parent scales alpha alone, giving 0.8 * 0.5 * 0.5 = 0.2.
    label.tint = {0.5f, 1, 1, 0.5f};

    const Color drawn = label.DrawColor();
    EXPECT_NEAR(drawn.r, 0.5f, 1e-6f);
    EXPECT_NEAR(drawn.g, 0.5f, 1e-6f);
    EXPECT_NEAR(drawn.b, 0.25f, 1e-6f);
    EXPECT_NEAR(drawn.a, 0.8f * 0.5f * 0.5f, 1e-6f);
    EXPECT_EQ(label.color.a, 0.8f) << "the game's colour is left alone";

    // Fading the group fades what is drawn, every frame's value as it is.
    group.alpha = 0;
    EXPECT_EQ(label.DrawColor().a, 0);
}

TEST_F(UiGroupTest, TheCanvasDrawsItsVisibleGraphicsParentFirstLaterSiblingsOnTop) {
    Canvas& back = MakeCanvas("Back", 0);
    Canvas& front = MakeCanvas("Front", 5);
    Canvas& middle = MakeCanvas("Middle", 5);  // same order as Front, later in the scene: above it
    Canvas& world = MakeCanvas("World", 99);
    world.renderMode = CanvasRenderMode::ScreenSpaceCamera;
    world.worldCamera = camera;  // camera canvases stay under every overlay one
    // Only the parent is switched off; the image below it stays active itself and must still be
    // left out.
    SceneObject& hidden = scene.CreateObject("Hidden", &back.gameObject());
    Box("HiddenImage", hidden, {0, 0}, {1, 1});
    hidden.SetActive(false);

    Image& a = Box("A", back.gameObject(), {0, 0}, {1, 1});
    Image& a1 = Box("A1", a.gameObject(), {0, 0}, {1, 1});
    Image& b = Box("B", back.gameObject(), {0, 0}, {1, 1});
    Image& off = Box("Off", back.gameObject(), {0, 0}, {1, 1});
    // Here the component is disabled while its object stays active, which is a separate reason to
    // be skipped.
    off.SetEnabled(false);
    // A canvas inside another one is just part of it.
    SceneObject& nested = Element("Nested", back.gameObject(), {0, 0}, {}, {1, 1}).gameObject();
    // The high order neither lifts the nested canvas nor lists it separately; N is collected with
    // Back's graphics, at its place among the siblings.
    nested.AddComponent<Canvas>().sortingOrder = 100;
    Image& n = Box("N", nested, {0, 0}, {1, 1});

    std::vector<Canvas*> canvases;
    Canvas::CollectCanvases(scene, canvases);
    // The list runs from bottom to top. World comes first in spite of its order of 99, because the
    // render mode is weighed before the order.
    EXPECT_EQ(canvases, (std::vector<Canvas*>{&world, &back, &front, &middle}));
    std::vector<Graphic*> graphics;
    back.CollectGraphics(graphics);
    EXPECT_EQ(graphics, (std::vector<Graphic*>{&a, &a1, &b, &n}));
}

}  // namespace
}  // namespace Platform
