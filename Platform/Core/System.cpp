#include "Core/System.h"

#include <algorithm>

namespace engine {
namespace {

struct Registration {
    SystemOrder order;
    Systems::Factory factory;
    uint8_t hooks;
};

std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

std::vector<std::unique_ptr<System>>& Live() {
    static std::vector<std::unique_ptr<System>> live;
    return live;
}

// Starts at 1 so that a lookup cached before any boot is never taken for current.
uint64_t liveGeneration = 1;

}  // namespace

bool Systems::Register(SystemOrder order, Factory factory, uint8_t hooks) {
    Registrations().push_back({order, std::move(factory), hooks});
    return true;
}

void Systems::CreateAll() {
    DestroyAll();
    auto registrations = Registrations();
    std::stable_sort(registrations.begin(), registrations.end(),
                     [](const Registration& a, const Registration& b) { return a.order < b.order; });
    for (auto& r : registrations) {
        Live().push_back(r.factory());
        for (int hook = 0; hook < System::kHooks; ++hook) {
            if (r.hooks & (1 << hook)) hooked_[hook].push_back(Live().back().get());
        }
    }
    ++liveGeneration;
}

void Systems::DestroyAll() {
    for (auto& hooked : hooked_) hooked.clear();
    // A destructor may look a system up: what it finds is forgotten once that system is gone.
    ++liveGeneration;
    while (!Live().empty()) {
        Live().pop_back();
        ++liveGeneration;
    }
}

const std::vector<std::unique_ptr<System>>& Systems::all() { return Live(); }

uint64_t Systems::generation() { return liveGeneration; }

}  // namespace engine
