/*
 * Stores a class mask as two words and reads it back, leaving the mask untouched when either read
 * fails.
 */
#include "CClassID.h"

#include "geometry/BinaryFile.h"

void CClassID::Save(CBinaryWriter& file) const
{
    file.Write(m_words[0]);
    file.Write(m_words[1]);
}

bool CClassID::Load(CBinaryReader& file, std::uint32_t /*version*/)
{
    std::uint32_t words[2] = {0, 0};
    if (!file.Read(words[0]) || !file.Read(words[1]))
        return false;
    m_words[0] = words[0];
    m_words[1] = words[1];
    return true;
}
