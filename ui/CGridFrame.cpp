#include "CGridFrame.h"

CGridFrame::CGridFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TablePane"));
}

void CGridFrame::UpdateTabs() {}

void CGridFrame::RefreshTables() {}

void CGridFrame::RefreshListTables() {}

void CGridFrame::SelectTablesFromGraphics() {}

void CGridFrame::RedrawActiveTableGraphics() {}

void CGridFrame::ShowActiveTableInGraphics() {}
