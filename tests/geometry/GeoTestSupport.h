#pragma once
// Helpers for the geometry tests: point comparison (Near.h) and the bytes of file records.

#include "BinaryFile.h"
#include "CVkPunkt.h"
#include "Near.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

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
