// Written as the steps read, with no shortcut: deepest groups first, every operand looked up by
// name when it is used, every result kept in a table of groups by operation slots.
#include "ReferenceEvaluator.h"

#include "document/NumberText.h"
#include "expression/Operations.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace mivaro::testing {
namespace {

using operations::Finite;
using operations::Tolerance;

// One evaluation object is built per call. The tables are filled in run(), so nothing from an
// earlier call survives into the next one.
class ReferenceEvaluation {
public:
    ReferenceEvaluation(const CompiledExpression& compiled, double evaluationVariable,
                        std::string_view parameterName, const VariableList& variables)
        : compiled_(compiled), evaluationVariable_(evaluationVariable),
          parameterName_(parameterName), variables_(variables) {}

    // Sizes both tables, then walks the depth levels from maxDepth down to 1, evaluating each
    // group of the current level in group-number order. For example, with group 1 at depth 1 and
    // group 2 at depth 2, group 2 is computed first, so #2 inside group 1 reads its value. The
    // first depth-1 group found gives the result.
    double run() {
        const int groupCount = compiled_.groupCount();
        if (groupCount == 0)
            return 0.0; // a compile that returned false
        // columns_ becomes the widest group's operation count. It starts at 1, so an expression
        // whose groups have no operations still gets one result column.
        for (const ExpressionGroup& group : compiled_.groups)
            columns_ = std::max(columns_, group.operationCount);
        // Index 0 of both tables is never written: a reference truncated to 0 reads 0 from it.
        groupValues_.assign(static_cast<std::size_t>(groupCount) + 1, 0.0);
        results_.assign(static_cast<std::size_t>(groupCount) + 1,
                        std::vector<double>(static_cast<std::size_t>(columns_) + 1, 0.0));

        // Within one level, lower group numbers go first. A reference to a same-level group with a
        // higher number still reads 0.
        for (int level = compiled_.maxDepth; level >= 1; --level)
            for (int g = 1; g <= groupCount; ++g)
                if (compiled_.group(g).depth == level) {
                    evaluateGroup(g);
                    if (level == 1)
                        return Finite(groupValues_[static_cast<std::size_t>(g)]);
                }
        // Reached only when no group has depth 1. Group 1's value is then returned as it stands,
        // possibly still 0.
        return Finite(groupValues_[1]);
    }

private:
    // Writes the group's value into groupValues_. Every operand is resolved again at each step, so
    // an operation can read results computed earlier in the same group.
    void evaluateGroup(int g) {
        const ExpressionGroup& group = compiled_.group(g);
        double& value = groupValues_[static_cast<std::size_t>(g)];
        // A group with no operations takes its value from the a operand of its first operation
        // entry.
        if (group.operationCount == 0) {
            value = resolveOperand(g, group.operations[0].a);
            return;
        }
        std::vector<double>& results = results_[static_cast<std::size_t>(g)];
        // Results are stored from slot 1, so $k names operation k. A $ reference to an operation
        // not yet run in this group reads the 0 the table was filled with.
        for (int k = 1; k <= group.operationCount; ++k) {
            const Operation& operation = group.operations[static_cast<std::size_t>(k - 1)];
            const double a = resolveOperand(g, operation.a);
            const double b = resolveOperand(g, operation.b);
            // The code table gives 0 for every code outside 1 to 23.
            results[static_cast<std::size_t>(k)] = operations::ApplyOperation(operation.code, a, b);
        }
        // The group's value is the result of its last operation.
        value = results[static_cast<std::size_t>(group.operationCount)];
    }

    double resolveOperand(int g, const Operand& operand) const {
        const std::string& name = operand.name;
        if (name.empty())
            return operand.value;
        if (name[0] == '#') {
            // The range check allows Tolerance on both ends, then the cast truncates. With 3
            // groups, "#3.00000001" reads group 3, and "#2.5" reads group 2.
            const double n = LeadingNumber(std::string_view(name).substr(1));
            if (n > compiled_.groupCount() + Tolerance || n < 1.0 - Tolerance)
                return 0.0;
            return groupValues_[static_cast<std::size_t>(n)];
        }
        if (name[0] == '$') {
            const double n = LeadingNumber(std::string_view(name).substr(1));
            // The bound is columns_, the widest group's count, not this group's own count. An
            // index past this group's operations reads a cell that stays 0.
            if (n > columns_ + Tolerance || n < 1.0 - Tolerance)
                return 0.0;
            return results_[static_cast<std::size_t>(g)][static_cast<std::size_t>(n)];
        }
        // "x" and the parameter name are matched before the document variables, so a document
        // variable with either name is never read.
        if (name == "x" || name == parameterName_)
            return evaluationVariable_;
        // The first variable with a matching name wins. A name that matches nothing resolves to 0.
        for (const Variable& variable : variables_.items())
            if (variable.name == name)
                return Finite(variable.value);
        return 0.0;
    }

    const CompiledExpression& compiled_;
    const double evaluationVariable_;
    const std::string_view parameterName_;
    const VariableList& variables_;
    int columns_ = 1;                          // the results table has at least one column
    std::vector<double> groupValues_;          // by group number
    std::vector<std::vector<double>> results_; // [group][operation], from 1
};

} // namespace

// Each call constructs a fresh ReferenceEvaluation, so the group and result tables always start
// from zero.
double ReferenceEvaluate(const CompiledExpression& compiled, double evaluationVariable,
                         std::string_view parameterName, const VariableList& variables) {
    return ReferenceEvaluation(compiled, evaluationVariable, parameterName, variables).run();
}

} // namespace mivaro::testing
