#include "ColorDialogs.h"

#include "CPainterDevice.h"

#include <QColorDialog>

namespace {

class CCancellingColorDialog final : public CColorDialogService
{
public:
    bool ChooseColor(std::uint32_t& /*color*/) override { return false; }
};

CCancellingColorDialog g_cancellingColorDialog;
CColorDialogService* g_colorDialog = &g_cancellingColorDialog;

} // namespace

CColorDialogService& ColorDialogs()
{
    return *g_colorDialog;
}

CColorDialogService* SetColorDialogService(CColorDialogService* service)
{
    CColorDialogService* previous = g_colorDialog;
    g_colorDialog = service ? service : &g_cancellingColorDialog;
    return previous;
}

bool CQtColorDialogService::ChooseColor(std::uint32_t& color)
{
    const QColor chosen = QColorDialog::getColor(ColorFromColorRef(color), nullptr);
    if (!chosen.isValid())
        return false;
    color = ColorRefFromColor(chosen);
    return true;
}
