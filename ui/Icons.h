#pragma once
// The small pictures of the explorer tree and the main toolbar, drawn at 16 x 16 pixels, and
// those of the graphics toolbar, drawn at 20 x 20.

#include <QIcon>

// Explorer image k: 0 project, 1 to 5 the folders in their order, 6 a record.
QIcon MakeExplorerIcon(int image);
// The toolbar picture of a command id; an empty icon for an id without one.
QIcon MakeCommandIcon(int command);
// The graphics toolbar picture of a command id; an empty icon for an id without one.
QIcon MakeGraphicsIcon(int command);
// The program's icon for every window: a storeyed building under a horizontal load.
QIcon ApplicationIcon();
