/*
 * Switches a graphic on or off to match the current quality level, from enabling until disabling.
 */
#include "UI/QualityLevelMark.h"

#include "Core/Types.h"
#include "Services/QualitySettings.h"
#include "UI/Graphic.h"

namespace engine {

void QualityLevelMark::OnEnable() {
    // The event reports only later changes, so the present level is shown first.
    Show(QualitySettings::GetQualityLevel());
    // The callback tests its Ref, so it does nothing once the component is gone.
    listening_ = QualitySettings::levelChanged().AddListener([self = Ref<QualityLevelMark>(this)](int current, bool) {
        if (self) self->Show(current);
    });
}

void QualityLevelMark::OnDisable() { QualitySettings::levelChanged().RemoveListener(listening_); }

void QualityLevelMark::Show(int current) {
    if (graphic) graphic->SetEnabled(current == level);
}

void QualityLevelMark::Describe(TypeBuilder<QualityLevelMark>& t) {
    t.Field("level", &QualityLevelMark::level);
    t.Field("graphic", &QualityLevelMark::graphic);
}

ENGINE_REGISTER_TYPE(QualityLevelMark, Behaviour);

}  // namespace engine
