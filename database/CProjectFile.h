#pragma once
// The project file, little-endian and exact to the byte: the 44-byte head, the current index,
// the drawing board's block, the record count and the records in store order, each led by its
// class mask. A file holds no placeholders: indices of the file are those of the store with its
// placeholders removed.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

class CBinaryReader;
class CDataBase;
class CDrawingBoard;
struct StcDrawingBoardBlock;

// The 44-byte head of a file: text, type code, kind, format version.
struct StcFileHeader
{
    std::array<char, 32> text{};
    std::uint32_t typeCode = 0;
    std::uint32_t kind = 0;
    std::uint32_t version = 0;
};

class CProjectFile
{
public:
    // The kinds of file a head can name.
    enum EFileKind : int { KindProject = 0, KindProfile = 1 };
    // The answers of CheckFileHeader.
    enum EHeaderCheck : int {
        HeaderAccepted = 0,
        HeaderNoSuchKind = 1,
        HeaderTooShort = 2,
        HeaderOtherTypeCode = 3,
        HeaderOtherKind = 4,
        HeaderNewerVersion = 5,
    };
    static constexpr std::size_t HeaderSize = 44;

    // The head of kind 0 (project) or 1; false for another kind.
    static bool GetFileHeader(int kind, StcFileHeader& header);
    // 0 accepted, 1 no such kind, 2 shorter than a head, 3 other type code, 4 other kind,
    // 5 a newer format version. The head read is left in header.
    static int CheckFileHeader(CBinaryReader& file, int kind, StcFileHeader& header);

    // The bytes of the store's project as it stands once its placeholders are removed; the board
    // block of a new board when there is no board.
    static std::vector<std::uint8_t> Write(const CDataBase& store, const CDrawingBoard* board);
    // Writes the file through a temporary and an atomic rename, then removes the store's
    // placeholders. On failure shows 2005 and leaves the old file and the store as they were.
    static bool Save(CDataBase& store, const CDrawingBoard* board, const std::filesystem::path& path);

    // The whole file; shows 2006 when it cannot be read.
    static bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
    // Reads a project file into the empty store fresh with every check, then calculates it there.
    // Shows the message of a refused file (2002 damaged, 2003 a newer format, the fixed
    // unknown-record text; 2018 out of memory) and answers false; anything thrown on the way is
    // caught. The current index and the board's block are handed back as read.
    static bool Read(std::span<const std::uint8_t> bytes, const std::string& path, CDataBase& fresh,
                     std::int32_t& current, StcDrawingBoardBlock& board);

private:
    // Reading without the calculation; throws what the records' loading throws.
    static bool ReadRecords(std::span<const std::uint8_t> bytes, const std::string& path, CDataBase& fresh,
                            std::int32_t& current, StcDrawingBoardBlock& board);
};
