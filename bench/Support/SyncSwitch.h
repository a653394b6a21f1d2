#pragma once

namespace bench {

// The benchmark program replaces fsync for the whole process (saves included, on any thread), so
// that a benchmark can time the same work with its flushes to disk made no-ops, as the floor of
// what the flushes cost. On unless switched off.
class SyncSwitch {
public:
    static void Set(bool on);
    static bool on();
};

}  // namespace bench
