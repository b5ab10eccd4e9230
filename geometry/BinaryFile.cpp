/*
 * Reads from a byte buffer with checks against its end, appends to a growing one and loads whole
 * files into memory. The reader's functions share a position and a failed flag: the position moves
 * only on success, and once the flag is set each later call fails.
 */
#include "BinaryFile.h"

#include <fstream>

bool CBinaryReader::ReadBytes(void* target, std::size_t count)
{
    // Comparing with the bytes left, instead of adding count to the position, cannot overflow for
    // a huge count.
    if (m_failed || count > m_bytes.size() - m_position)
        return Fail();
    // With a count of 0 the pointers may be null, which memcpy does not allow.
    if (count > 0)
        std::memcpy(target, m_bytes.data() + m_position, count);
    m_position += count;
    return true;
}

bool CBinaryReader::Skip(std::size_t count)
{
    if (m_failed || count > m_bytes.size() - m_position)
        return Fail();
    m_position += count;
    return true;
}

bool CBinaryReader::CheckCount(std::int64_t count, std::size_t bytesPerItem)
{
    if (m_failed || count < 0)
        return Fail();
    // Dividing avoids the overflow a product could have: 100 bytes left at 8 bytes per item allow
    // a count of 12, and 13 fails.
    if (bytesPerItem > 0 && static_cast<std::uint64_t>(count) > BytesLeft() / bytesPerItem)
        return Fail();
    return true;
}

void CBinaryWriter::WriteBytes(const void* source, std::size_t count)
{
    const auto* first = static_cast<const std::uint8_t*>(source);
    m_bytes.insert(m_bytes.end(), first, first + count);
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::vector<std::uint8_t> read;
    char buffer[65536];
    // The last block is usually short: read then reports failure, yet gcount is above 0 and the
    // bytes are kept. The next round gets 0 bytes and ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        read.insert(read.end(), buffer, buffer + file.gcount());
    if (file.bad())
        return false;
    // The caller's buffer is replaced only after a complete read; on failure it keeps its content.
    bytes = std::move(read);
    return true;
}
