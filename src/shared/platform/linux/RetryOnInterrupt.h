#pragma once
// Needs only the C library, so the small entry that decides a second start can use it as well.
#include <cerrno>

namespace platform {

// Runs a system call again while it was interrupted by a signal.
template <typename Call>
auto RetryOnInterrupt(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

}  // namespace platform
