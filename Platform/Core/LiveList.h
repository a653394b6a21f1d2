#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Core/Ref.h"

namespace engine {

// The live components of one type, kept up by their own OnEnable and OnDisable, so that a system
// walks them without scanning every object of the world. Read back in creation order.
template <class T>
class LiveList {
public:
    void Add(T& item) {
        items_.emplace_back(&item);
        ++revision_;
    }
    void Remove(T& item) {
        std::erase_if(items_, [&](const Ref<T>& r) { return !r || r.TryGet() == &item; });
        ++revision_;
    }
    // Changes with every Add and Remove.
    uint64_t revision() const { return revision_; }
    std::vector<T*> Get() const {
        std::vector<T*> out;
        Get(out);
        return out;
    }
    // Into a buffer the caller keeps, so that reading them every frame allocates nothing.
    void Get(std::vector<T*>& out) const {
        out.clear();
        for (const Ref<T>& r : items_) {
            if (T* t = r.TryGet()) out.push_back(t);
        }
        std::sort(out.begin(), out.end(),
                  [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    }

private:
    std::vector<Ref<T>> items_;
    uint64_t revision_ = 0;
};

}  // namespace engine
