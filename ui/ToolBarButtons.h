#pragma once
// The buttons of the program's toolbars.

class QAction;
class QToolBar;

// Adds the command's button to the toolbar. Assistive tools name the button by the command's
// tooltip, the text the mouse shows.
void AddToolBarButton(QToolBar& toolBar, QAction* command);
