#pragma once
// Helpers for the geometry tests: point comparison and the bytes of file records.

#include "BinaryFile.h"
#include "CVkPunkt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

inline ::testing::AssertionResult Near(const CVkPunkt& actual, const CVkPunkt& expected, double tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The little-endian bytes of the given doubles, as a record lays them out.
inline std::vector<std::uint8_t> DoubleBytes(std::initializer_list<double> values)
{
    std::vector<std::uint8_t> bytes;
    for (double value : values) {
        std::uint8_t raw[8];
        std::memcpy(raw, &value, 8);
        bytes.insert(bytes.end(), raw, raw + 8);
    }
    return bytes;
}
