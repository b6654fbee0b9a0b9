#pragma once

#include <stdexcept>
#include <string>

namespace forms {

// A run-time error of the forms layer, numbered as VB numbers it, so that a
// handler that traps errors can tell them apart ("Err.Number").
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

inline constexpr int kInvalidProcedureCall = 5;
inline constexpr int kControlArrayElementMissing = 340;
inline constexpr int kInvalidPropertyValue = 380;
inline constexpr int kInvalidPropertyArrayIndex = 381;
inline constexpr int kPropertyReadOnly = 383;
inline constexpr int kFormAlreadyShown = 400;
inline constexpr int kModalFormShown = 401;

// Raised, among others, by SetFocus on a control that cannot take the focus.
inline RuntimeError InvalidProcedureCall() {
    return RuntimeError(kInvalidProcedureCall, "Invalid procedure call or argument");
}
inline RuntimeError InvalidPropertyValue() {
    return RuntimeError(kInvalidPropertyValue, "Invalid property value");
}
inline RuntimeError InvalidPropertyArrayIndex() {
    return RuntimeError(kInvalidPropertyArrayIndex, "Invalid property array index");
}

}  // namespace forms
