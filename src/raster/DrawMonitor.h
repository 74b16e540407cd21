#pragma once

#include <cstddef>
#include <functional>

namespace mivaro {

// Told how many of how many entries are done, after each entry and every few thousand samples,
// fill spans or points inside one; returning false cancels the Draw.
using DrawProgress = std::function<bool(std::size_t entriesDone, std::size_t entryCount)>;

// Lets a long Draw report progress and be cancelled without checking a clock per sample.
// Drawing loops call keepGoing() once per unit of work and stop when it returns false.
class DrawMonitor {
public:
    static constexpr std::size_t CheckInterval = 4096;

    DrawMonitor(DrawProgress progress, std::size_t entryCount)
        : progress_(std::move(progress)), entryCount_(entryCount) {}

    void startEntry(std::size_t number) { entriesDone_ = number - 1; }
    void finishEntry(std::size_t number) {
        entriesDone_ = number;
        ask();
    }

    bool keepGoing(std::size_t units = 1) {
        if (cancelled_)
            return false;
        work_ += units;
        if (work_ >= CheckInterval) {
            work_ = 0;
            ask();
        }
        return !cancelled_;
    }

    bool cancelled() const { return cancelled_; }

private:
    void ask() {
        if (progress_ && !cancelled_ && !progress_(entriesDone_, entryCount_))
            cancelled_ = true;
    }

    DrawProgress progress_;
    std::size_t entryCount_;
    std::size_t entriesDone_ = 0;
    std::size_t work_ = 0;
    bool cancelled_ = false;
};

} // namespace mivaro
