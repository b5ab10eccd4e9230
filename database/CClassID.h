#pragma once
// The record-class mask: one bit per record class. Class tests everywhere ask whether two
// masks share a bit, so one filter can name several classes.

#include <cstdint>

class CBinaryReader;
class CBinaryWriter;

class CClassID
{
public:
    constexpr CClassID() = default;
    // The mask with exactly bit n set; n outside 0 to 63 gives the empty mask.
    constexpr explicit CClassID(int bit)
    {
        if (bit >= 0 && bit < 64)
            m_words[bit / 32] = std::uint32_t{1} << (bit % 32);
    }

    constexpr CClassID& operator|=(const CClassID& other)
    {
        m_words[0] |= other.m_words[0];
        m_words[1] |= other.m_words[1];
        return *this;
    }
    constexpr CClassID operator|(const CClassID& other) const
    {
        CClassID result = *this;
        return result |= other;
    }
    constexpr bool Intersects(const CClassID& other) const
    {
        return (m_words[0] & other.m_words[0]) != 0 || (m_words[1] & other.m_words[1]) != 0;
    }
    constexpr bool operator==(const CClassID& other) const = default;

    // File form: word 0, then word 1, each a little-endian u32.
    void Save(CBinaryWriter& file) const;
    bool Load(CBinaryReader& file, std::uint32_t version);

private:
    std::uint32_t m_words[2] = {0, 0};
};

inline constexpr CClassID CID_None{};
inline constexpr CClassID CID_DBDummy{0};
inline constexpr CClassID CID_DBExpDir{1};
inline constexpr CClassID CID_DBProjekt{2};
inline constexpr CClassID CID_DBEinzelquerschnitt{3};
inline constexpr CClassID CID_DBQuerbuendel{4};
inline constexpr CClassID CID_DBLastfall{5};
inline constexpr CClassID CID_DBLastkombi{6};
inline constexpr CClassID CID_DBAusgabe{7};
inline constexpr CClassID CID_DBImage{8};
