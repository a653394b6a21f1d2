// Must not compile with the scenes library's include path: Engine sits above every module.
#include "Engine/Engine.h"
