#pragma once
// The one comparison of points within a tolerance for every test.

#include "geometry/CVkPunkt.h"

#include <gtest/gtest.h>

#include <cmath>

// Whether every coordinate of actual lies within tolerance of expected; says both points when not.
inline ::testing::AssertionResult Near(const CVkPunkt& actual, const CVkPunkt& expected, double tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
