#pragma once

#include "Core/Behaviour.h"
#include "Core/Event.h"
#include "Core/Ref.h"

namespace engine {

class Graphic;

// Draws its graphic while the engine's quality level is `level`, whoever set it: the mark of the
// selected one among buttons that choose a level.
class QualityLevelMark : public Behaviour {
public:
    int level = 0;
    Ref<Graphic> graphic;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<QualityLevelMark>& t);

private:
    void Show(int current);

    ListenerToken listening_;
};

}  // namespace engine
