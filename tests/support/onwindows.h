// Whether the tests run on Windows, for the expectations in which the systems differ.
#pragma once

#ifdef _WIN32
inline constexpr bool onWindows = true;
#else
inline constexpr bool onWindows = false;
#endif
