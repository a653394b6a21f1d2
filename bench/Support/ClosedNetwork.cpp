/*
 * Points the config-url setting at the closed port during static initialization, and again at each
 * UseClosedNetwork call.
 */
#include "Support/ClosedNetwork.h"

#include "ConfigServer.h"
#include "Core/Settings.h"

namespace bench {

void UseClosedNetwork() { engine::Settings::Set("config-url", engine::testing::kClosedConfigUrl); }

namespace {
[[maybe_unused]] const bool closedFromTheStart = (UseClosedNetwork(), true);
}  // namespace

}  // namespace bench
