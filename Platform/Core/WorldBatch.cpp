/*
 * Ties the world's creation batch to a scope: whichever of Commit, Discard or the destructor comes
 * first closes it, and later calls do nothing.
 */
#include "Core/WorldBatch.h"

#include <exception>

#include "Core/World.h"

namespace engine {

WorldBatch::WorldBatch(World& world) : world_(world), exceptionsAtStart_(std::uncaught_exceptions()) {
    world_.BeginBatch();
}

WorldBatch::~WorldBatch() {
    if (!open_) return;
    open_ = false;
    // Comparing with the count taken at construction lets a batch opened during another unwinding
    // still commit.
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
        world_.DiscardBatch();
        return;
    }
    world_.CommitBatch();
}

void WorldBatch::Discard() {
    if (!open_) return;
    open_ = false;
    world_.DiscardBatch();
}

void WorldBatch::Commit() {
    if (!open_) return;
    open_ = false;
    world_.CommitBatch();
}

}  // namespace engine
