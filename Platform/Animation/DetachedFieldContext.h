#pragma once

#include "Core/SerializeContext.h"

namespace engine {

// Reads and writes one plain field value outside any file: a refusal throws AssetError, and
// there are no objects to refer to.
class DetachedFieldContext : public LoadContext, public SaveContext {
public:
    [[noreturn]] void Fail(const std::string& problem) override;
    void AddFixup(std::function<void()> fixup) override { fixup(); }
    GameObject* FindByPath(const std::string&) override { return nullptr; }
    std::string PathOf(const GameObject&) override { return ""; }
};

}  // namespace engine
