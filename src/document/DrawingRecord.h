#pragma once

#include "document/DrawEntry.h"

#include <cstddef>
#include <vector>

namespace mivaro {

// The ordered list of draw entries. Entry numbers count from 1, as the user sees them.
class DrawingRecord {
public:
    const std::vector<DrawEntry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    const DrawEntry& entry(std::size_t number) const { return entries_.at(number - 1); }
    DrawEntry& entry(std::size_t number) { return entries_.at(number - 1); }

    void append(DrawEntry entry) { entries_.push_back(std::move(entry)); }
    void replace(std::size_t number, DrawEntry entry) {
        entries_.at(number - 1) = std::move(entry);
    }
    // Later entries move up by one.
    void remove(std::size_t number);
    void clear() { entries_.clear(); }
    void assign(std::vector<DrawEntry> entries) { entries_ = std::move(entries); }

    bool operator==(const DrawingRecord&) const = default;

private:
    std::vector<DrawEntry> entries_;
};

} // namespace mivaro
