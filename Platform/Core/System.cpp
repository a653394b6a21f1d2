#include "Core/System.h"

#include <algorithm>

namespace engine {
namespace {

struct Registration {
    SystemOrder order;
    Systems::Factory factory;
};

std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

std::vector<std::unique_ptr<System>>& Live() {
    static std::vector<std::unique_ptr<System>> live;
    return live;
}

}  // namespace

bool Systems::Register(SystemOrder order, Factory factory) {
    Registrations().push_back({order, std::move(factory)});
    return true;
}

void Systems::CreateAll() {
    DestroyAll();
    auto registrations = Registrations();
    std::stable_sort(registrations.begin(), registrations.end(),
                     [](const Registration& a, const Registration& b) { return a.order < b.order; });
    for (auto& r : registrations) Live().push_back(r.factory());
}

void Systems::DestroyAll() {
    while (!Live().empty()) Live().pop_back();
}

const std::vector<std::unique_ptr<System>>& Systems::all() { return Live(); }

}  // namespace engine
