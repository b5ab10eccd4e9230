#pragma once
// What the solver of a partial cross-section keeps of its wall system: the walls in
// breadth-first order and the closed cells with the walls that run around them.

#include <vector>

// One wall element as the solver walks it: from the node where it was reached first.
class CStrukturelement
{
public:
    int element = -1; // wall element in the partial cross-section
    int sign = 1;     // +1: the element runs away from the start node of the walk
    int shared = 0;   // 1 when the wall lies in more than one cell
    int cellStart = 0; // 1 for a wall that closes a cell; its end node takes nothing from it
};

// One wall around a closed cell; sign +1 where the cell runs along the wall element.
struct StcZellenwand
{
    int nodeA = -1; // the wall element's start node
    int nodeB = -1; // its end node
    int sign = 1;
    int shared = 0; // 1 when the wall lies in more than one cell
    int element = -1;
};

class CZelle
{
public:
    int first = -1; // the structure element that closes the cell
    std::vector<StcZellenwand> walls;
};
