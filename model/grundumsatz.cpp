#include "grundumsatz.h"

#include "platform/fperrors.h"

namespace {

struct Coefficients {
    double factor;       // on W^0.75
    double heightOffset; // subtracted from H / W^0.333333333
    double heightFactor;
};

constexpr Coefficients men{297.9, 43.4, 0.01};
constexpr Coefficients women{275.3, 42.1, 0.018};

} // namespace

double Grundumsatz(double gewicht, double alter, double groesse, bool mann) {
    using namespace platform::fp;
    const Coefficients& c = mann ? men : women;
    // The cube root is the decimal constant with nine threes, not the exact third.
    const double p = power(gewicht, 0.75);
    const double q = power(gewicht, 0.333333333);
    const double ageTerm = mul(sub(30.0, alter), 0.004);
    const double heightTerm = mul(sub(div(groesse, q), c.heightOffset), c.heightFactor);
    return mul(mul(p, c.factor), add(add(ageTerm, heightTerm), 1.0));
}
