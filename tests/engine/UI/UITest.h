/*
 * Gives the UI tests a way to build small canvases, send pointer input and read back which events
 * arrived. MakeCanvas and MakeBox create the objects, Listen attaches a PointerJournal to one of
 * them, and Tap queues input at a screen position. The listeners of a test write to the fixture's
 * one journal, so it shows the order of events across objects as well as on each.
 */
#pragma once

#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "EngineTest.h"
#include "UI/Canvas.h"
#include "UI/EventSystem.h"
#include "UI/IDragHandler.h"
#include "UI/IEndDragHandler.h"
#include "UI/IPointerClickHandler.h"
#include "UI/IPointerDownHandler.h"
#include "UI/IPointerEnterHandler.h"
#include "UI/IPointerExitHandler.h"
#include "UI/IPointerUpHandler.h"
#include "UI/Image.h"
#include "UI/RectTransform.h"

namespace engine::testing {

// Writes "<object>.<event>" for every pointer event it hears into a journal the test owns.
class PointerJournal : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // Not owned, and it must be set before the first event, since Note writes through it
    // unchecked; Listen does this.
    std::vector<std::string>* journal = nullptr;
    // Copies of the drag events in order of arrival, for tests that need more than the event's
    // name.
    std::vector<PointerEventData> drags;

    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnDrag(const PointerEventData& e) override {
        Note("Drag");
        drags.push_back(e);
    }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }

private:
    // A press on an object called "Box" is recorded as "Box.Down".
    void Note(const std::string& event) { journal->push_back(gameObject().name + "." + event); }
};

// A phone screen (1080 x 1920) with canvases at scale 1: a canvas's centre is the screen's
// centre, (540, 960).
class UITest : public EngineTest {
protected:
    static constexpr Vector2 kCentre{540.0f, 960.0f};

    static Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return *canvas;
    }
    // An image anchored and pivoted at its parent's centre.
    static GameObject& MakeBox(const std::string& name, Transform& parent, Vector2 position = Vector2(0.0f),
                               Vector2 size = Vector2(200.0f, 100.0f)) {
        // With the default position and size on a canvas at scale 1, the box covers x 440 to 640
        // and y 910 to 1010 of the screen.
        GameObject* box = GameObject::Create(name, &parent);
        auto* rect = box->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        box->AddComponent<Image>();
        return *box;
    }
    PointerJournal& Listen(GameObject& object) {
        auto* listener = object.AddComponent<PointerJournal>();
        listener->journal = &journal;
        return *listener;
    }
    // Press and release share a point and a pointer id, so they belong to one gesture; different
    // ids stand for separate pointers.
    static void Tap(Vector2 at, int pointerId = 0) {
        EventSystem::QueuePointerDown(pointerId, at);
        EventSystem::QueuePointerUp(pointerId, at);
    }

    std::vector<std::string> journal;
};

}  // namespace engine::testing
