#pragma once
// Checked little-endian reading and writing of the project file's bytes.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the file format is little-endian");

// Reads from a byte buffer. Every read checks the bytes left; a read that cannot be satisfied
// leaves its target untouched and puts the reader into a failed state, in which every later
// read fails too, so that a loader may check once at the end.
class CBinaryReader
{
public:
    explicit CBinaryReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    template <class T>
        requires std::is_arithmetic_v<T>
    bool Read(T& value)
    {
        T read{};
        if (!ReadBytes(&read, sizeof(T)))
            return false;
        if constexpr (std::is_floating_point_v<T>) {
            // Nothing the program writes is infinite or NaN; such a value is a damaged file.
            if (!std::isfinite(read))
                return Fail();
        }
        value = read;
        return true;
    }

    bool ReadBytes(void* target, std::size_t count);
    bool Skip(std::size_t count);

    // Checks a count read from the file against the bytes left, given the least number of
    // bytes each counted item takes; fails the reader when the file cannot hold them.
    bool CheckCount(std::int64_t count, std::size_t bytesPerItem);

    bool Fail()
    {
        m_failed = true;
        return false;
    }

    bool Failed() const { return m_failed; }
    std::size_t Position() const { return m_position; }
    std::size_t BytesLeft() const { return m_failed ? 0 : m_bytes.size() - m_position; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
};

// Collects the bytes of a file in memory; the caller writes them out as a whole.
class CBinaryWriter
{
public:
    template <class T>
        requires std::is_arithmetic_v<T>
    void Write(T value)
    {
        WriteBytes(&value, sizeof(T));
    }

    void WriteBytes(const void* source, std::size_t count);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
