// The form layer's shell and its control activation.
#include <shapekit/fmshell.hxx>

TYPEINIT1(FmFormShell, QfxShell);

FmFormShell::FmFormShell(QfxViewShell* pParent, FmFormView* pView)
    : mpParent(pParent), mpFormView(pView)
{
    SetName(rtl::OUString(u"Form"));
}

FmFormShell::~FmFormShell() = default;

void FmFormShell::ControlActivated()
{
    maControlActivationHandler.Call(this);
}
