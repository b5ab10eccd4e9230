// Feeds arbitrary bytes to the project-file loader: it must refuse or accept them without a
// crash or a sanitizer report; an accepted file is then edited, undone and calculated, and takes
// a record and lets it go. Every outline keeps the structure of the outlines the program writes.

#include "CDBAusgabe.h"
#include "CDBLastfall.h"
#include "CDataBase.h"
#include "CDrawingBoard.h"

#include "geometry/BinaryFile.h"
#include "geometry/Messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace {

class CSilentMessages final : public CMessageService
{
public:
    void ShowStop(std::string_view) override {}
    bool AskYesNo(std::string_view) override { return false; }
    EMessageAnswer AskSaveChanges(std::string_view) override { return EMessageAnswer::Cancel; }
    void ShowPlain(std::string_view) override {}
};

// Stops the run when an outline of the store has a structure that no outline of the program has.
void CheckOutlines(const CDataBase& store)
{
    std::vector<int> protocols;
    store.CollectIndices(protocols, CID_DBAusgabe);
    for (const int p : protocols) {
        if (!CDBAusgabe::IsWrittenStructure(dynamic_cast<const CDBAusgabe&>(*store.GetObjectAt(p)).Outline))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CSilentMessages silent;
    SetMessageService(&silent);

    CDrawingBoard board;
    CDataBase store;
    store.SetDrawingBoard(&board);
    store.ResetUndo(true);
    if (!store.LoadFromBytes(std::span(data, size), "fuzz"))
        return 0;

    // Delete the last record, take it back and forth again.
    store.BeginChange();
    store.SetObject(store.GetSlotCount() - 1, nullptr);
    store.EndChange();
    store.UndoRedo(EUndoRedo::Undo);
    store.UndoRedo(EUndoRedo::Redo);
    store.CalculateAll(true);

    // A load case comes, which every outline lists under its chapter, and goes again.
    CheckOutlines(store);
    CDBLastfall loadCase;
    store.BeginChange();
    const bool added = store.SetObject(-1, &loadCase);
    store.EndChange();
    CheckOutlines(store);
    if (added) {
        store.BeginChange();
        store.SetObject(store.GetSlotCount() - 1, nullptr);
        store.EndChange();
        CheckOutlines(store);
    }
    return 0;
}
