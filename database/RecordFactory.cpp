/*
 * Turns a class mask into a new, empty record by way of one table that pairs each mask with a
 * maker function. CreateRecord wants an equal mask while IsRecordClass is content with one shared
 * bit, so a mask that joins two of the classes passes the second and still gets nullptr from the
 * first.
 */
#include "RecordFactory.h"

#include "CDBAusgabe.h"
#include "CDBEinzelquerschnitt.h"
#include "CDBExpDir.h"
#include "CDBImage.h"
#include "CDBLastfall.h"
#include "CDBLastkombi.h"
#include "CDBProjekt.h"
#include "CDBQuerbuendel.h"

#include <algorithm>

namespace {

// Gives the makers one common signature, so that the table can hold them as plain function
// pointers.
template <class TRecord>
std::unique_ptr<CDBObject> Make(CDataBase* owner)
{
    return std::make_unique<TRecord>(owner);
}

struct StcRecordClass
{
    CClassID mask;
    std::unique_ptr<CDBObject> (*make)(CDataBase*);
};

// Both functions below search this table, so a new line here makes a class known to both at once.
constexpr StcRecordClass kRecordClasses[] = {
    {CID_DBExpDir, &Make<CDBExpDir>},
    {CID_DBProjekt, &Make<CDBProjekt>},
    {CID_DBEinzelquerschnitt, &Make<CDBEinzelquerschnitt>},
    {CID_DBQuerbuendel, &Make<CDBQuerbuendel>},
    {CID_DBLastfall, &Make<CDBLastfall>},
    {CID_DBLastkombi, &Make<CDBLastkombi>},
    {CID_DBAusgabe, &Make<CDBAusgabe>},
    {CID_DBImage, &Make<CDBImage>},
};

} // namespace

std::unique_ptr<CDBObject> CreateRecord(const CClassID& mask, CDataBase* owner)
{
    for (const auto& recordClass : kRecordClasses) {
        if (recordClass.mask == mask)
            return recordClass.make(owner);
    }
    return nullptr;
}

bool IsRecordClass(const CClassID& mask)
{
    return std::ranges::any_of(kRecordClasses, [&mask](const StcRecordClass& c) { return mask.Intersects(c.mask); });
}
