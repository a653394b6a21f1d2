#pragma once

namespace engine {

enum class SystemValue { SystemMemorySize, GraphicsMemorySize, ProcessorCount };

// What the device tells about itself: memory sizes in megabytes and its processor count. Each
// value comes from, in this order: an override set in code, its environment variable
// (HOTEL_SYSTEM_MEMORY_MB, HOTEL_GRAPHICS_MEMORY_MB, HOTEL_PROCESSOR_COUNT), the machine itself
// (0 when the machine cannot tell). Overrides and readings last until the next boot.
class SystemInfo {
public:
    static int systemMemorySize();
    static int graphicsMemorySize();
    static int processorCount();
    static void Override(SystemValue which, int value);
};

}  // namespace engine
