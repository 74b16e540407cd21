// Resolves a compiled expression's operands once, at compile time, so that the evaluator runs a
// flat list of instructions over one value table with no names, no references and no checks.
#include "expression/ProgramBuilder.h"

#include "document/NumberText.h"
#include "document/Variable.h"
#include "expression/Operations.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <unordered_map>

namespace mivaro {
namespace {

using operations::Tolerance;

// Where an operand's value comes from during one evaluation.
struct Source {
    enum class Kind { Number, EvaluationVariable, Variable, Node };
    Kind kind = Kind::Number;
    double number = 0.0;
    std::size_t index = 0; // variable position (from 0) or node number

    static Source Number(double value) { return Source{Kind::Number, value, 0}; }
    bool isNumber() const { return kind == Kind::Number; }
};

struct Node {
    OperationCode code;
    Source a;
    Source b;
};

constexpr int NotEvaluated = -1;

class ProgramResolver {
public:
    ProgramResolver(const CompiledExpression& compiled, std::string_view parameterName,
                    const VariableList& variables)
        : compiled_(compiled), parameterName_(parameterName), variables_(variables) {}

    // Walks the groups in the evaluator's order: deepest level first, by number within a level,
    // ending with the first group of depth 1, whose value is the expression's value.
    Source resolve() {
        const int groupCount = compiled_.groupCount();
        std::vector<int> order(static_cast<std::size_t>(groupCount));
        for (int number = 1; number <= groupCount; ++number)
            order[static_cast<std::size_t>(number - 1)] = number;
        std::stable_sort(order.begin(), order.end(), [&](int left, int right) {
            return compiled_.group(left).depth > compiled_.group(right).depth;
        });
        position_.assign(static_cast<std::size_t>(groupCount) + 1, NotEvaluated);
        groupValue_.assign(static_cast<std::size_t>(groupCount) + 1, Source{});
        for (const ExpressionGroup& group : compiled_.groups)
            columns_ = std::max(columns_, group.operationCount);

        for (std::size_t i = 0; i < order.size(); ++i) {
            const int number = order[i];
            position_[static_cast<std::size_t>(number)] = static_cast<int>(i);
            resolveGroup(number);
            if (compiled_.group(number).depth == 1)
                return groupValue_[static_cast<std::size_t>(number)];
        }
        return groupCount > 0 ? groupValue_[1] : Source{};
    }

    std::vector<Node>& nodes() { return nodes_; }

private:
    void resolveGroup(int number) {
        const ExpressionGroup& group = compiled_.group(number);
        Source& value = groupValue_[static_cast<std::size_t>(number)];
        if (group.operationCount == 0) {
            results_.clear();
            value = ResolveOperand(group.operations.front().a, number, 1);
            return;
        }
        results_.assign(1, Source{});
        for (int k = 1; k <= group.operationCount; ++k) {
            const Operation& operation = group.operations[static_cast<std::size_t>(k - 1)];
            const Source a = ResolveOperand(operation.a, number, k);
            const Source b = ResolveOperand(operation.b, number, k);
            results_.push_back(emit(operation.code, a, b));
        }
        value = results_.back();
    }

    // The value an operand of operation k of group g has when the evaluator reaches it: a group
    // or an earlier result of this call, the evaluation variable, a document variable or a
    // number. What this call has not computed yet reads 0.
    Source ResolveOperand(const Operand& operand, int group, int operation) const {
        const std::string& name = operand.name;
        if (name.empty())
            return Source::Number(operand.value);
        if (name[0] == '#') {
            const double reference = LeadingNumber(std::string_view(name).substr(1));
            if (reference > compiled_.groupCount() + Tolerance || reference < 1.0 - Tolerance)
                return Source::Number(0.0);
            const auto referenced = static_cast<std::size_t>(reference);
            if (referenced < 1 || position_[referenced] == NotEvaluated ||
                position_[referenced] >= position_[static_cast<std::size_t>(group)])
                return Source::Number(0.0);
            return groupValue_[referenced];
        }
        if (name[0] == '$') {
            const double reference = LeadingNumber(std::string_view(name).substr(1));
            if (reference > std::max(columns_, 1) + Tolerance || reference < 1.0 - Tolerance)
                return Source::Number(0.0);
            const auto referenced = static_cast<int>(reference);
            if (referenced < 1 || referenced >= operation)
                return Source::Number(0.0);
            return results_[static_cast<std::size_t>(referenced)];
        }
        if (name == "x" || name == parameterName_)
            return Source{Source::Kind::EvaluationVariable, 0.0, 0};
        const std::vector<Variable>& items = variables_.items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].name == name)
                return Source{Source::Kind::Variable, 0.0, i};
        return Source::Number(0.0);
    }

    Source emit(OperationCode code, Source a, Source b) {
        if (!IsComputingCode(code))
            return Source::Number(0.0);
        if (IsOneArgumentCode(code))
            b = Source::Number(0.0);
        if (a.isNumber() && b.isNumber())
            return Source::Number(operations::ApplyOperation(code, a.number, b.number));
        nodes_.push_back(Node{code, a, b});
        return Source{Source::Kind::Node, 0.0, nodes_.size() - 1};
    }

    const CompiledExpression& compiled_;
    std::string_view parameterName_;
    const VariableList& variables_;
    int columns_ = 1;
    std::vector<int> position_;      // place of each group in the evaluation order
    std::vector<Source> groupValue_; // by group number
    std::vector<Source> results_;    // by operation number, in the group being resolved
    std::vector<Node> nodes_;
};

// Lays out the value table and gives every live node a register; a register is reused once its
// value has been read for the last time, but never as an operand's own register, so that the
// batched loops write to memory they do not read.
class ProgramEmitter {
public:
    ProgramEmitter(std::vector<Node>& nodes, EvaluationProgram& program)
        : nodes_(nodes), program_(program) {}

    void emit(const Source& result) {
        markLive(result);
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (live_[i]) {
                indexOf(nodes_[i].a);
                indexOf(nodes_[i].b);
            }
        const std::uint32_t resultIndex = indexOf(result);
        program_.registerBase = static_cast<std::uint32_t>(program_.values.size());

        const std::vector<std::size_t> order = emissionOrder(result);
        std::vector<std::uint32_t> registerOf(nodes_.size(), 0);
        std::vector<std::uint32_t> freeRegisters;
        std::size_t previous = nodes_.size();
        for (std::size_t position = 0; position < order.size(); ++position) {
            const std::size_t i = order[position];
            const Node& node = nodes_[i];
            std::uint32_t target;
            if (freeRegisters.empty()) {
                target = program_.registerCount++;
            } else {
                target = freeRegisters.back();
                freeRegisters.pop_back();
            }
            registerOf[i] = target;
            Instruction instruction;
            instruction.code = node.code;
            instruction.a = operandIndex(node.a, registerOf);
            instruction.b = operandIndex(node.b, registerOf);
            instruction.result = program_.registerBase + target;
            instruction.aIsPrevious = isNode(node.a, previous);
            instruction.bIsPrevious = isNode(node.b, previous);
            program_.instructions.push_back(instruction);
            previous = i;
            release(node.a, position, registerOf, freeRegisters);
            if (!(node.b.kind == Source::Kind::Node && node.a.kind == Source::Kind::Node &&
                  node.a.index == node.b.index))
                release(node.b, position, registerOf, freeRegisters);
        }
        program_.resultIndex = result.kind == Source::Kind::Node
                                   ? program_.registerBase + registerOf[result.index]
                                   : resultIndex;
        program_.resultIsLast = !program_.instructions.empty() &&
                                program_.instructions.back().result == program_.resultIndex;
        program_.values.resize(program_.registerBase + program_.registerCount, 0.0);
        program_.batchRegisters.assign(
            static_cast<std::size_t>(program_.registerCount) * EvaluationProgram::BatchSize, 0.0);
        program_.batchBounds.assign(program_.values.size() * 2, 0.0);
        program_.batchUnchecked.assign(program_.instructions.size(), 0);
    }

private:
    static bool isNode(const Source& source, std::size_t node) {
        return source.kind == Source::Kind::Node && source.index == node;
    }

    void markLive(const Source& result) {
        live_.assign(nodes_.size(), false);
        if (result.kind == Source::Kind::Node)
            live_[result.index] = true;
        for (std::size_t i = nodes_.size(); i-- > 0;)
            if (live_[i])
                for (const Source* operand : {&nodes_[i].a, &nodes_[i].b})
                    if (operand->kind == Source::Kind::Node)
                        live_[operand->index] = true;
    }

    // The live nodes in the order they run: the costly ones that read no other node first, so
    // that a processor can work on them while long chains of dependent calls are under way,
    // then the rest as compiled. Also notes where each node's value is read for the last time.
    std::vector<std::size_t> emissionOrder(const Source& result) {
        std::vector<std::size_t> order;
        const auto isCostlyLeaf = [&](const Node& node) {
            return node.a.kind != Source::Kind::Node && node.b.kind != Source::Kind::Node &&
                   !(node.code == OperationCode::Power && node.b.isNumber() &&
                     node.b.number == 2.0) &&
                   node.code != OperationCode::Add && node.code != OperationCode::Subtract &&
                   node.code != OperationCode::Multiply && node.code != OperationCode::Divide;
        };
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (live_[i] && isCostlyLeaf(nodes_[i]))
                order.push_back(i);
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (live_[i] && !isCostlyLeaf(nodes_[i]))
                order.push_back(i);
        lastUse_.assign(nodes_.size(), 0);
        for (std::size_t position = 0; position < order.size(); ++position)
            for (const Source* operand : {&nodes_[order[position]].a, &nodes_[order[position]].b})
                if (operand->kind == Source::Kind::Node)
                    lastUse_[operand->index] = std::max(lastUse_[operand->index], position);
        if (result.kind == Source::Kind::Node)
            lastUse_[result.index] = std::numeric_limits<std::size_t>::max();
        return order;
    }

    // The value-table index of a source that is no node (assigned on first use).
    std::uint32_t indexOf(const Source& source) {
        switch (source.kind) {
        case Source::Kind::EvaluationVariable:
            return EvaluationProgram::EvaluationVariableIndex;
        case Source::Kind::Variable: {
            auto [it, added] = variableIndex_.try_emplace(
                source.index, static_cast<std::uint32_t>(program_.values.size()));
            if (added) {
                program_.values.push_back(0.0);
                program_.variables.push_back(VariablePlace{source.index, it->second});
            }
            return it->second;
        }
        case Source::Kind::Number: {
            const auto bits = std::bit_cast<std::uint64_t>(source.number);
            if (bits == 0)
                return EvaluationProgram::ZeroIndex;
            auto [it, added] =
                numberIndex_.try_emplace(bits, static_cast<std::uint32_t>(program_.values.size()));
            if (added)
                program_.values.push_back(source.number);
            return it->second;
        }
        case Source::Kind::Node:
            break;
        }
        return EvaluationProgram::ZeroIndex;
    }

    std::uint32_t operandIndex(const Source& source, const std::vector<std::uint32_t>& registerOf) {
        if (source.kind == Source::Kind::Node)
            return program_.registerBase + registerOf[source.index];
        return indexOf(source);
    }

    void release(const Source& source, std::size_t reader,
                 const std::vector<std::uint32_t>& registerOf,
                 std::vector<std::uint32_t>& freeRegisters) {
        if (source.kind == Source::Kind::Node && lastUse_[source.index] == reader)
            freeRegisters.push_back(registerOf[source.index]);
    }

    std::vector<Node>& nodes_;
    EvaluationProgram& program_;
    std::vector<bool> live_;
    std::vector<std::size_t> lastUse_;
    std::unordered_map<std::size_t, std::uint32_t> variableIndex_;
    std::unordered_map<std::uint64_t, std::uint32_t> numberIndex_;
};

} // namespace

void BuildProgram(CompiledExpression& compiled, std::string_view parameterName,
                  const VariableList& variables) {
    compiled.program = EvaluationProgram{};
    ProgramResolver resolver(compiled, parameterName, variables);
    const Source result = resolver.resolve();
    ProgramEmitter(resolver.nodes(), compiled.program).emit(result);
}

} // namespace mivaro
