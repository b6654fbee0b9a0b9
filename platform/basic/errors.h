#pragma once

#include <stdexcept>

namespace basic {

// The run-time errors of the value layer. They stand for VB's "Overflow",
// "Division by zero" and "Type mismatch": a caller that can meet them on
// outside input catches them and refuses the input.
class OverflowError : public std::overflow_error {
public:
    OverflowError() : std::overflow_error("Overflow") {}
};

class DivisionByZeroError : public std::domain_error {
public:
    DivisionByZeroError() : std::domain_error("Division by zero") {}
};

class TypeMismatchError : public std::invalid_argument {
public:
    TypeMismatchError() : std::invalid_argument("Type mismatch") {}
};

}  // namespace basic
