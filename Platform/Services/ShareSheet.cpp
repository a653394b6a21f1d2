/*
 * Forwards share requests to a single backend, owned by a static pointer. The registered reset
 * chooses that backend, and SetBackend replaces it, destroying the previous one. While the pointer
 * is null, requests are dropped silently.
 */
#include "Services/ShareSheet.h"

#include "Core/BootOptions.h"
#include "Core/Statics.h"
#include "Services/DesktopShareSheet.h"

namespace engine {
namespace {

std::unique_ptr<ShareSheetBackend>& Backend() {
    static std::unique_ptr<ShareSheetBackend> backend;
    return backend;
}

std::unique_ptr<ShareSheetBackend> BackendForThisRun() {
    if (BootOptions::current().simulatedClock) return std::make_unique<HeadlessShareSheet>();
    return std::make_unique<DesktopShareSheet>();
}

}  // namespace

ENGINE_STATIC_RESET([] { Backend() = BackendForThisRun(); });

void ShareSheet::Share(const std::string& subject, const std::string& text) {
    if (Backend()) Backend()->Share(subject, text);
}

void ShareSheet::SetBackend(std::unique_ptr<ShareSheetBackend> backend) { Backend() = std::move(backend); }

// The cast also gives null when no backend is set. The sheet keeps ownership, so the pointer is
// good only until the backend is replaced.
HeadlessShareSheet* ShareSheet::headless() { return dynamic_cast<HeadlessShareSheet*>(Backend().get()); }

}  // namespace engine
