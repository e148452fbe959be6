// The basal metabolic rate in kJ per day.
#pragma once

// Weight in kg, age in years, height in cm; `mann` selects the men's formula. A weight of 0
// divides by zero (invalid with a height of 0 too), a negative weight is an invalid operation:
// both raise platform::FloatError.
double Grundumsatz(double gewicht, double alter, double groesse, bool mann);
