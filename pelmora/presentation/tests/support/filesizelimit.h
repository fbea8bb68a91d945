#pragma once

#include <sys/resource.h>

#include <csignal>
#include <utility>

namespace PelmoraTest {

// Runs write() as on a disk that takes no file beyond the limit: a write
// past it fails (SIGXFSZ ignored) instead of ending the test. Answers
// write()'s result; the limit is lifted again afterwards.
template <typename Write>
auto withFileSizeLimit(rlim_t bytes, Write &&write)
{
    struct rlimit saved;
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit tiny = saved;
    tiny.rlim_cur = bytes;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    const auto result = std::forward<Write>(write)();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    return result;
}

} // namespace PelmoraTest
