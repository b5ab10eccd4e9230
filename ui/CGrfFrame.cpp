#include "CGrfFrame.h"

CGrfFrame::CGrfFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GraphicsPane"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void CGrfFrame::SwitchView() {}

void CGrfFrame::RefreshPreview() {}
