#pragma once

namespace game {

// The saved progress of one conversation. A fresh record is all zero and false.
struct ValuesToSave {
    int segmentIndex = 0;
    int boxesPutDownCount = 0;
    bool cleanUpDone = false;
    bool hasBroom = false;
    bool skipBody = false;

    bool operator==(const ValuesToSave&) const = default;
};

}  // namespace game
