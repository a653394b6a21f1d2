#pragma once

#include "Core/Event.h"
#include "Core/Ref.h"
#include "UI/IDragHandler.h"
#include "UI/IPointerDownHandler.h"
#include "UI/Selectable.h"

namespace engine {

class RectTransform;

// A value in a range, set in code or by pressing and dragging along the slider's rectangle
// (minimum at the left edge, maximum at the right). The value always reads clamped to the
// range, and rounded to the nearest whole number (halves to even) with wholeNumbers;
// onValueChanged hears every change except those made without notifying. Every change, notified
// or not, shows: the fill's rectangle spans from the left edge of its parent to the value's
// place and the handle's is anchored there.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or the rounding constrains the value again, notifying when it moves.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool whole);

    float value() const { return Constrain(value_); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

    void Awake() override;

    static void Describe(TypeBuilder<Slider>& t);

private:
    float Constrain(float value) const;
    void Set(float target, bool notify);
    // Constrains the value to a new range or rounding; notifies when it moved from `before`.
    void Settle(float before);
    void Show();
    void SetFromPointer(const PointerEventData& eventData);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    // As loaded from the scene data; the range may come later in the file, so reads constrain it.
    float value_ = 0.0f;
};

}  // namespace engine
