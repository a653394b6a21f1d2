#pragma once

namespace bench {

// A closed port on this machine, as the tests use: a benchmark that does not run its own
// configuration server points the game here, so no benchmark makes a network request (nor waits
// for a name to resolve). Every benchmark of this program starts pointed here.
inline constexpr const char* kClosedConfigUrl = "http://127.0.0.1:1/TovoZudiz1Android/config.php";

// An address the game refuses before any request (plain http to another machine), for a run that
// downloads nothing at all.
inline constexpr const char* kRefusedConfigUrl = "http://refused.invalid/TovoZudiz1Android/config.php";

// Points the game's remote configuration at the closed port again.
void UseClosedNetwork();

}  // namespace bench
