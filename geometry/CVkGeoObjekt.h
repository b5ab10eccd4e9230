#pragma once
// Root of the geometry value classes: a type id per class and the raw persistence of their
// defining doubles (8 bytes each, little-endian, in field order, no header).

#include <cstdio>

class CBinaryReader;
class CBinaryWriter;

// Type ids, set by every constructor and never changed by assignment.
inline constexpr int VkTypeGeoObjekt = 0;
inline constexpr int VkTypePunkt = 1;
inline constexpr int VkTypeVektor = 4;
inline constexpr int VkTypeGerade = 5;
inline constexpr int VkTypeEbene = 6;
inline constexpr int VkTypeFlaeche = 8;
inline constexpr int VkTypeKreisbogen = 9;
inline constexpr int VkTypeEllipse = 10;
inline constexpr int VkTypeVieleck = 11;
inline constexpr int VkTypeRechteck = 12;
inline constexpr int VkTypeHelix = 22;

class CVkGeoObjekt
{
public:
    constexpr CVkGeoObjekt() : m_typeId(VkTypeGeoObjekt) {}
    constexpr CVkGeoObjekt(const CVkGeoObjekt&) : m_typeId(VkTypeGeoObjekt) {}
    constexpr CVkGeoObjekt& operator=(const CVkGeoObjekt&) { return *this; }
    constexpr virtual ~CVkGeoObjekt() {}

    int GetTypeId() const { return m_typeId; }

    // Reads return false and leave the object as it was when the source ends early or holds
    // a non-finite number; the checked reader then stays failed.
    virtual bool ReadFromStream(std::FILE* stream);
    virtual bool ReadFromFile(CBinaryReader& file);
    virtual bool WriteToStream(std::FILE* stream) const;
    virtual void WriteToFile(CBinaryWriter& file) const;

protected:
    constexpr explicit CVkGeoObjekt(int typeId) : m_typeId(typeId) {}

private:
    int m_typeId;
};

// All-or-nothing transfer of n doubles; the values are changed only when all n were read.
// Writing to the file's memory cannot fail and answers true.
bool ReadGeoDoubles(std::FILE* stream, double* values, int n);
bool ReadGeoDoubles(CBinaryReader& file, double* values, int n);
bool WriteGeoDoubles(std::FILE* stream, const double* values, int n);
bool WriteGeoDoubles(CBinaryWriter& file, const double* values, int n);

// One part of a record through the same call for a stream and for the file, so that a class
// spells its record once for both: T's own record, also when the object is of a class derived
// from T (the base part of a derived record).
template <class T>
bool ReadGeoPart(std::FILE* stream, T& object)
{
    return object.T::ReadFromStream(stream);
}
template <class T>
bool ReadGeoPart(CBinaryReader& file, T& object)
{
    return object.T::ReadFromFile(file);
}
template <class T>
bool WriteGeoPart(std::FILE* stream, const T& object)
{
    return object.T::WriteToStream(stream);
}
template <class T>
bool WriteGeoPart(CBinaryWriter& file, const T& object)
{
    object.T::WriteToFile(file);
    return true;
}
