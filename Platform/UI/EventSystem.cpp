/*
 * Each frame OnInput takes the queued events and passes them to Down, Move or Up, which find the
 * object under the pointer and update that pointer's entry in pointers_. HandlerAbove then picks
 * the object that receives an event, and Send calls its handlers. Because handlers may destroy
 * objects or change the hierarchy, targets are held as Ref and looked up again, and decisions that
 * depend on the hierarchy are made before the calls they could be changed by.
 */
#include "UI/EventSystem.h"

#include <cmath>
#include <string>

#include "Core/Behaviour.h"
#include "Core/Guard.h"
#include "Core/Log.h"
#include "UI/Canvas.h"
#include "UI/IDragHandler.h"
#include "UI/IEndDragHandler.h"
#include "UI/IPointerClickHandler.h"
#include "UI/IPointerDownHandler.h"
#include "UI/IPointerEnterHandler.h"
#include "UI/IPointerExitHandler.h"
#include "UI/IPointerUpHandler.h"
#include "UI/Raycaster.h"

namespace engine {
namespace {

bool IsTouch(int pointerId) { return pointerId >= 0; }

// Every id other than -2 and -3 counts as the left button, touches included.
PointerEventData::InputButton ButtonOf(int pointerId) {
    if (pointerId == -2) return PointerEventData::InputButton::Right;
    if (pointerId == -3) return PointerEventData::InputButton::Middle;
    return PointerEventData::InputButton::Left;
}

// A component that is not a Behaviour has no enabled state to ask for, so it always counts.
bool Usable(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return !behaviour || behaviour->isActiveAndEnabled();
}

template <class H>
bool Handles(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (dynamic_cast<H*>(component.get()) && Usable(*component)) return true;
    }
    return false;
}

// The search begins at `start` itself and goes up to the root; a null start gives null.
template <class H>
GameObject* HandlerAbove(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        if (Handles<H>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Handlers may add, remove or destroy components while they run: each is looked up again.
template <class H, class F>
void Send(const Ref<GameObject>& target, const char* callback, F&& call) {
    GameObject* object = target.TryGet();
    if (!object) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object->components()) {
        if (dynamic_cast<H*>(component.get())) handlers.emplace_back(component.get());
    }
    for (const Ref<Component>& handler : handlers) {
        Component* component = handler.TryGet();
        // Asked right before each call, so a handler that an earlier one disabled or destroyed is
        // passed over.
        if (!component || !Usable(*component)) continue;
        Guard::Run(component->gameObject().name, callback, [&] { call(*dynamic_cast<H*>(component)); });
    }
}

// Lists the objects from `from` upwards, innermost first, stopping at the first one that `other`
// also hangs under. For two buttons in one panel the chain holds just the first button, so the
// panel hears neither exit nor enter. With no `other` it runs up to the root.
std::vector<Ref<GameObject>> ChainBelowCommonAncestor(GameObject* from, GameObject* other) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        if (other && other->transform().IsChildOf(*t)) break;
        chain.emplace_back(&t->gameObject());
    }
    return chain;
}

}  // namespace

void EventSystem::QueuePointerDown(int pointerId, const Vector2& position) { Queue(Kind::Down, pointerId, position); }

void EventSystem::QueuePointerMove(int pointerId, const Vector2& position) { Queue(Kind::Move, pointerId, position); }

void EventSystem::QueuePointerUp(int pointerId, const Vector2& position) { Queue(Kind::Up, pointerId, position); }

void EventSystem::Queue(Kind kind, int pointerId, const Vector2& position) {
    // A NaN or infinite position would spoil the hit test and every delta computed from it.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Debug::LogWarning("Pointer " + std::to_string(pointerId) + ": an event off any screen point was dropped");
        return;
    }
    auto* system = Systems::Get<EventSystem>();
    if (!system) {
        Debug::LogWarning("No event system runs: a pointer event was dropped");
        return;
    }
    system->queue_.push_back({kind, pointerId, position});
}

bool EventSystem::IsPointerDown(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down;
}

void EventSystem::OnInput() {
    // Events queued by the handlers themselves wait for the next frame.
    std::vector<Queued> events;
    events.swap(queue_);
    // Must come before the events: the hit tests need the canvases in their places on the screen.
    Canvas::KeepAllOnScreen();
    for (const Queued& e : events) {
        switch (e.kind) {
            case Kind::Down:
                Down(e.pointerId, e.position);
                break;
            case Kind::Move:
                Move(e.pointerId, e.position);
                break;
            case Kind::Up:
                Up(e.pointerId, e.position);
                break;
        }
    }
}

void EventSystem::Down(int pointerId, const Vector2& position) {
    // The missing release is made up at the last known position, so the object that took the first
    // press still gets its OnPointerUp before the new press starts.
    if (IsPointerDown(pointerId)) {
        Debug::LogWarning("Pointer " + std::to_string(pointerId) + " went down again before its release");
        Up(pointerId, pointers_[pointerId].data.position);
    }
    Pointer& pointer = pointers_[pointerId];
    // Only the event data starts afresh. The hovered object stays, so a mouse pressing where it
    // already hovers causes no second enter.
    pointer.data = PointerEventData{};
    pointer.data.pointerId = pointerId;
    pointer.data.button = ButtonOf(pointerId);
    pointer.data.position = position;
    pointer.data.pressPosition = position;
    const Ref<GameObject> over = Raycaster::Topmost(position);
    // Runs before `down` is set: enter and exit handlers still see this pointer as up. They may
    // also destroy the object, which is why `over` is asked again below.
    Hover(pointer, over.TryGet());
    pointer.down = true;
    const Ref<GameObject> pressed = HandlerAbove<IPointerDownHandler>(over.TryGet());
    // Without a handler for the press, the nearest click handler is remembered instead, so an
    // object that handles only clicks can still be clicked.
    pointer.pressed = pressed ? pressed : Ref<GameObject>(HandlerAbove<IPointerClickHandler>(over.TryGet()));
    // Looked up apart from the press, so a button inside a draggable list can take the press while
    // the list takes the drag.
    pointer.dragged = HandlerAbove<IDragHandler>(over.TryGet());
    Send<IPointerDownHandler>(pressed, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(pointer.data); });
}

void EventSystem::Move(int pointerId, const Vector2& position) {
    const bool known = pointers_.contains(pointerId);
    // A mouse may move before its first press and gets its entry here; a touch has one only
    // between its press and its release.
    if (!known && IsTouch(pointerId)) {
        Debug::LogWarning("Touch " + std::to_string(pointerId) + " moved without going down");
        return;
    }
    Pointer& pointer = pointers_[pointerId];
    if (!known) {
        pointer.data.pointerId = pointerId;
        pointer.data.button = ButtonOf(pointerId);
        // Makes the first delta zero instead of the distance from the origin.
        pointer.data.position = position;
    }
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    Hover(pointer, Raycaster::Topmost(position));
    // There is no minimum distance: a press at (100, 100) and a move to (101, 100) already drags,
    // with a delta of (1, 0).
    if (!pointer.down || pointer.data.delta == Vector2(0.0f) || !pointer.dragged) return;
    pointer.data.dragging = true;
    Send<IDragHandler>(pointer.dragged, "OnDrag", [&](IDragHandler& h) { h.OnDrag(pointer.data); });
}

void EventSystem::Up(int pointerId, const Vector2& position) {
    if (!IsPointerDown(pointerId)) {
        Debug::LogWarning("Pointer " + std::to_string(pointerId) + " was released without going down");
        return;
    }
    Pointer& pointer = pointers_[pointerId];
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    const Ref<GameObject> over = Raycaster::Topmost(position);
    Release(pointer, over.TryGet());
    if (IsTouch(pointerId)) {
        // Sends the exits up to the root, and must come before the erase, since `pointer` refers
        // to the entry in the map.
        Hover(pointer, nullptr);
        pointers_.erase(pointerId);
        return;
    }
    Hover(pointer, over.TryGet());
}

void EventSystem::Release(Pointer& pointer, GameObject* over) {
    const Ref<GameObject> pressed = pointer.pressed;
    const Ref<GameObject> dragged = pointer.dragged;
    // Decided before OnPointerUp runs, as that handler may move or destroy what lies under the
    // pointer. If a child took the press and only its parent handles clicks, the two differ and no
    // click follows.
    const bool clicked = pressed && pressed == HandlerAbove<IPointerClickHandler>(over);
    const bool dragging = pointer.data.dragging;
    pointer.down = false;
    pointer.pressed = nullptr;
    pointer.dragged = nullptr;
    // Handlers get this copy, in which `dragging` still tells whether a drag took place, while the
    // pointer itself is already cleared. The order is up, click, end of drag; a drag released over
    // the pressed object can give both of the last two.
    const PointerEventData data = pointer.data;
    pointer.data.dragging = false;
    Send<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (clicked)
        Send<IPointerClickHandler>(pressed, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (dragging) Send<IEndDragHandler>(dragged, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::Hover(Pointer& pointer, GameObject* over) {
    GameObject* previous = pointer.hovered.TryGet();
    if (previous == over) return;
    // Both chains are built before any handler runs, so changes to the hierarchy made by an exit
    // handler do not alter who hears the enter. All exits go out before the first enter.
    const auto leaving = ChainBelowCommonAncestor(previous, over);
    const auto entering = ChainBelowCommonAncestor(over, previous);
    pointer.hovered = over;
    for (const Ref<GameObject>& object : leaving) {
        Send<IPointerExitHandler>(object, "OnPointerExit",
                                  [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
    }
    for (const Ref<GameObject>& object : entering) {
        Send<IPointerEnterHandler>(object, "OnPointerEnter",
                                   [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer.data); });
    }
}

ENGINE_REGISTER_SYSTEM(EventSystem, SystemOrder::EventSystem);

}  // namespace engine
