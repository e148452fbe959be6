// The basal metabolic rate in kJ per day.
#pragma once

// Weight in kg, age in years, height in cm; `mann` selects the men's formula. A weight of 0
// divides by zero (invalid with a height of 0 too), a negative weight is an invalid operation:
// both raise platform::FloatError.
double Grundumsatz(double gewicht, double alter, double groesse, bool mann);

// The formula's coefficients, for showing its calculation:
// factor × W^weightPower × (1 + (referenceAge − A) × ageFactor + (H ÷ W^cubeRoot − heightOffset)
// × heightFactor).
struct GrundumsatzCoefficients {
    double factor;       // on W^0.75
    double heightOffset; // subtracted from H / W^0.333333333
    double heightFactor;
};
const GrundumsatzCoefficients& grundumsatzCoefficients(bool mann);
inline constexpr double grundumsatzWeightPower = 0.75;
// The cube root is the decimal constant with nine threes, not the exact third.
inline constexpr double grundumsatzCubeRoot = 0.333333333;
inline constexpr double grundumsatzReferenceAge = 30;
inline constexpr double grundumsatzAgeFactor = 0.004;
