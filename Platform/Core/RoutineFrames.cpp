/*
 * Serves coroutine frames of up to 1024 bytes from per-size pools and larger ones from the global
 * heap. A request takes a freed frame of its class first, then carves from the current block.
 * Blocks stay with the pool, which has no lock.
 */
#include "Core/RoutineFrames.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kLine = 64;

struct FreeFrame {
    // The link is stored in the freed frame itself, so the free list needs no extra memory.
    FreeFrame* next;
};

struct SizeClass {
    FreeFrame* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

struct Pool {
    std::array<SizeClass, kLargest / kGranule> classes;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
};

Pool& pool() {
    static Pool instance;
    return instance;
}

// Sizes 1 to 16 map to class 0, 17 to 32 to class 1, and 1024 to class 63.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    // Free must make the same test with the same size, or memory would go back to the wrong
    // allocator.
    if (size == 0 || size > kLargest) return ::operator new(size);
    Pool& p = pool();
    SizeClass& c = p.classes[ClassOf(size)];
    if (FreeFrame* frame = c.free) {
        c.free = frame->next;
        return frame;
    }
    const std::size_t rounded = (ClassOf(size) + 1) * kGranule;
    if (c.next == nullptr || c.next + rounded > c.end) {
        // Blocks start on a cache line, so frames of a line or less never straddle two.
        p.blocks.push_back(std::make_unique<std::byte[]>(kBlock + kLine));
        void* start = p.blocks.back().get();
        // The spare line leaves room for a full kBlock after alignment.
        std::size_t space = kBlock + kLine;
        c.next = static_cast<std::byte*>(std::align(kLine, kBlock, start, space));
        c.end = c.next + kBlock;
    }
    void* frame = c.next;
    c.next += rounded;
    return frame;
}

void RoutineFrames::Free(void* frame, std::size_t size) {
    if (size == 0 || size > kLargest) {
        ::operator delete(frame);
        return;
    }
    SizeClass& c = pool().classes[ClassOf(size)];
    c.free = new (frame) FreeFrame{c.free};
}

}  // namespace engine
