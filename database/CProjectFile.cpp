/*
 * Turns a store and its drawing board into the bytes of a project file and back. Writing numbers
 * the records as if the placeholders were gone, and Save removes them from the store only
 * afterwards. Reading checks the head, fills a separate store record by record, verifies its fixed
 * first slots and the outline references, and only then calculates. A refused project shows a
 * message and returns false; the separate store may then be partly filled and has to be discarded.
 */
#include "CProjectFile.h"

#include "AtomicFile.h"
#include "CDBAusgabe.h"
#include "CDBExpDir.h"
#include "CDBProjekt.h"
#include "CDataBase.h"
#include "CDrawingBoard.h"
#include "RecordFactory.h"

#include "geometry/BinaryFile.h"
#include "geometry/Messages.h"
#include "geometry/StringTable.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Written into new project heads and also the highest version accepted when reading one; lower
// versions pass and are handed on to the Load methods.
constexpr std::uint32_t kFormatVersion = 2;
// 18 bytes in all; the record count read from a file is checked against this size before any
// record is created.
constexpr std::size_t kMinRecordSize = 8 + 5 + 5; // class mask, empty name and description

enum : int
{
    MsgNoProjectFile = 2002,
    MsgNewerFormat = 2003,
    MsgCannotWrite = 2005,
    MsgCannotRead = 2006,
    MsgOutOfMemory = 2018,
};

// The number of class bits set in a mask.
int CountClassBits(const CClassID& mask)
{
    // A record's mask must name a single class: ReadRecords refuses two or more bits, while an
    // empty mask is left to IsRecordClass.
    int bits = 0;
    for (int b = 0; b < 64; ++b)
        bits += mask.Intersects(CClassID(b)) ? 1 : 0;
    return bits;
}

} // namespace

bool CProjectFile::GetFileHeader(int kind, StcFileHeader& header)
{
    static constexpr const char* texts[2] = {"TAR-VEL PROJEKT V 1.00 DB", "TAR-VEL PROFILE V 1.00 DB"};
    static constexpr std::uint32_t typeCodes[2] = {8000, 8010};
    static constexpr std::uint32_t versions[2] = {kFormatVersion, 1};
    if (kind != KindProject && kind != KindProfile)
        return false;
    header = StcFileHeader();
    // The 25 characters go into a 32-byte field that was zeroed just before, so 7 zero bytes
    // follow and the head comes out the same each time.
    std::memcpy(header.text.data(), texts[kind], std::strlen(texts[kind]));
    header.typeCode = typeCodes[kind];
    header.kind = static_cast<std::uint32_t>(kind);
    header.version = versions[kind];
    return true;
}

int CProjectFile::CheckFileHeader(CBinaryReader& file, int kind, StcFileHeader& header)
{
    if (!GetFileHeader(kind, header))
        return HeaderNoSuchKind;
    // Kept aside because the reads below overwrite header. When the file is too short, header
    // still holds this expected head.
    const StcFileHeader expected = header;
    if (file.BytesLeft() < HeaderSize)
        return HeaderTooShort;
    file.ReadBytes(header.text.data(), header.text.size());
    file.Read(header.typeCode);
    file.Read(header.kind);
    file.Read(header.version);
    // Acceptance depends on these three numbers; the text is handed back without being compared.
    // Type code and kind must be equal, the version may be lower.
    if (header.typeCode != expected.typeCode)
        return HeaderOtherTypeCode;
    if (header.kind != expected.kind)
        return HeaderOtherKind;
    if (header.version > expected.version)
        return HeaderNewerVersion;
    return HeaderAccepted;
}

std::vector<std::uint8_t> CProjectFile::Write(const CDataBase& store, const CDrawingBoard* board)
{
    // Collected in ascending order, which the binary search below needs. The search counts the
    // placeholders in front of an index: with placeholders at 7 and 9, record 10 is written as 10
    // - 2 = 8.
    std::vector<int> placeholders;
    for (int i = 0; i < store.GetSlotCount(); ++i) {
        if (!store.IsValidIndex(i))
            placeholders.push_back(i);
    }
    const auto placeholdersBelow = [&placeholders](int index) {
        return static_cast<int>(std::lower_bound(placeholders.begin(), placeholders.end(), index) - placeholders.begin());
    };

    CBinaryWriter file;
    StcFileHeader header;
    GetFileHeader(KindProject, header);
    file.WriteBytes(header.text.data(), header.text.size());
    file.Write(header.typeCode);
    file.Write(header.kind);
    file.Write(header.version);
    // Only an index that names a record of the tree can be made current again by the load.
    const int current = store.GetCurrentIndex();
    file.Write(static_cast<std::int32_t>(store.IsTreeObject(current) ? current - placeholdersBelow(current) : -1));
    if (board)
        board->SaveViews(file);
    else
        CDrawingBoard().SaveViews(file);
    // Must equal the number of records the loop writes, so GetObjectAt has to give null for the
    // same slots that IsValidIndex rejects.
    file.Write(static_cast<std::uint32_t>(store.GetSlotCount() - static_cast<int>(placeholders.size())));
    for (int i = 0; i < store.GetSlotCount(); ++i) {
        const CDBObject* record = store.GetObjectAt(i);
        if (!record)
            continue;
        const auto* protocol = dynamic_cast<const CDBAusgabe*>(record);
        if (!protocol || placeholders.empty()) {
            record->Save(file);
            continue;
        }
        // The store must not change while it is written, so the slot numbers are lowered in a
        // copy. Only entries with a Group other than 0 carry a slot number in Key.
        CDBAusgabe lowered(*protocol);
        for (CPrintDocPoint& entry : lowered.Outline) {
            if (entry.Group != 0)
                entry.Key -= placeholdersBelow(entry.Key);
        }
        lowered.Save(file);
    }
    return file.Bytes();
}

bool CProjectFile::Save(CDataBase& store, const CDrawingBoard* board, const std::filesystem::path& path)
{
    // The store is purged only once the file is written, so that a failed save changes nothing.
    if (!WriteFileAtomically(path, Write(store, board))) {
        Messages().ShowStop(FormatText(MsgCannotWrite, path.string()));
        return false;
    }
    store.PurgePlaceholders();
    return true;
}

bool CProjectFile::ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes)
{
    if (ReadWholeFile(path, bytes))
        return true;
    Messages().ShowStop(FormatText(MsgCannotRead, path.string()));
    return false;
}

bool CProjectFile::ReadRecords(std::span<const std::uint8_t> bytes, const std::string& path, CDataBase& fresh,
                               std::int32_t& current, StcDrawingBoardBlock& board)
{
    CBinaryReader file(bytes);
    StcFileHeader header;
    const int check = CheckFileHeader(file, KindProject, header);
    if (check != HeaderAccepted) {
        Messages().ShowStop(FormatText(check == HeaderNewerVersion ? MsgNewerFormat : MsgNoProjectFile, path));
        return false;
    }
    const std::uint32_t version = header.version;
    const auto damaged = [&path] {
        Messages().ShowStop(FormatText(MsgNoProjectFile, path));
        return false;
    };

    std::uint32_t count = 0;
    if (!file.Read(current) || !CDrawingBoard::ReadViews(file, version, board) || !file.Read(count) ||
        !file.CheckCount(count, kMinRecordSize))
        return damaged();

    for (std::uint32_t k = 0; k < count; ++k) {
        CClassID mask;
        // The mask is consumed here to choose the class, so a record's Load starts behind it.
        if (!mask.Load(file, version))
            return damaged();
        if (CountClassBits(mask) > 1)
            return damaged();
        if (!IsRecordClass(mask)) {
            Messages().ShowStop(FixedText::UnknownRecord);
            return false;
        }
        std::unique_ptr<CDBObject> record = CreateRecord(mask, &fresh);
        if (!record)
            return damaged();
        // The reader tells whether the bytes were sound. Records stored as calculated get their
        // results back from the calculation after reading, each calculated once.
        record->Load(file, version);
        if (file.Failed())
            return damaged();
        // Appending to an empty store makes each record's slot equal to its index in the file,
        // which the checks below and the outline keys rely on.
        fresh.m_records.push_back(std::move(record));
    }

    // The fixed head: the project, then the folders of kinds 1 to 5.
    if (fresh.GetSlotCount() < CDataBase::FirstUserIndex || !dynamic_cast<const CDBProjekt*>(fresh.GetObjectAt(CDataBase::ProjectIndex)))
        return damaged();
    for (int k = 1; k < CDataBase::FirstUserIndex; ++k) {
        const auto* folder = dynamic_cast<const CDBExpDir*>(fresh.GetObjectAt(k));
        if (!folder || folder->GetKind() != k)
            return damaged();
    }
    // Outline entries of records name slots of this file.
    for (const auto& record : fresh.m_records) {
        const auto* protocol = dynamic_cast<const CDBAusgabe*>(record.get());
        if (!protocol)
            continue;
        // Runs after the last record is in, since an entry may name a record that comes later in
        // the file. With 12 records, keys 0 to 11 pass.
        for (const CPrintDocPoint& entry : protocol->Outline) {
            if (entry.Group != 0 && (entry.Key < 0 || entry.Key >= fresh.GetSlotCount()))
                return damaged();
        }
    }
    return true;
}

bool CProjectFile::Read(std::span<const std::uint8_t> bytes, const std::string& path, CDataBase& fresh,
                        std::int32_t& current, StcDrawingBoardBlock& board)
{
    // The file is read and calculated in a store of its own, so that records that calculate see
    // the project being read, and nothing that goes wrong on the way, running out of memory
    // included, can touch the open project.
    try {
        if (!ReadRecords(bytes, path, fresh, current, board))
            return false;
        // Stays inside the try, so that an exception from a calculation also ends in a message and
        // false.
        fresh.CalculateAll(false);
    } catch (const std::bad_alloc&) {
        // This handler must stand before the general one, which would otherwise take the exception
        // and report a damaged file.
        Messages().ShowStop(GetText(MsgOutOfMemory));
        return false;
    } catch (...) {
        Messages().ShowStop(FormatText(MsgNoProjectFile, path));
        return false;
    }
    return true;
}
