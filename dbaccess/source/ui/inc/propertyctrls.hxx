#pragma once

// The controls of a column's properties: each carries the text its help bar shows and the id
// of the value it edits, tells whether the user changed it since its value was saved, and can
// take a read-only look.

#include "moduledbu.hxx"
#include "sqlnameedit.hxx"

#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ustring.hxx>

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

class OPropEditCtrl : public Edit, public OPropertyCtrlHelp
{
public:
    OPropEditCtrl(Window* pParent, sal_uInt16 nHelpId, sal_Int16 nPosition = -1,
                  WinBits nStyle = WB_BORDER);

    /** Whether the text differs from the value saved last (empty before any save); in place
        of the field's own flag of changes since ClearModifyFlag. */
    bool IsModified() const { return GetText() != GetSavedValue(); }
    virtual void SetSpecialReadOnly(bool bReadOnly);

private:
    OModuleClient m_aModuleClient;
};

class OPropNumericEditCtrl : public NumericField, public OPropertyCtrlHelp
{
public:
    OPropNumericEditCtrl(Window* pParent, sal_uInt16 nHelpId, sal_Int16 nPosition = -1,
                         WinBits nStyle = WB_BORDER);

    bool IsModified() const { return GetText() != GetSavedValue(); }
    virtual void SetSpecialReadOnly(bool bReadOnly);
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

class OPropColumnEditCtrl : public OSQLNameEdit, public OPropertyCtrlHelp
{
public:
    OPropColumnEditCtrl(Window* pParent, const rtl::OUString& rAllowedChars, sal_uInt16 nHelpId,
                        sal_Int16 nPosition = -1, WinBits nStyle = WB_BORDER);

    bool IsModified() const { return GetText() != GetSavedValue(); }
    virtual void SetSpecialReadOnly(bool bReadOnly);

private:
    OModuleClient m_aModuleClient;
};

} // namespace dared
