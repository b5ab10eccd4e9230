/*
 * Adds the action first, since only then has the toolbar a button to name.
 */
#include "ToolBarButtons.h"

#include <QAction>
#include <QToolBar>

void AddToolBarButton(QToolBar& toolBar, QAction* command)
{
    toolBar.addAction(command);
    if (QWidget* button = toolBar.widgetForAction(command))
        button->setAccessibleName(command->toolTip());
}
