// Aligning the template's controls to the dialog's standard controls.

#include "customcontrols.hxx"
#include "templates.hxx"

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/window.hxx>

#include <algorithm>

void CDialogCustomControl::Align()
{
    Window* pBuddy = m_pDialog ? m_pDialog->FindChildById(m_nBuddyId) : nullptr;
    if (!pBuddy || !m_pControl || !m_pControl->GetParent())
        return;
    // The buddy's left edge in the coordinates of the control's parent.
    const Point aBuddy = pBuddy->OutputToScreenPixel(Point());
    const Point aParent = m_pControl->GetParent()->OutputToScreenPixel(Point());
    m_pControl->SetPosSizePixel(Point(aBuddy.X() - aParent.X(), m_pControl->GetPosPixel().Y()),
                                pBuddy->GetSizePixel());
}

void CDialogCustomControl::SetFont(const Font& rFont)
{
    if (m_pControl)
        m_pControl->SetControlFont(rFont);
}

void CCustomControlContainer::Align()
{
    for (const auto& p : m_aControls)
        p->Align();
}

void CCustomControlContainer::SetFont(const Font& rFont)
{
    for (const auto& p : m_aControls)
        p->SetFont(rFont);
}

void CCustomControlContainer::AddControl(std::unique_ptr<CCustomControl> pControl)
{
    m_aControls.push_back(std::move(pControl));
}

void CCustomControlContainer::RemoveControl(CCustomControl* pControl)
{
    m_aControls.erase(std::remove_if(m_aControls.begin(), m_aControls.end(),
                                     [pControl](const auto& p) { return p.get() == pControl; }),
                      m_aControls.end());
}

std::unique_ptr<CCustomControl> CCustomControlFactory::CreateCustomControl(Window* pControl,
                                                                           Window* pDialog)
{
    if (dynamic_cast<CheckBox*>(pControl) || dynamic_cast<ListBox*>(pControl))
        return std::make_unique<CDialogCustomControl>(pControl, pDialog, STD_FILE_TYPE_BOX);
    if (dynamic_cast<PushButton*>(pControl))
        return std::make_unique<CDialogCustomControl>(pControl, pDialog, STD_CANCEL);
    if (dynamic_cast<FixedText*>(pControl))
        return std::make_unique<CDialogCustomControl>(pControl, pDialog, STD_FILE_NAME_LABEL);
    return std::make_unique<CDummyCustomControl>();
}

std::unique_ptr<CCustomControlContainer> CCustomControlFactory::CreateCustomControlContainer()
{
    return std::make_unique<CCustomControlContainer>();
}
