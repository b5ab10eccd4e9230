#pragma once
// A building of one cross-section for tests: the section's record, a bundle of it alone at the
// origin over three storeys of 3 m, a load case of one horizontal load and a combination of 1.5
// times that load case, appended to the store under the given names.

#include "database/CDBEinzelquerschnitt.h"
#include "database/CDBLastfall.h"
#include "database/CDBLastkombi.h"
#include "database/CDBQuerbuendel.h"
#include "database/CDataBase.h"

#include <string>

struct StcOneBundleBuilding
{
    std::string section = "TQ 1";
    std::string bundle = "QB 1";
    std::string loadCase = "LF 1";
    std::string combination = "LK 1";

    // Whether every record was appended.
    bool AppendTo(CDataBase& store, const CQuerschnitt& walls, const CEinwirkung& load) const
    {
        CDBEinzelquerschnitt single;
        single.SetName(section);
        single.section = walls;
        CDBQuerbuendel shaft;
        shaft.SetName(bundle);
        shaft.entries = {CIndexEinzelquerschnitt(0, 0.0, 0.0, 0.0)};
        shaft.storeyHeight = 3.0;
        shaft.storeyCount = 3;
        shaft.needsPrepare = 1;
        CDBLastfall loads;
        loads.SetName(loadCase);
        loads.bundle.horizontal = {load};
        CDBLastkombi combined;
        combined.SetName(combination);
        combined.entries = {CIndexLastfall(0, 1.5)};
        combined.needsPrepare = 1;
        return store.SetObject(-1, &single) && store.SetObject(-1, &shaft) && store.SetObject(-1, &loads) &&
               store.SetObject(-1, &combined);
    }
};
