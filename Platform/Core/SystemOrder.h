#pragma once

namespace engine {

// The frame's phases are listed with Engine::Step. Within each phase the runtime's systems run
// in this order, each in the phases it overrides (System.h). One table, so no two systems share
// a place and link order never decides.
enum class SystemOrder {
    EventSystem,  // input: pointer events to the user interface
    Physics,      // fixed steps: contacts and triggers
    Tween,        // after routines, in this order
    Animation,
    Audio,
    Navigation,
    Http,  // after routines: results the service threads posted
    Analytics,
    Ads,
    Rendering,  // rendering
    GUI,
    Prefs,  // no frame phase: saves flushed on pause and at shutdown
};

}  // namespace engine
