#pragma once

namespace engine {

class World;

// Holds the world's creation batch open for one scope: objects created meanwhile wake together
// when it commits. It commits at Commit() or at the end of the scope; at Discard(), or when the
// scope is left by an exception, what was created is deleted without a callback.
class WorldBatch {
public:
    explicit WorldBatch(World& world);
    ~WorldBatch();
    WorldBatch(const WorldBatch&) = delete;
    WorldBatch& operator=(const WorldBatch&) = delete;

    void Commit();
    void Discard();

private:
    World& world_;
    int exceptionsAtStart_;
    bool open_ = true;
};

}  // namespace engine
