/*
 * Declares the component that turns drags on a pad into look deltas; its public fields shape the
 * output, and two private points carry the state from one event to the next.
 */
#pragma once

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/Math.h"
#include "Core/Ref.h"
#include "UI/IDragHandler.h"
#include "UI/IPointerDownHandler.h"
#include "UI/IPointerUpHandler.h"
#include "UI/PointerEventData.h"
#include "UI/RectTransform.h"

namespace game {

// A look pad: each drag sends how far the finger moved since the previous event, in the local
// units of its container, unclamped.
class UIVirtualTouchZone : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
public:
    using Event = engine::Event<engine::Vector2>;

    // Must be set before a pointer event arrives, since its local space is what the points are
    // converted to.
    engine::Ref<engine::RectTransform> containerRect;
    bool clampToMagnitude = false;
    // Applied to both axes after the inversion: 2 turns a delta of (3, -1) into (6, -2).
    float magnitudeMultiplier = 1.0f;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    Event touchZoneOutputEvent;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    static void Describe(engine::TypeBuilder<UIVirtualTouchZone>& t);

private:
    engine::Vector2 LocalPoint(const engine::PointerEventData& eventData) const;
    void OutputPointerEventValue(engine::Vector2 pointerPosition);

    // The point the next drag is measured from: the press at first, then the latest drag.
    engine::Vector2 pointerDownPosition{0.0f};
    engine::Vector2 currentPointerPosition{0.0f};
};

}  // namespace game
