#pragma once

namespace bench {

// An address the game refuses before any request (plain http to another machine), for a run that
// downloads nothing at all.
inline constexpr const char* kRefusedConfigUrl = "http://refused.invalid/TovoZudiz1Android/config.php";

// Points the game's remote configuration at the closed port, engine::testing::kClosedConfigUrl,
// again; every benchmark of this program starts pointed there.
void UseClosedNetwork();

}  // namespace bench
