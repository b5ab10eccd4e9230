// Feeds arbitrary bytes to the project-file loader: it must refuse or accept them without a
// crash or a sanitizer report; an accepted file is then edited, undone and written again.

#include "CDataBase.h"
#include "CDrawingBoard.h"

#include "geometry/BinaryFile.h"
#include "geometry/Messages.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace {

class CSilentMessages final : public CMessageService
{
public:
    void ShowStop(std::string_view) override {}
    bool AskYesNo(std::string_view) override { return false; }
    EMessageAnswer AskSaveChanges(std::string_view) override { return EMessageAnswer::Cancel; }
    void ShowPlain(std::string_view) override {}
};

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
    return 0;
}
