/*
 * Defines fsync for the program, with an atomic flag choosing between instant success and the real
 * call.
 */
#include "Support/SyncSwitch.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>

namespace bench {
namespace {
std::atomic<bool> syncing{true};
}  // namespace

void SyncSwitch::Set(bool on) { syncing.store(on); }
bool SyncSwitch::on() { return syncing.load(); }

}  // namespace bench

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    // RTLD_NEXT looks past this definition, which would otherwise find itself and recurse.
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (!bench::SyncSwitch::on()) return 0;
    return real(fd);
}
