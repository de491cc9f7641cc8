// The in-place client of an embedded object in a view: its size scale.
#include <appframe/ipclient.hxx>

QfxInPlaceClient::QfxInPlaceClient(QfxViewShell* pViewShell, Window* pDraw, sal_Int64 nAspect)
    : mpViewShell(pViewShell), mpEditWin(pDraw), mnAspect(nAspect)
{
}

QfxInPlaceClient::~QfxInPlaceClient() = default;

void QfxInPlaceClient::SetSizeScale(const Fraction& rScaleWidth, const Fraction& rScaleHeight)
{
    maScaleWidth = rScaleWidth;
    maScaleHeight = rScaleHeight;
}
