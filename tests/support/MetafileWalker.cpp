/*
 * Splits a metafile's bytes into records, each led by its type and size, and checks that they fill
 * the data exactly.
 */
#include "MetafileWalker.h"

#include <cstring>

std::uint32_t U32(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t v = 0;
    // Copying avoids an unaligned read; callers ensure four bytes remain.
    std::memcpy(&v, bytes.constData() + at, 4);
    return v;
}

StcMetafileRecords WalkMetafile(const QByteArray& bytes)
{
    StcMetafileRecords result;
    if (bytes.size() < 88 || U32(bytes, 0) != 1 || U32(bytes, 40) != 0x464D4520 || U32(bytes, 48) != bytes.size())
        return result;
    const std::uint32_t declared = U32(bytes, 52);
    qsizetype at = 0;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t type = U32(bytes, at);
        const std::uint32_t size = U32(bytes, at + 4);
        // A zero size would loop forever; records gathered so far stay in the result.
        if (size < 8 || size % 4 != 0 || at + size > bytes.size())
            return result;
        ++result.counts[type];
        result.order.push_back(type);
        result.bodies.emplace_back(bytes.constData() + at, bytes.constData() + at + size);
        at += size;
    }
    // One to seven trailing bytes end the loop but fail here.
    result.valid = at == bytes.size() && result.order.size() == declared && result.order.back() == 14;
    return result;
}
