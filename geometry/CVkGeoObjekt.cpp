/*
 * Moves doubles between memory and a stream or file one value at a time, collecting reads in a
 * local buffer first. The root class has no doubles of its own, so its four record methods
 * transfer nothing.
 */
#include "CVkGeoObjekt.h"

#include "BinaryFile.h"

#include <cmath>

bool CVkGeoObjekt::ReadFromStream(std::FILE*) { return true; }
bool CVkGeoObjekt::ReadFromFile(CBinaryReader&) { return true; }
bool CVkGeoObjekt::WriteToStream(std::FILE*) const { return true; }
void CVkGeoObjekt::WriteToFile(CBinaryWriter&) const {}

bool ReadGeoDoubles(std::FILE* stream, double* values, int n)
{
    double read[16];
    // The buffer limits n to 16; n = 0 reads nothing and succeeds.
    if (n < 0 || n > 16)
        return false;
    for (int i = 0; i < n; ++i) {
        if (std::fread(&read[i], 8, 1, stream) != 1 || !std::isfinite(read[i]))
            return false;
    }
    // Copying starts after the last read, so a failure at the third of six values leaves all six
    // untouched.
    for (int i = 0; i < n; ++i)
        values[i] = read[i];
    return true;
}

bool ReadGeoDoubles(CBinaryReader& file, double* values, int n)
{
    double read[16];
    if (n < 0 || n > 16)
        return file.Fail();
    for (int i = 0; i < n; ++i) {
        if (!file.Read(read[i]))
            return false;
    }
    for (int i = 0; i < n; ++i)
        values[i] = read[i];
    return true;
}

bool WriteGeoDoubles(std::FILE* stream, const double* values, int n)
{
    // Values ahead of a failed one have already been handed to the stream.
    for (int i = 0; i < n; ++i) {
        if (std::fwrite(&values[i], 8, 1, stream) != 1)
            return false;
    }
    return true;
}

bool WriteGeoDoubles(CBinaryWriter& file, const double* values, int n)
{
    for (int i = 0; i < n; ++i)
        file.Write(values[i]);
    return true;
}
