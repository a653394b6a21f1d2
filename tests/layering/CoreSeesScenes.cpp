// Must not compile with the core library's include path: Scenes sits above Core.
#include "Scenes/SceneManager.h"
