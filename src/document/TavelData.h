#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace mivaro {

constexpr std::size_t TavelSlotCount = 20;

// The values a Tavel-form entry uses: slots "a".."j" then "A".."J".
struct TavelColumn {
    int entryNumber = 0;
    std::array<double, TavelSlotCount> coefficients{};

    bool operator==(const TavelColumn&) const = default;
};

// Tavel columns, kept by the record window in ascending order of entry number with no
// duplicates; positions count from 1. Files may break that order, so lookups do not rely on it.
class TavelData {
public:
    const std::vector<TavelColumn>& columns() const { return columns_; }
    std::size_t size() const { return columns_.size(); }
    bool empty() const { return columns_.empty(); }
    const TavelColumn& at(std::size_t position) const { return columns_.at(position - 1); }
    TavelColumn& at(std::size_t position) { return columns_.at(position - 1); }

    // The first column (in list order) of that entry, or nullptr.
    const TavelColumn* find(int entryNumber) const;
    TavelColumn* find(int entryNumber);

    void insert(std::size_t position, TavelColumn column);
    void append(TavelColumn column) { columns_.push_back(std::move(column)); }
    // Removes the first column of that entry; false when there is none.
    bool removeEntry(int entryNumber);
    // After entry `deletedNumber` left the record, later entries moved up by one.
    void renumberAfterDelete(int deletedNumber);
    void clear() { columns_.clear(); }
    void assign(std::vector<TavelColumn> columns) { columns_ = std::move(columns); }

    bool operator==(const TavelData&) const = default;

private:
    std::vector<TavelColumn> columns_;
};

} // namespace mivaro
