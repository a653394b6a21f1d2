// Compiles with the core library's include path: the control for the probe beside it.
#include "Core/World.h"
#include "Time/Time.h"
