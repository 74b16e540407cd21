#pragma once

#include <ctime>

// Processor time of the calling thread, in milliseconds: on a shared machine other work only
// ever adds to the wall clock, not to this.
inline double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
