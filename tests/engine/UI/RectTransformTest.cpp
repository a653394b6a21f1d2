/*
 * Checks how anchors, pivots, sizes and canvas scale turn into rectangles, and how screen points
 * map back into them. Tests build boxes under a canvas, change the layout through setters and read
 * the result straight away with no frame in between, so layout has to be current whenever it is
 * asked for. The expected numbers assume a screen of 1080 x 1920 at the start, with its origin in
 * the lower left corner and its centre at (540, 960). Sizes and anchored positions are in canvas
 * units, which equal pixels only at scale 1.
 */
#include <gtest/gtest.h>

#include "UI/RectTransformUtility.h"
#include "UI/Screen.h"
#include "UI/UI.h"
#include "UITest.h"

namespace engine::testing {
namespace {

class RectTransformTest : public UITest {
protected:
    // The object must have a RectTransform, as the pointer is used unchecked. Within the fixture
    // this name hides the rectangle type, which is why the tests spell that one engine::Rect.
    static RectTransform& Rect(GameObject& object) { return *object.GetComponent<RectTransform>(); }
};

// Allows for the rounding that float picks up on the way through scales and inverse transforms,
// where an exact comparison would be too strict.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The expected rectangle is in local units measured from the pivot: a size of 200 x 100 with a
// centred pivot starts at (-100, -50), and with a pivot of (0, 0) it starts at (0, 0). The screen
// point is in pixels.
struct Placement {
    const char* name;
    float canvasScale;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    engine::Rect expectedRect;
    Vector2 screenPoint, expectedLocal;
};

class ScreenToLocalTest : public RectTransformTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(ScreenToLocalTest, AScreenPointLandsOnTheRectanglesLocalPointMeasuredFromItsPivot) {
    const Placement& p = GetParam();
    Canvas& canvas = MakeCanvas();
    canvas.SetScaleFactor(p.canvasScale);
    GameObject& box = MakeBox("Box", canvas.transform());
    RectTransform& rect = Rect(box);
    rect.SetAnchorMin(p.anchorMin);
    rect.SetAnchorMax(p.anchorMax);
    rect.SetPivot(p.pivot);
    // The size is added to the span between the anchors. With anchors at (0, 0) and (1, 1), a size
    // delta of (-100, -200) leaves 1080 - 100 = 980 by 1920 - 200 = 1720; with both anchors on one
    // point it is simply the size.
    rect.SetSizeDelta(p.sizeDelta);
    rect.SetAnchoredPosition(p.anchoredPosition);

    EXPECT_EQ(rect.rect(), p.expectedRect);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, p.screenPoint, nullptr, local));
    // In the ScaledCanvas case an offset of 50 units puts the pivot at 540 + 50 * 2 = 640 pixels,
    // so the point at 740 is 100 pixels away, which is 50 local units.
    ExpectNear(local, p.expectedLocal);
    // Several cases aim at a corner, such as (50, 100) for the stretched box and (1080, 200) for
    // the scaled one, so points on the edge have to count as inside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, p.screenPoint));
}

// The screen is 1080 x 1920; at scale 2 the canvas is 540 x 960 units.
INSTANTIATE_TEST_SUITE_P(
    Placements, ScreenToLocalTest,
    ::testing::Values(
        Placement{"Centred",
                  1,
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0, 0},
                  {200, 100},
                  {-100, -50, 200, 100},
                  {600, 1000},
                  {60, 40}},
        Placement{
            "LowerLeftCorner", 1, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {0, 0, 200, 100}, {110, 70}, {100, 50}},
        Placement{"UpperRightCorner",
                  1,
                  {1, 1},
                  {1, 1},
                  {1, 1},
                  {-10, -10},
                  {100, 100},
                  {-100, -100, 100, 100},
                  {1020, 1860},
                  {-50, -50}},
        Placement{"StretchedWithMargins",
                  1,
                  {0, 0},
                  {1, 1},
                  {0.5f, 0.5f},
                  {0, 0},
                  {-100, -200},
                  {-490, -860, 980, 1720},
                  {50, 100},
                  {-490, -860}},
        Placement{
            "TopBar", 1, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}, {-540, -300, 1080, 300}, {0, 1620}, {-540, -300}},
        Placement{"ScaledCanvas",
                  2,
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {50, 0},
                  {100, 100},
                  {-50, -50, 100, 100},
                  {740, 960},
                  {50, 0}},
        Placement{"ScaledCanvasStretched",
                  2,
                  {0, 0},
                  {1, 0},
                  {0, 0},
                  {0, 0},
                  {0, 100},
                  {0, 0, 540, 100},
                  {1080, 200},
                  {540, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, AnchorsMeasureFromTheParentsRectangleWhereverItsPivotIs) {
    Canvas& canvas = MakeCanvas();
    GameObject& panel = MakeBox("Panel", canvas.transform(), {0, 0}, {400, 200});
    // Puts the panel's lower left corner on the screen's centre, so that a badge measured from the
    // pivot and one measured from the rectangle would no longer agree.
    Rect(panel).SetPivot({0, 0});
    GameObject& badge = MakeBox("Badge", panel.transform(), {0, 0}, {20, 20});
    Rect(badge).SetAnchorMin({1, 0});
    Rect(badge).SetAnchorMax({1, 0});

    // The lower right corner is one full panel width from the pivot, hence (400, 0). On the screen
    // the badge's centre is at (940, 960), and taking off half its size gives (930, 950).
    EXPECT_EQ(Vector2(badge.transform().localPosition()), Vector2(400, 0));
    EXPECT_EQ(Rect(badge).screenRect(), (engine::Rect{930, 950, 20, 20}));
}

TEST_F(RectTransformTest, ACanvasUnderAnotherLaysOutAsAPlainRectangle) {
    Canvas& canvas = MakeCanvas();
    GameObject& panel = MakeBox("Panel", canvas.transform(), {0, 0}, {400, 200});
    GameObject& inner = MakeBox("Inner", panel.transform(), {0, 0}, {100, 50});
    // A canvas below another must not resize its object to fill the screen as a root canvas does;
    // the box keeps its 100 x 50, and the child stretched inside it gets 90 x 40.
    inner.AddComponent<Canvas>();
    GameObject& fill = MakeBox("Fill", inner.transform(), {0, 0}, {-10, -10});
    Rect(fill).SetAnchorMin({0, 0});
    Rect(fill).SetAnchorMax({1, 1});

    EXPECT_EQ(Rect(inner).rect(), (engine::Rect{-50, -25, 100, 50}));
    EXPECT_EQ(Rect(fill).rect().size(), Vector2(90, 40));
    EXPECT_EQ(Rect(fill).screenRect().center(), Rect(inner).screenRect().center());
    EXPECT_EQ(RectTransform::RectOf(canvas.transform()).size(), Screen::size() / canvas.scaleFactor());
}

TEST_F(RectTransformTest, ACanvasIsRootUntilACanvasComesAboveIt) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* panel = GameObject::Create("Panel", &holder->transform());
    auto* canvas = panel->AddComponent<Canvas>();
    // The panel's canvas is never touched directly below. Its answer has to follow changes above
    // it: a canvas added to the parent, that canvas destroyed, and moves to and from another
    // canvas.
    EXPECT_TRUE(canvas->isRootCanvas());
    auto* above = holder->AddComponent<Canvas>();
    EXPECT_FALSE(canvas->isRootCanvas()) << "a canvas added above";
    EXPECT_EQ(Canvas::RootOf(panel->transform()), above);
    // Destroyed at once and not at the end of the frame, because the next check runs without a
    // Step.
    Object::DestroyImmediate(above);
    EXPECT_TRUE(canvas->isRootCanvas()) << "the canvas above removed";
    Canvas& other = MakeCanvas("Other");
    panel->transform().SetParent(&other.transform());
    EXPECT_FALSE(canvas->isRootCanvas()) << "moved under another canvas";
    EXPECT_EQ(Canvas::RootOf(panel->transform()), &other);
    panel->transform().SetParent(nullptr);
    EXPECT_TRUE(canvas->isRootCanvas());
}

TEST_F(RectTransformTest, ResizingAParentKeepsTheAnchoredPositionsBelowIt) {
    Canvas& canvas = MakeCanvas();
    GameObject& panel = MakeBox("Panel", canvas.transform(), {0, 0}, {400, 200});
    GameObject& corner = MakeBox("Corner", panel.transform(), {0, 0}, {50, 50});
    // Anchors and pivot all go to the upper right corner, so the anchored position set afterwards
    // is the gap between the corner of the box and the corner of the panel.
    for (auto set : {&RectTransform::SetAnchorMin, &RectTransform::SetAnchorMax, &RectTransform::SetPivot}) {
        (Rect(corner).*set)({1, 1});
    }
    Rect(corner).SetAnchoredPosition({-10, -10});
    GameObject& fill = MakeBox("Fill", panel.transform(), {0, 0}, {-20, -20});
    Rect(fill).SetAnchorMin({0, 0});
    Rect(fill).SetAnchorMax({1, 1});
    // Sits two levels below the panel and is anchored to the lower left of a box that itself
    // stretches, so it only lands correctly if the resize is passed all the way down.
    GameObject& inner = MakeBox("Inner", fill.transform(), {0, 0}, {10, 10});
    Rect(inner).SetAnchorMin({0, 0});
    Rect(inner).SetAnchorMax({0, 0});

    Rect(panel).SetSizeDelta({600, 300});
    EXPECT_EQ(Rect(corner).anchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(Rect(corner).screenRect().max(), Rect(panel).screenRect().max() - Vector2(10, 10));
    // The panel is now 600 x 300, and the margins of 20 leave 580 x 280.
    EXPECT_EQ(Rect(fill).rect().size(), Vector2(580, 280));
    EXPECT_EQ(Rect(inner).screenRect().center(), Rect(fill).screenRect().min());

    // Changing the pivot keeps the anchored position and moves the rectangle instead: the panel's
    // lower left corner goes to the screen's centre. Its upper right is then at (600, 300) from
    // there, and the corner box ends 10 short of it, at (590, 290).
    Rect(panel).SetPivot({0, 0});
    EXPECT_EQ(Rect(panel).anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(Rect(panel).screenRect().min(), kCentre);
    EXPECT_EQ(Rect(corner).screenRect().max(), kCentre + Vector2(590, 290));
}

TEST_F(RectTransformTest, ATransformMovedInWorldPixelsReadsBackAsAnOffsetInCanvasUnits) {
    Canvas& canvas = MakeCanvas();
    canvas.SetScaleFactor(2);
    GameObject& base = MakeBox("Base", canvas.transform());
    GameObject& knob = MakeBox("Knob", base.transform());

    // The base is placed before the knob because moving a parent carries its children along; in
    // the other order the knob would not stay at 400.
    base.transform().SetPosition({300, 400, 0});
    knob.transform().SetPosition({400, 400, 0});
    // The two are 100 world pixels apart, which at scale 2 is 50 canvas units. The base's anchored
    // position likewise counts from the canvas centre: (300 - 540) / 2 = -120 and (400 - 960) / 2
    // = -280.
    ExpectNear(Vector2(knob.transform().localPosition()), {50, 0});
    ExpectNear(Rect(base).anchoredPosition(), Vector2(300 - 540, 400 - 960) / 2.0f);
    ExpectNear(UI::ScreenCentreOf(knob).value(), {400, 400});
}

TEST_F(RectTransformTest, ARotatedRectangleContainsThePointsOfItsTurnedShape) {
    Canvas& canvas = MakeCanvas();
    GameObject& bar = MakeBox("Bar", canvas.transform(), {0, 0}, {200, 20});
    // After the quarter turn the bar reaches 100 up and down but only 10 to each side. A test
    // against the unturned rectangle would get both of the next two checks the wrong way round.
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(Rect(bar), kCentre + Vector2(0, 80)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(Rect(bar), kCentre + Vector2(80, 0)));

    // Turned about the x axis the bar is seen edge-on. A screen point then has no single matching
    // point on its plane, so the conversion reports failure.
    bar.transform().SetLocalEulerAngles({90, 0, 0});
    Vector2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(Rect(bar), kCentre, nullptr, local));
}

// The match weighs the two ratios: 0 takes the width ratio alone, 1 the height ratio alone, and
// values outside that range act as the nearer end.
struct Scaling {
    const char* name;
    Vector2 reference;
    int screenWidth, screenHeight;
    float match;
    float expected;
};

class CanvasScaleTest : public RectTransformTest, public ::testing::WithParamInterface<Scaling> {};

// The scale blends the width ratio and the height ratio in log space, so a halfway match keeps the
// canvas's area: a phone layout in a landscape window gets as many units as it had upright.
TEST_P(CanvasScaleTest, AReferenceResolutionScalesTheCanvasWithTheScreen) {
    const Scaling& s = GetParam();
    Canvas& canvas = MakeCanvas();
    canvas.SetReferenceResolution(s.reference);
    canvas.SetMatchWidthOrHeight(s.match);
    // Set after the reference and the match, and read back without a Step, so the change of size
    // itself has to bring the scale up to date.
    Screen::SetResolution(s.screenWidth, s.screenHeight);
    // For the phone layout in a 1280 x 720 window the ratios are 1.1852 and 0.375. Halfway in log
    // space is the square root of their product, 0.6667, where a plain average would give 0.78. A
    // quarter of the way towards height gives 1.1852^0.75 * 0.375^0.25 = 0.8889.
    EXPECT_NEAR(canvas.scaleFactor(), s.expected, 1e-4f);
    EXPECT_NEAR(canvas.transform().localScale().x, s.expected, 1e-4f);
    const engine::Rect units = canvas.rect();
    // Whatever the scale, the canvas has to cover the screen exactly, so its size in units times
    // the scale must give the pixels back.
    EXPECT_NEAR(units.width * canvas.scaleFactor(), float(s.screenWidth), 0.01f);
    EXPECT_NEAR(units.height * canvas.scaleFactor(), float(s.screenHeight), 0.01f);
}

constexpr Vector2 kPhone{1080, 1920};
constexpr Vector2 kLandscape{1920, 1080};

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(Scaling{"Reference", kPhone, 1080, 1920, 0, 1},
                                           Scaling{"TwiceAsLarge", kPhone, 2160, 3840, 0.3f, 2},
                                           Scaling{"LandscapeByWidth", kPhone, 1920, 1080, 0, 1920.0f / 1080.0f},
                                           Scaling{"LandscapeByHeight", kPhone, 1920, 1080, 1, 1080.0f / 1920.0f},
                                           Scaling{"LandscapeBlended", kPhone, 1920, 1080, 0.5f, 1},
                                           Scaling{"WindowByWidth", kPhone, 1280, 720, 0, 1280.0f / 1080.0f},
                                           Scaling{"WindowByHeight", kPhone, 1280, 720, 1, 720.0f / 1920.0f},
                                           Scaling{"WindowBlended", kPhone, 1280, 720, 0.5f, 2.0f / 3.0f},
                                           Scaling{"WindowQuarterTowardsHeight", kPhone, 1280, 720, 0.25f, 0.8889f},
                                           Scaling{"SmallPhoneBlended", kPhone, 720, 1280, 0.5f, 2.0f / 3.0f},
                                           Scaling{"TallPhoneBlended", kPhone, 1080, 2400, 0.5f, 1.1180f},
                                           Scaling{"LandscapeLayoutUpright", kLandscape, 720, 1280, 0.5f, 2.0f / 3.0f},
                                           Scaling{"LandscapeLayoutInWindowByHeight", kLandscape, 1280, 720, 1,
                                                   2.0f / 3.0f},
                                           Scaling{"MatchBeyondOneIsHeight", kPhone, 1280, 720, 3, 720.0f / 1920.0f},
                                           Scaling{"MatchBelowZeroIsWidth", kPhone, 1280, 720, -1, 1280.0f / 1080.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, ANewScreenSizeMovesTheCanvasAndKeepsItsControlsAnchored) {
    // Other tests here change the resolution, so this also relies on each test starting again from
    // the same size.
    EXPECT_EQ(Screen::size(), Vector2(1080, 1920));
    Canvas& canvas = MakeCanvas();
    GameObject& corner = MakeBox("Corner", canvas.transform(), {0, 0}, {100, 100});
    for (auto set : {&RectTransform::SetAnchorMin, &RectTransform::SetAnchorMax, &RectTransform::SetPivot}) {
        (Rect(corner).*set)({1, 1});
    }

    Screen::SetResolution(1920, 1080);
    EXPECT_EQ(Vector2(canvas.transform().position()), Vector2(960, 540));
    // The box hangs by its upper right corner, so it ends at (1920, 1080) and starts 100 before
    // that in each direction, at (1820, 980).
    EXPECT_EQ(Rect(corner).screenRect(), (engine::Rect{1820, 980, 100, 100}));

    // A width of zero is refused as a whole: it is logged, and the earlier size stays in force for
    // both dimensions.
    Screen::SetResolution(0, 1080);
    EXPECT_TRUE(Logged("Screen resolution 0 x 1080 refused"));
    EXPECT_EQ(Screen::size(), Vector2(1920, 1080));
}

}  // namespace
}  // namespace engine::testing
