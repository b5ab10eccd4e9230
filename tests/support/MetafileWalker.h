#pragma once
// Reads an enhanced metafile record by record, apart from the code that writes it: the header
// must name the file's size and record count, and every record starts with its type and its
// size, a multiple of four; the last record is the end-of-file record.

#include <QByteArray>

#include <cstdint>
#include <map>
#include <vector>

struct StcMetafileRecords
{
    bool valid = false;
    std::map<std::uint32_t, int> counts;
    std::vector<std::uint32_t> order;
    std::vector<std::vector<std::uint8_t>> bodies;
};

// The little-endian 32-bit word at a byte offset.
std::uint32_t U32(const QByteArray& bytes, qsizetype at);

StcMetafileRecords WalkMetafile(const QByteArray& bytes);
