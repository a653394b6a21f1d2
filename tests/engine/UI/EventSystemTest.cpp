/*
 * Feeds pointer events to the event system and checks which handlers hear them, in what order and
 * with what data. Listening objects write lines such as "A.Down" into one journal, so a single
 * comparison covers both the receivers and the sequence. Queued events wait until Step, which
 * delivers them in the order they were queued, and tests clear the journal where a new phase
 * begins. Pointer ids matter: 0 and up behave as touches, which exist only while pressed, while -1
 * behaves as a mouse, which can hover.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "UI/Button.h"
#include "UI/CanvasGroup.h"
#include "UI/Text.h"
#include "UI/UI.h"
#include "UITest.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class EventSystemTest : public UITest {};

// Records its Update into the same journal, to show where pointer events fall in the frame.
class UpdateNote : public Behaviour {
public:
    // Must be set before the first frame, since Update uses it without a null check.
    Journal* journal = nullptr;
    void Update() override { journal->push_back("Update"); }
};

TEST_F(EventSystemTest, ATapArrivesInTheNextFramesInputPhaseBeforeAnyUpdate) {
    Canvas& canvas = MakeCanvas();
    GameObject& box = MakeBox("A", canvas.transform());
    Listen(box);
    box.AddComponent<UpdateNote>()->journal = &journal;
    // This frame already writes an Update line. It is cleared so that the comparison below covers
    // exactly one frame.
    Step();
    journal.clear();

    Tap(kCentre);
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit", "Update"}));
}

TEST_F(EventSystemTest, TheReleaseGoesToThePressedControlButAClickOnlyWhenReleasedOverIt) {
    Canvas& canvas = MakeCanvas();
    Listen(MakeBox("A", canvas.transform(), {0, 0}));
    Listen(MakeBox("B", canvas.transform(), {0, 300}));
    const Vector2 overB = kCentre + Vector2(0, 300);

    EventSystem::QueuePointerDown(0, kCentre);
    EventSystem::QueuePointerMove(0, overB);
    EventSystem::QueuePointerUp(0, overB);
    Step();
    // Hovering and pressing are tracked apart. The move first changes what is hovered, A.Exit and
    // B.Enter, and then drags A, which keeps the pointer until release. The release is over B, so
    // A gets Up and EndDrag but no Click, and B gets the closing Exit because a lifted touch no
    // longer hovers.
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Drag", "A.Up", "A.EndDrag", "B.Exit"}));

    journal.clear();
    EventSystem::QueuePointerDown(0, kCentre);
    EventSystem::QueuePointerMove(0, overB);
    EventSystem::QueuePointerMove(0, kCentre + Vector2(5, 0));
    EventSystem::QueuePointerUp(0, kCentre + Vector2(5, 0));
    Step();
    // Leaving the control does not spoil the click: what counts is where the pointer is released.
    // The finger comes back to A before lifting, so Click follows Up even after two drags.
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Drag", "B.Exit", "A.Enter", "A.Drag",
                                "A.Up", "A.Click", "A.EndDrag", "A.Exit"}));
}

enum class Place { Sibling, Child, OwnCanvasMadeFirst, OwnCanvasMadeLater };

// The upper order is used only when Upper has a canvas of its own; the sibling and child cases
// pass 0 and ignore it.
struct Overlap {
    const char* name;
    Place upperPlace;
    int upperOrder;
    const char* winner;
};

class TopmostTest : public EventSystemTest, public ::testing::WithParamInterface<Overlap> {};

// "Lower" sits in a canvas of order 0; "Upper" overlaps it from the place the case names.
TEST_P(TopmostTest, TheTopmostControlTakesThePointer) {
    const Overlap& o = GetParam();
    // The canvases are created in the order the case asks for, because creation order decides
    // between canvases of equal order. The pointer stays null for a sibling or a child, which need
    // no second canvas.
    Canvas* upperCanvas =
        o.upperPlace == Place::OwnCanvasMadeFirst ? &MakeCanvas("UpperCanvas", o.upperOrder) : nullptr;
    Canvas& lowerCanvas = MakeCanvas("LowerCanvas", 0);
    if (o.upperPlace == Place::OwnCanvasMadeLater) upperCanvas = &MakeCanvas("UpperCanvas", o.upperOrder);
    GameObject& lower = MakeBox("Lower", lowerCanvas.transform());
    // The parent is either Lower itself, the separate canvas or Lower's canvas. Each of them has
    // its centre at the screen's centre, so the offset of 50 puts Upper in the same place on the
    // screen in every case.
    Transform& upperParent = o.upperPlace == Place::Child ? lower.transform()
                             : upperCanvas                ? upperCanvas->transform()
                                                          : lowerCanvas.transform();
    GameObject& upper = MakeBox("Upper", upperParent, {50, 0});
    Listen(lower);
    Listen(upper);

    // This is the centre of Upper and lies inside Lower too, so the result depends on stacking
    // alone.
    Tap(kCentre + Vector2(50, 0));
    Step();
    // Hover lines are dropped so that the comparison is only about who takes the press. Order 5
    // wins although its canvas was made first, equal orders go to the canvas made later, and order
    // -1 loses although it was made later.
    std::erase_if(journal, [](const std::string& line) { return line.ends_with(".Enter") || line.ends_with(".Exit"); });
    const std::string w = o.winner;
    EXPECT_EQ(journal, (Journal{w + ".Down", w + ".Up", w + ".Click"}));
}

INSTANTIATE_TEST_SUITE_P(Order, TopmostTest,
                         ::testing::Values(Overlap{"LaterSibling", Place::Sibling, 0, "Upper"},
                                           Overlap{"Child", Place::Child, 0, "Upper"},
                                           Overlap{"HigherOrderMadeFirst", Place::OwnCanvasMadeFirst, 5, "Upper"},
                                           Overlap{"EqualOrderMadeLater", Place::OwnCanvasMadeLater, 0, "Upper"},
                                           Overlap{"LowerOrderMadeLater", Place::OwnCanvasMadeLater, -1, "Lower"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, ANonInteractableGroupBlocksThePointerAndItsButtonsDoNotClick) {
    Canvas& canvas = MakeCanvas();
    auto* behind = MakeBox("Behind", canvas.transform()).AddComponent<Button>();
    GameObject& panel = MakeBox("Panel", canvas.transform(), {0, 0}, {600, 600});
    // The group sits on the panel, not on the button, so this also checks that the setting reaches
    // objects below it.
    panel.AddComponent<CanvasGroup>()->interactable = false;
    GameObject& front = MakeBox("Front", panel.transform());
    auto* frontButton = front.AddComponent<Button>();
    Listen(front);
    int clicks = 0;
    behind->onClick.AddListener([&] { ++clicks; });
    frontButton->onClick.AddListener([&] { ++clicks; });

    Tap(kCentre);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(frontButton->IsInteractable());
    // Plain handlers still hear the pointer; only the controls ignore it.
    EXPECT_EQ(journal, (Journal{"Front.Enter", "Front.Down", "Front.Up", "Front.Click", "Front.Exit"}));

    panel.GetComponent<CanvasGroup>()->interactable = true;
    Tap(kCentre);
    Step();
    // One click and not two: the front button works again, while the one behind it stays covered.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockLetsThePointerThroughToWhatLiesUnderneath) {
    Canvas& lowerCanvas = MakeCanvas("Lower", 0);
    auto* behind = MakeBox("Behind", lowerCanvas.transform()).AddComponent<Button>();
    Canvas& overlay = MakeCanvas("Overlay", 10);
    // The group is on the canvas object and the cover is its child, so the cover has to inherit
    // the setting for the tap to fall through to the lower canvas.
    overlay.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Listen(MakeBox("Cover", overlay.transform(), {0, 0}, {1080, 1920}));
    int clicks = 0;
    behind->onClick.AddListener([&] { ++clicks; });

    Tap(kCentre);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty());

    // A disabled group has no say, so the cover takes the pointer again and the button underneath
    // stays at one click.
    overlay.GetComponent<CanvasGroup>()->SetEnabled(false);
    Tap(kCentre);
    Step();
    EXPECT_EQ(clicks, 1);
    // Index 0 holds the Enter that comes before a press, so the Down is at index 1.
    EXPECT_EQ(journal.at(1), "Cover.Down");
}

TEST_F(EventSystemTest, DragsReportTheMovementSinceThePreviousEventPerPointer) {
    Canvas& canvas = MakeCanvas();
    PointerJournal& left = Listen(MakeBox("Left", canvas.transform(), {-300, 0}));
    PointerJournal& right = Listen(MakeBox("Right", canvas.transform(), {300, 0}));
    const Vector2 l = kCentre + Vector2(-300, 0);
    const Vector2 r = kCentre + Vector2(300, 0);

    EventSystem::QueuePointerDown(0, l);
    EventSystem::QueuePointerDown(1, r);
    EventSystem::QueuePointerMove(0, l + Vector2(10, 0));
    EventSystem::QueuePointerMove(1, r + Vector2(0, -4));
    // Repeats the position that pointer 0 already has. No movement means no drag, which is why
    // Left records two drags from three moves.
    EventSystem::QueuePointerMove(0, l + Vector2(10, 0));
    EventSystem::QueuePointerMove(0, l + Vector2(15, 0));
    Step();
    ASSERT_EQ(left.drags.size(), 2u);
    EXPECT_EQ(left.drags[0].delta, Vector2(10, 0));
    // The second delta is 15 - 10 = 5, measured from this pointer's own last position. The move of
    // pointer 1 in between must not disturb it, and the press position stays where the finger went
    // down.
    EXPECT_EQ(left.drags[1].delta, Vector2(5, 0));
    EXPECT_EQ(left.drags[1].position, l + Vector2(15, 0));
    EXPECT_EQ(left.drags[1].pressPosition, l);
    EXPECT_EQ(left.drags[1].pointerId, 0);
    ASSERT_EQ(right.drags.size(), 1u);
    EXPECT_EQ(right.drags[0].delta, Vector2(0, -4));

    journal.clear();
    // The release is 15 away from the last move, but it produces no extra Drag; it still clicks,
    // because the point is over Left. Pointer 1 was never released and has to remain down.
    EventSystem::QueuePointerUp(0, l);
    Step();
    EXPECT_EQ(journal, (Journal{"Left.Up", "Left.Click", "Left.EndDrag", "Left.Exit"}));
    EXPECT_TRUE(Systems::Get<EventSystem>()->IsPointerDown(1));
}

TEST_F(EventSystemTest, ExitComesWhenThePointerLeavesWhenATouchLiftsButNotWhenAMouseButtonIsReleased) {
    Canvas& canvas = MakeCanvas();
    Listen(MakeBox("A", canvas.transform()));
    const Vector2 away = kCentre + Vector2(0, 500);

    EventSystem::QueuePointerDown(0, kCentre);
    EventSystem::QueuePointerMove(0, away);
    Step();
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Exit", "A.Drag"}));
    // Lifts the touch so that it leaves no press behind; what it writes is cleared before the
    // mouse part.
    EventSystem::QueuePointerUp(0, away);
    Step();

    journal.clear();
    // A mouse may move with no button down, and its Enter comes from the move and not from the
    // press. After the release it is still over A, so Exit has to wait for the move away.
    EventSystem::QueuePointerMove(-1, away);
    EventSystem::QueuePointerMove(-1, kCentre);
    EventSystem::QueuePointerDown(-1, kCentre);
    EventSystem::QueuePointerUp(-1, kCentre);
    Step();
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Up", "A.Click"}));
    EventSystem::QueuePointerMove(-1, away);
    Step();
    EXPECT_EQ(journal.back(), "A.Exit");
}

TEST_F(EventSystemTest, EachEventGoesToTheNearestEnabledHandlerAtOrAboveTheGraphicHit) {
    Canvas& canvas = MakeCanvas();
    GameObject& button = MakeBox("Button", canvas.transform());
    auto* clickable = button.AddComponent<Button>();
    // The label is a child of the button and covers its centre, so its text is the graphic that
    // gets hit. The label's own handler is disabled and must be passed over, letting the search
    // climb to the button.
    GameObject& label = GameObject::Create("Label", &button.transform())->AddComponent<Text>()->gameObject();
    label.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    PointerJournal& silenced = Listen(label);
    silenced.SetEnabled(false);
    int clicks = 0;
    clickable->onClick.AddListener([&] { ++clicks; });

    Tap(kCentre);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty());
}

// Throws out of the press handler to show that the exception stops at the event system and does
// not end the frame.
class Thrower : public Behaviour, public IPointerDownHandler {
public:
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(EventSystemTest, AFaultInAHandlerIsLoggedAndTheRestOfThePressGoesOn) {
    Canvas& canvas = MakeCanvas();
    GameObject& box = MakeBox("A", canvas.transform());
    // Added ahead of the journal on the same object, so A.Down in the result shows that one
    // handler's exception does not keep the event from the others.
    box.AddComponent<Thrower>();
    Listen(box);

    Tap(kCentre);
    Step();
    EXPECT_TRUE(Logged("broken handler"));
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(EventSystemTest, MalformedPointerStreamsAreLoggedAndIgnored) {
    Canvas& canvas = MakeCanvas();
    Listen(MakeBox("A", canvas.transform()));

    EventSystem::QueuePointerUp(3, kCentre);
    EventSystem::QueuePointerMove(4, kCentre);
    // A NaN coordinate cannot be compared with any rectangle, so the event is dropped before hit
    // testing and pointer 5 does not go down.
    EventSystem::QueuePointerDown(5, Vector2(std::nanf(""), 0.0f));
    Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Logged("Pointer 3 was released without going down"));
    EXPECT_TRUE(Logged("Touch 4 moved without going down"));
    EXPECT_TRUE(Logged("Pointer 5: an event off any screen point was dropped"));

    // A second press before the release ends the first one first.
    EventSystem::QueuePointerDown(0, kCentre);
    EventSystem::QueuePointerDown(0, kCentre);
    Step();
    // The second Down makes the first press finish with Up, Click and Exit at the same point, and
    // then starts over with Enter. There is no final Up, as the second press is still held.
    EXPECT_EQ(journal, (Journal{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit", "A.Enter", "A.Down"}));
}

TEST_F(EventSystemTest, ScriptedClicksPressTheCentreOfTheObjectsRectangleInTheNextFrame) {
    Canvas& canvas = MakeCanvas();
    GameObject& box = MakeBox("A", canvas.transform(), {-200, 300}, {100, 100});
    // With the pivot in the lower left corner, the anchored position marks that corner. The centre
    // is therefore half the size further on, 50 in each direction, and a click aimed at the pivot
    // would miss it.
    box.GetComponent<RectTransform>()->SetPivot({0, 0});
    auto* button = box.AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_EQ(UI::ScreenCentreOf(box), kCentre + Vector2(-200 + 50, 300 + 50));
    EXPECT_TRUE(UI::Click(box));
    // Click only queues the press, so its true result means that the object could be aimed at and
    // not that a handler has run.
    EXPECT_EQ(clicks, 0);
    Step();
    EXPECT_EQ(clicks, 1);

    GameObject* bare = GameObject::Create("Bare");
    EXPECT_FALSE(UI::Click(*bare));
    EXPECT_TRUE(Logged("Bare has no RectTransform"));
}

TEST_F(EventSystemTest, ACanvasInsideAMovingObjectStaysOverTheScreen) {
    GameObject* player = GameObject::Create("Player");
    Canvas& canvas = MakeCanvas();
    canvas.transform().SetParent(&player->transform());
    GameObject& box = MakeBox("A", canvas.transform(), {100, 0});
    Listen(box);

    player->transform().SetPosition({3, -20, 7});
    player->transform().SetLocalScale({2, 2, 2});
    // Read without a Step in between: the player's move and doubled scale must not show up in the
    // box's place on the screen, even before the next frame.
    EXPECT_EQ(UI::ScreenCentreOf(box), kCentre + Vector2(100, 0));
    player->transform().Translate({500, 0, 0});
    Tap(kCentre + Vector2(100, 0));
    Step();
    EXPECT_EQ(journal.at(1), "A.Down");
}

// The frame skips placing canvases while nothing moved; a move after idle frames, and a canvas that
// moved while disabled and comes back without anything else moving, are still put back.
TEST_F(EventSystemTest, ACanvasMovedAfterStillFramesOrWhileDisabledIsPutBackOverTheScreen) {
    GameObject* player = GameObject::Create("Player");
    Canvas& canvas = MakeCanvas();
    canvas.transform().SetParent(&player->transform());
    Listen(MakeBox("A", canvas.transform(), {100, 0}));
    // Lets frames pass with nothing moving, so that the move below has to wake the placing of
    // canvases again.
    Step(3);

    player->transform().Translate({500, 0, 0});
    Tap(kCentre + Vector2(100, 0));
    Step();
    EXPECT_EQ(journal.at(1), "A.Down");

    canvas.SetEnabled(false);
    Step();
    canvas.transform().SetLocalPosition({-300, 40, 0});
    // A whole frame passes between the move and the enabling, so the enabling itself has to bring
    // the canvas back; no fresh move is left to trigger it.
    Step();
    journal.clear();
    canvas.SetEnabled(true);
    Tap(kCentre + Vector2(100, 0));
    Step();
    // Stops the test here if the tap missed, since at(1) would throw on an empty journal.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.at(1), "A.Down");
}

}  // namespace
}  // namespace engine::testing
