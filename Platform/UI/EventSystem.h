#pragma once

#include <map>
#include <vector>

#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/System.h"
#include "UI/PointerEventData.h"

namespace engine {

// Turns the pointer events a backend queued into the user interface's events, in the input
// phase of the next frame (before any Update), in the order they were queued.
//
// A pointer goes to the topmost graphic under it (see Raycaster); each kind of event then goes
// to the nearest object at or above that graphic that handles it. The object that took the
// press gets the release wherever the pointer is by then, and a click when the release is over
// the object that handles clicks there too. Drags and the end of the drag go to the object that
// handled drags where the press began. Enter and exit follow the object under the pointer; a
// touch (id from 0) leaves when it is lifted, a mouse stays where it is. Only enabled
// behaviours on active objects hear anything.
class EventSystem : public System {
public:
    static void QueuePointerDown(int pointerId, const Vector2& position);
    static void QueuePointerMove(int pointerId, const Vector2& position);
    static void QueuePointerUp(int pointerId, const Vector2& position);

    bool IsPointerDown(int pointerId) const;

    void OnInput() override;

private:
    enum class Kind { Down, Move, Up };
    struct Queued {
        Kind kind;
        int pointerId;
        Vector2 position;
    };
    struct Pointer {
        PointerEventData data;
        bool down = false;
        Ref<GameObject> hovered;
        Ref<GameObject> pressed;
        Ref<GameObject> dragged;
    };

    static void Queue(Kind kind, int pointerId, const Vector2& position);
    void Down(int pointerId, const Vector2& position);
    void Move(int pointerId, const Vector2& position);
    void Up(int pointerId, const Vector2& position);
    void Release(Pointer& pointer, GameObject* over);
    void Hover(Pointer& pointer, GameObject* over);

    std::vector<Queued> queue_;
    std::map<int, Pointer> pointers_;
};

}  // namespace engine
