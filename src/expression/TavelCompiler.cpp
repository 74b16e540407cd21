// Compiles Tavel texts into one group of operations, one per instruction.
#include "expression/TavelCompiler.h"

#include "document/Document.h"
#include "expression/Operations.h"
#include "expression/ProgramBuilder.h"

#include <cmath>

namespace mivaro {
namespace {

constexpr std::size_t InstructionLength = 4;

// Operator characters "1".."9" are codes 1 to 9, "0" is 10, and "`".."n" are the character
// code minus 85 (11 to 25); 24 and 25 compute nothing, like every other character.
OperationCode TavelOperationCode(char c) {
    if (c >= '1' && c <= '9')
        return static_cast<OperationCode>(c - '0');
    if (c == '0')
        return OperationCode::Tangent;
    if (c >= '`' && c <= 'n')
        return static_cast<OperationCode>(c - 85);
    return OperationCode::None;
}

// A digit names an instruction of the last closed block ("0" the 10th); one past the end of
// that block is the number 0. Slot letters give the slot's number as it is now.
Operand TavelOperand(char c, const std::vector<int>& references, const TavelColumn& column) {
    if (c >= '0' && c <= '9') {
        const std::size_t place = c == '0' ? 10 : static_cast<std::size_t>(c - '0');
        if (place > references.size())
            return Operand{};
        return Operand{ReferenceName('$', static_cast<std::size_t>(references[place - 1])), 0.0};
    }
    if (c >= 'a' && c <= 'j')
        return Operand{{}, column.coefficients[static_cast<std::size_t>(c - 'a')]};
    if (c >= 'A' && c <= 'J')
        return Operand{{}, column.coefficients[static_cast<std::size_t>(c - 'A') + 10]};
    if (c == 'x')
        return Operand{"x", 0.0};
    if (c == 'n')
        return Operand{{}, operations::NaturalBase};
    if (c == 'p')
        return Operand{{}, operations::Pi};
    return Operand{};
}

} // namespace

bool CompileTavel(std::string_view text, int entryNumber, const Document& document,
                  CompiledExpression& compiled) {
    compiled = CompiledExpression{};
    const TavelColumn* column = document.tavel.find(entryNumber);
    if (text.size() < InstructionLength || column == nullptr)
        return false;

    ExpressionGroup group;
    const std::size_t count = text.size() / InstructionLength;
    group.operations.assign(count, Operation{});
    group.operationCount = static_cast<int>(count);
    std::vector<int> references;
    std::vector<int> block;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view instruction = text.substr(i * InstructionLength, InstructionLength);
        Operation& operation = group.operations[i];
        operation.a = TavelOperand(instruction[0], references, *column);
        operation.code = TavelOperationCode(instruction[1]);
        operation.b = TavelOperand(instruction[2], references, *column);
        // A one-argument operation written with its argument second ('q8xE') takes it first;
        // the square root does not.
        if (IsOneArgumentCode(operation.code) && operation.code != OperationCode::SquareRoot &&
            operation.a.isNumber() && std::fabs(operation.a.value) <= operations::Tolerance)
            operation.a = operation.b;
        block.push_back(static_cast<int>(i) + 1);
        if (instruction[3] == '>') {
            references = std::move(block);
            block.clear();
        }
    }
    compiled.groups.push_back(std::move(group));
    // Tavel texts name only "x", so no document variable takes part.
    BuildProgram(compiled, {}, VariableList{});
    return true;
}

} // namespace mivaro
