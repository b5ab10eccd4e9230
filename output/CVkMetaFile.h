#pragma once
// Writes a display list as an enhanced metafile file of a given size, the list fitted and
// centred in it.

#include "geometry/CVkDeviceContext.h"

#include <filesystem>

class CVkMetaFile : public CVkDeviceContext
{
public:
    CVkMetaFile();

    // The metafile is width × height units, each unit 1000 logical units (hundredths of a
    // millimetre when the unit is the centimetre). false when the file cannot be written.
    bool Write(const std::filesystem::path& path, double width, double height);
};
