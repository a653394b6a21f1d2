#pragma once

#include <memory>
#include <string>

namespace engine {

// Writes files on a worker thread, so that a save never waits for the disk: each text handed over
// is written whole through AtomicFile, in the order handed over, and a text for a file whose
// previous text still waits replaces it there, so only the latest state of those not yet written
// reaches the disk. A kill at any moment leaves each file as one completed write left it. A failed
// write is logged, with `label` first, from the worker. The worker thread runs from a write to the
// next flush.
class SaveWriter {
public:
    explicit SaveWriter(std::string label);
    // Finishes what was handed over before it returns.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Write(const std::string& path, std::string contents);
    // Waits until everything handed over is written; true when each file holds the last text
    // handed over for it.
    bool Flush();

private:
    struct Worker;
    Worker& Current();

    std::string label_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
