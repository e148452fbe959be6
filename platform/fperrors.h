// Floating-point arithmetic whose faults are raised: division by zero, invalid operations and
// overflow throw with the German message; underflow and inexact results pass.
#pragma once

#include "errors.h"

namespace platform {

class FloatError : public Error {
public:
    using Error::Error;
};
class ZeroDivideError : public FloatError {
public:
    ZeroDivideError() : FloatError("Gleitkommadivision durch Null") {}
};
class InvalidOpError : public FloatError {
public:
    InvalidOpError() : FloatError("Ungültige Gleitkommaoperation") {}
};
class OverflowError : public FloatError {
public:
    OverflowError() : FloatError("Gleitkommaüberlauf") {}
};

namespace fp {
double add(double a, double b);
double sub(double a, double b);
double mul(double a, double b);
// x / 0 raises ZeroDivideError, 0 / 0 (and anything with NaN) InvalidOpError.
double div(double a, double b);
// The general real power e^(y*ln x): x < 0 is invalid, 0^y is 0 for y > 0.
double power(double base, double exponent);
// Raises for a NaN (invalid) or an infinity (overflow) that a computation produced.
double checked(double value);
} // namespace fp

} // namespace platform
