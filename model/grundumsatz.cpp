#include "grundumsatz.h"

#include "platform/fperrors.h"

namespace {

constexpr GrundumsatzCoefficients men{297.9, 43.4, 0.01};
constexpr GrundumsatzCoefficients women{275.3, 42.1, 0.018};

} // namespace

const GrundumsatzCoefficients& grundumsatzCoefficients(bool mann) {
    return mann ? men : women;
}

double Grundumsatz(double gewicht, double alter, double groesse, bool mann) {
    using namespace platform::fp;
    const GrundumsatzCoefficients& c = grundumsatzCoefficients(mann);
    const double p = power(gewicht, grundumsatzWeightPower);
    const double q = power(gewicht, grundumsatzCubeRoot);
    const double ageTerm = mul(sub(grundumsatzReferenceAge, alter), grundumsatzAgeFactor);
    const double heightTerm = mul(sub(div(groesse, q), c.heightOffset), c.heightFactor);
    return mul(mul(p, c.factor), add(add(ageTerm, heightTerm), 1.0));
}
