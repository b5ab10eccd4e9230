#pragma once
// What a table works on, handed to it at construction.

class CDataBase;
class CDrawingBoard;

// The store whose records a table shows and edits, and the drawing board that shows its
// picture. Both outlive the table.
struct StcTableLinks
{
    CDataBase& store;
    CDrawingBoard& board;
};
