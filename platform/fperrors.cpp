#include "fperrors.h"

#include <cmath>

namespace platform::fp {

namespace {

// The faults of an operation on finite or infinite operands: a NaN result is invalid, an
// infinity made from finite operands an overflow.
double checkedResult(double result, double a, double b) {
    if (std::isnan(result))
        throw InvalidOpError();
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b))
        throw OverflowError();
    return result;
}

} // namespace

double add(double a, double b) {
    return checkedResult(a + b, a, b);
}

double sub(double a, double b) {
    return checkedResult(a - b, a, b);
}

double mul(double a, double b) {
    return checkedResult(a * b, a, b);
}

double div(double a, double b) {
    if (b == 0 && std::isfinite(a) && a != 0)
        throw ZeroDivideError();
    return checkedResult(a / b, a, b);
}

double power(double base, double exponent) {
    if (exponent == 0)
        return 1;
    if (std::isnan(base) || std::isnan(exponent) || base < 0)
        throw InvalidOpError();
    if (base == 0) {
        if (exponent < 0)
            throw ZeroDivideError();
        return 0;
    }
    return checkedResult(std::pow(base, exponent), base, exponent);
}

double checked(double value) {
    if (std::isnan(value))
        throw InvalidOpError();
    if (std::isinf(value))
        throw OverflowError();
    return value;
}

} // namespace platform::fp
