// The controls of a column's properties: each carries the text its help bar shows and the id
// of the value it edits, tells whether the user changed it since its value was saved, and can
// take a read-only look.

#pragma once

#include <misc/moduledbu.hxx>
#include <control/sqlnameedit.hxx>

#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ustring.hxx>

#include <utility>

namespace dared
{

/** The help text and value id every property control has. */
class OPropertyCtrlHelp
{
public:
    OPropertyCtrlHelp(sal_uInt16 nHelpId, sal_Int16 nPosition);

    const rtl::OUString& GetHelp() const { return m_strHelpText; }
    /** The id of the value; -1 when the control reports none. */
    sal_Int16 GetPos() const { return m_nPos; }

private:
    rtl::OUString m_strHelpText;
    sal_Int16 m_nPos;
};

/** Read-only gives the window the face colour; editable, the field colour. */
void SetSpecialReadOnlyLook(Window& rWindow, bool bReadOnly);

/** An edit-like property control: changed when its text differs from the value saved last
    (empty before any save), in place of the field's own flag of changes since ClearModifyFlag. */
template <class EditBase> class OPropEdit : public EditBase, public OPropertyCtrlHelp
{
public:
    template <class... Args>
    OPropEdit(sal_uInt16 nHelpId, sal_Int16 nPosition, Args&&... rArgs)
        : EditBase(std::forward<Args>(rArgs)...), OPropertyCtrlHelp(nHelpId, nPosition)
    {
    }

    bool IsModified() const { return this->GetText() != this->GetSavedValue(); }
    virtual void SetSpecialReadOnly(bool bReadOnly)
    {
        this->SetReadOnly(bReadOnly);
        SetSpecialReadOnlyLook(*this, bReadOnly);
    }
};

class OPropEditCtrl : public OPropEdit<Edit>
{
public:
    OPropEditCtrl(Window* pParent, sal_uInt16 nHelpId, sal_Int16 nPosition = -1,
                  WinBits nStyle = WB_BORDER)
        : OPropEdit(nHelpId, nPosition, pParent, nStyle)
    {
    }

private:
    OModuleClient m_aModuleClient;
};

class OPropNumericEditCtrl : public OPropEdit<NumericField>
{
public:
    OPropNumericEditCtrl(Window* pParent, sal_uInt16 nHelpId, sal_Int16 nPosition = -1,
                         WinBits nStyle = WB_BORDER)
        : OPropEdit(nHelpId, nPosition, pParent, nStyle)
    {
    }
};

class OPropListBoxCtrl : public ListBox, public OPropertyCtrlHelp
{
public:
    OPropListBoxCtrl(Window* pParent, sal_uInt16 nHelpId, sal_Int16 nPosition = -1,
                     WinBits nStyle = WB_BORDER);

    void SaveValue() { m_nSavedPos = GetSelectEntryPos(); }
    /** Whether the selected position differs from the one saved last. */
    bool IsSelectionChanged() const { return GetSelectEntryPos() != m_nSavedPos; }
    virtual void SetSpecialReadOnly(bool bReadOnly);
    bool IsReadOnly() const { return m_bReadOnly; }

    // A read-only list box keeps its selection against the user.
    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;

private:
    sal_uInt16 m_nSavedPos = LISTBOX_ENTRY_NOTFOUND;
    bool m_bReadOnly = false;
};

class OPropColumnEditCtrl : public OPropEdit<OSQLNameEdit>
{
public:
    OPropColumnEditCtrl(Window* pParent, const rtl::OUString& rAllowedChars, sal_uInt16 nHelpId,
                        sal_Int16 nPosition = -1, WinBits nStyle = WB_BORDER)
        : OPropEdit(nHelpId, nPosition, pParent, rAllowedChars, nStyle)
    {
    }

private:
    OModuleClient m_aModuleClient;
};

} // namespace dared
