/*
 * Turns code calls and pointer positions into a constrained value, then moves the fill and handle
 * anchors to match. Listeners are called last, so they find the slider already updated.
 */
#include "UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Core/GameObject.h"
#include "Core/Types.h"
#include "UI/RectTransform.h"
#include "UI/RectTransformUtility.h"

namespace engine {

// Sorting the bounds lets a reversed range work, as std::clamp needs low not above high. NaN
// becomes the lower bound.
float Slider::Constrain(float value) const {
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    const float clamped = std::clamp(std::isnan(value) ? low : value, low, high);
    return wholeNumbers_ ? std::nearbyint(clamped) : clamped;
}

void Slider::Set(float target, bool notify) {
    const float previous = value();
    value_ = Constrain(target);
    Show();
    if (notify && value_ != previous) onValueChanged.Invoke(value_);
}

// Callers must read `before` ahead of changing the range, since value() constrains by the current
// one. Lowering the maximum from 10 to 5 at value 8 stores 5 and notifies; raising it again leaves
// 5.
void Slider::Settle(float before) {
    value_ = Constrain(value_);
    Show();
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::Show() {
    // Equal bounds would divide by zero, so they show as 0. A value of 15 between 10 and 30 gives
    // 0.25.
    const float along = minValue_ == maxValue_ ? 0.0f : math::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
    if (fillRect) {
        fillRect->SetAnchorMin({0.0f, fillRect->anchorMin().y});
        fillRect->SetAnchorMax({along, fillRect->anchorMax().y});
    }
    if (handleRect) {
        handleRect->SetAnchorMin({along, handleRect->anchorMin().y});
        handleRect->SetAnchorMax({along, handleRect->anchorMax().y});
    }
}

void Slider::SetMinValue(float value) {
    const float before = this->value();
    minValue_ = value;
    Settle(before);
}

void Slider::SetMaxValue(float value) {
    const float before = this->value();
    maxValue_ = value;
    Settle(before);
}

void Slider::SetWholeNumbers(bool whole) {
    const float before = value();
    wholeNumbers_ = whole;
    Settle(before);
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    if (!Accepts(eventData)) return;
    const auto* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position,
                                                                           eventData.pressEventCamera, local)) {
        return;
    }
    const Rect area = rect->rect();
    if (area.width <= 0.0f) return;
    // Local x counts from the pivot, so the left edge is subtracted: at width 200 and pivot 0.5, x
    // 50 gives 0.75. Dragging past an end stays at that end.
    const float along = math::Clamp01((local.x - area.x) / area.width);
    SetValue(math::Lerp(minValue_, maxValue_, along));
}

void Slider::OnPointerDown(const PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::OnDrag(const PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::Awake() {
    // Loaded fields bypass the setters, so the value is constrained and shown here, without
    // notifying.
    value_ = Constrain(value_);
    Show();
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue_);
    t.Field("maxValue", &Slider::maxValue_);
    t.Field("wholeNumbers", &Slider::wholeNumbers_);
    t.Field("value", &Slider::value_);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
}

ENGINE_REGISTER_TYPE(Slider, Selectable);

}  // namespace engine
