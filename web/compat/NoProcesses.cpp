// The browser starts no programs. The engine's device opens links with one
// (xdg-open) on a desktop; in the page that call fails as on a system without
// them, and the page's own link opener (window.open) is used instead.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
