// The controls of a column's properties, each with the help text its bar shows.
#include <control/propertyctrls.hxx>

#include <misc/stylecolors.hxx>

#include <guikit/event.hxx>
#include <guikit/wall.hxx>

namespace dared
{

using rtl::OUString;

OPropertyCtrlHelp::OPropertyCtrlHelp(sal_uInt16 nHelpId, sal_Int16 nPosition)
    : m_strHelpText(ModuleResString(nHelpId)), m_nPos(nPosition)
{
}

void SetSpecialReadOnlyLook(Window& rWindow, bool bReadOnly)
{
    const Color aColor(bReadOnly ? DATAVIEW_FACE_COLOR : FIELD_COLOR);
    rWindow.SetBackground(Wallpaper(aColor));
    rWindow.SetControlBackground(aColor);
}

OPropListBoxCtrl::OPropListBoxCtrl(Window* pParent, sal_uInt16 nHelpId, sal_Int16 nPosition,
                                   WinBits nStyle)
    : ListBox(pParent, nStyle), OPropertyCtrlHelp(nHelpId, nPosition)
{
}

void OPropListBoxCtrl::SetSpecialReadOnly(bool bReadOnly)
{
    m_bReadOnly = bReadOnly;
    SetSpecialReadOnlyLook(*this, bReadOnly);
}

void OPropListBoxCtrl::KeyInput(const KeyEvent& rKEvt)
{
    if (m_bReadOnly)
        return Window::KeyInput(rKEvt);
    ListBox::KeyInput(rKEvt);
}

void OPropListBoxCtrl::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (m_bReadOnly)
    {
        GrabFocus();
        return;
    }
    ListBox::MouseButtonDown(rMEvt);
}

} // namespace dared
