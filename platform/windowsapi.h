// The Windows API for the platform layer's Windows code, without the min and max macros of
// <windows.h>, which would break std::min and std::numeric_limits<>::max.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
