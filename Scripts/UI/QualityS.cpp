/*
 * Sets the engine-wide quality level, 1 for High and 0 for Low, through two methods bound by name;
 * the object keeps no state.
 */
#include "Scripts/UI/QualityS.h"

#include "Core/Types.h"
#include "Services/QualitySettings.h"

namespace game {

void QualityS::High() { engine::QualitySettings::SetQualityLevel(1); }

void QualityS::Low() { engine::QualitySettings::SetQualityLevel(0); }

void QualityS::Describe(engine::TypeBuilder<QualityS>& t) {
    t.Method("High", &QualityS::High);
    t.Method("Low", &QualityS::Low);
}

ENGINE_REGISTER_TYPE(QualityS, engine::Behaviour);

}  // namespace game
