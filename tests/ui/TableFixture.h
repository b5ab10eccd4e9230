#pragma once
// One table on a store and a drawing board of its own, without the program: the store holds a
// new project with undo, and the record a test adds becomes the current one, as the explorer would make it.

#include "RecordingMessages.h"
#include "UiTestSupport.h"

#include "TableLinks.h"

#include "database/CDataBase.h"
#include "database/CDrawingBoard.h"
#include "database/RecordFactory.h"

#include <gtest/gtest.h>

#include <memory>

class CTableFixture : public ::testing::Test
{
protected:
    CTableFixture()
    {
        store.SetDrawingBoard(&board);
        store.New();
        store.ResetUndo(true);
    }
    ~CTableFixture() override { store.SetDrawingBoard(nullptr); }

    // Appends a new record of the class, as "Neu" makes it, and makes it the current one.
    void AddCurrent(const CClassID& recordClass, const char* name)
    {
        std::unique_ptr<CDBObject> record = CreateRecord(recordClass, &store);
        ASSERT_NE(record, nullptr);
        store.SetCurrentIndex(AppendRecord(store, *record, name));
    }
    StcTableLinks Links() { return {store, board}; }

    CRecordingMessages messages;
    CDataBase store;
    CDrawingBoard board;
};
