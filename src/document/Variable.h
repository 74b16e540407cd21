#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mivaro {

struct Variable {
    std::string name; // may be empty; then no value is shown for it
    double value = 0.0;

    bool operator==(const Variable&) const = default;
};

// Variables in the order they were made; positions count from 1.
class VariableList {
public:
    const std::vector<Variable>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Variable& at(std::size_t position) const { return items_.at(position - 1); }

    void append(Variable variable) { items_.push_back(std::move(variable)); }
    void replace(std::size_t position, Variable variable) {
        items_.at(position - 1) = std::move(variable);
    }
    void remove(std::size_t position);
    void clear() { items_.clear(); }
    void assign(std::vector<Variable> items) { items_ = std::move(items); }

    bool operator==(const VariableList&) const = default;

private:
    std::vector<Variable> items_;
};

} // namespace mivaro
