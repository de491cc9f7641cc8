// The page on which the properties of one table column are edited: one row (a label and a
// control) per property the column's type needs, laid out one per line with scroll bars. The
// page shows a TableFieldDescription, writes the user's input back into it and tells its host
// of changes through NotifyValueChanged and MarkModified.

#pragma once

#include <misc/tablefielddesc.hxx>
#include <misc/typeinfotools.hxx>

#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/tabctrl.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

class Edit;
class FixedText;
class ListBox;
class PushButton;

namespace dared
{

class OPropColumnEditCtrl;
class OPropEditCtrl;
class OPropListBoxCtrl;
class OPropNumericEditCtrl;
class OTableDesignHelpBar;

/** The rows of the page. */
enum FieldDescRow : sal_uInt16
{
    FIELD_ROW_DEFAULT = 0,
    FIELD_ROW_REQUIRED = 1,
    FIELD_ROW_LENGTH = 2,
    FIELD_ROW_NUMTYPE = 3,
    FIELD_ROW_PRECISION = 4,
    FIELD_ROW_SCALE = 5,
    FIELD_ROW_FORMAT = 6,
    FIELD_ROW_AUTOINCREMENT = 7,
    FIELD_ROW_BOOL_DEFAULT = 8,
    FIELD_ROW_NAME = 9,
    FIELD_ROW_TYPE = 10,
    FIELD_ROW_AUTOINCREMENT_STATEMENT = 11,
    FIELD_ROW_COUNT = 12
};

/** The ids by which the controls report their values (NotifyValueChanged, GetValueText). */
enum FieldDescValue : sal_uInt16
{
    FIELD_PROPERTY_REQUIRED = 4,
    FIELD_PROPERTY_NUMTYPE = 5,
    FIELD_PROPERTY_AUTOINC = 6,
    FIELD_PROPERTY_DEFAULT = 7,
    FIELD_PROPERTY_LENGTH = 8,
    FIELD_PROPERTY_PRECISION = 9,
    FIELD_PROPERTY_SCALE = 10,
    FIELD_PROPERTY_BOOL_DEFAULT = 11,
    FIELD_PROPERTY_FORMAT = 12,
    FIELD_PROPERTY_COLUMNNAME = 13,
    FIELD_PROPERTY_TYPE = 14,
    FIELD_PROPERTY_AUTOINCREMENT = 15
};

class OFieldDescControl : public TabPage
{
public:
    /** pHelpBar (not owned) may be null. */
    OFieldDescControl(Window* pParent, OTableDesignHelpBar* pHelpBar, WinBits nStyle = 0);
    ~OFieldDescControl() override;

    /** Shows the column (kept alive by the host while shown); nothing hides every row. */
    void DisplayColumn(TableFieldDescription* pField);
    /** Writes the user's input into the column; the type is applied when it is chosen. */
    void StoreColumn(TableFieldDescription* pField);
    /** The text of the control that reports nValueId; empty for an absent row. */
    rtl::OUString GetValueText(sal_uInt16 nValueId) const;
    void SetRowsReadOnly(bool bReadOnly);
    void RefreshFormatPreview(TableFieldDescription* pField);

    bool CanCopy() const;
    bool CanCut() const;
    bool CanPaste() const;
    void Copy();
    void Cut();

    /** The width of the value controls, in dialog units. */
    void SetEditWidth(sal_Int32 nWidth)
    {
        m_nWidth = nWidth;
        Resize();
    }
    sal_Int32 GetEditWidth() const { return m_nWidth; }
    void SetRightAligned() { m_bRightAligned = true; }
    bool IsRightAligned() const { return m_bRightAligned; }

    TableFieldDescription* GetCurrentColumn() const { return m_pActFieldDescr; }
    /** Whether the page is in its system window's task pane list. */
    bool IsRegistered() const { return m_bAdded; }
    // The row windows, null while the row is hidden.
    Window* GetRowControl(sal_uInt16 nRow) const;
    FixedText* GetRowLabel(sal_uInt16 nRow) const;
    PushButton* GetFormatButton() const { return m_pFormat; }
    ScrollBar& GetVScrollBar() { return m_aVertScroll; }
    ScrollBar& GetHScrollBar() { return m_aHorzScroll; }
    const TOTypeInfoSP& GetShownTypeInfo() const { return m_pPreviousType; }

    virtual void ShowRow(sal_uInt16 nRow);
    virtual void HideRow(sal_uInt16 nRow);
    virtual bool IsReadOnly() const { return false; }
    virtual com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter>
    GetFormatter() = 0;
    virtual com::tav::quor::lang::Locale GetLocale() const = 0;
    /** The value id arrives as unsigned 16 bits: the format sample's -1 as 65535. */
    virtual void NotifyValueChanged(sal_Int32 nRow, sal_uInt16 nValueId) = 0;
    virtual void MarkModified(bool /*bModified*/) {}
    virtual const TypeInfoMap& GetTypeInfoMap() const = 0;
    virtual TOTypeInfoSP GetTypeInfoAt(sal_Int32 nPos) const = 0;
    virtual bool AllowsAutoIncrementStatement() const = 0;
    virtual rtl::OUString GetAutoIncrementStatement() const = 0;
    virtual void PrepareFormatter();
    virtual com::tav::quor::orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData>
    GetDatabaseMetaData() = 0;
    virtual com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> GetConnection() = 0;

    void Resize() override;
    void GetFocus() override;
    void LoseFocus() override;

protected:
    /** The page's own HideRow for every row (a destructor cannot reach an override). */
    void HideAllRows();

private:
    void Construct();
    void CreateRow(sal_uInt16 nRow);
    void DestroyRow(sal_uInt16 nRow);
    void InitControl(Window* pControl, bool bListSelect);
    OPropListBoxCtrl* CreateListBox(sal_uInt16 nHelpId, sal_Int16 nValueId, sal_uInt16 nLines);
    OPropNumericEditCtrl* CreateNumericRow(sal_uInt16 nHelpId, sal_Int16 nValueId);
    void ShowRequiredRow(const TOTypeInfoSP& pType);
    void ShowTypeRows(const TOTypeInfoSP& pType);
    void ShowRowsOfType(sal_Int32 nType, const TOTypeInfoSP& pType);
    void DisplayBoolDefault(const TOTypeInfoSP& pType);
    void DisplayAutoIncrement(TableFieldDescription& rField);
    void DisplayValues(TableFieldDescription& rField, const TOTypeInfoSP& pType);
    void SelectTypeEntry();

    void ArrangeRows();
    void PlaceControl(Window* pControl, sal_uInt16 nLine, sal_uInt16 nKind);
    void UpdateScrollBars();
    void ScrollRows();
    sal_uInt16 CountRows() const;
    long RowHeight() const;
    long RowGap() const;
    /** The text controls of the clipboard, null for any other window. */
    Edit* AsTextRow(Window* pControl) const;

    bool HasTextFormat(TableFieldDescription* pField, sal_uInt32& rFormatKey);
    rtl::OUString GetDefaultText(TableFieldDescription* pField, bool bForDefaultRow);
    double AddNullDateOffset(double fValue, sal_uInt32 nKey);
    rtl::OUString ToStoredBool(const rtl::OUString& rText) const;
    rtl::OUString ToDisplayBool(const rtl::OUString& rText) const;

    void OnRowFocused(Window* pControl);
    void OnRowLeft(Window* pControl);
    void NoteFocusLeft(Window* pControl);
    void OnListSelect(ListBox* pListBox);
    void OnFormatClicked();
    void SetDefaultSelection(OPropListBoxCtrl& rList, bool bRequired, const rtl::OUString& rValue);

    DECL_LINK(ControlEvent, void*);
    DECL_LINK(ListSelectHdl, ListBox*);
    DECL_LINK(FormatClickHdl, void*);
    DECL_LINK(ScrollHdl, void*);

    OTableDesignHelpBar* m_pHelp;
    Window* m_pLastFocusWindow = nullptr;
    Window* m_pActFocusWindow = nullptr;

    FixedText* m_pLabels[FIELD_ROW_COUNT] = {};
    Window* m_pControls[FIELD_ROW_COUNT] = {};
    PushButton* m_pFormat = nullptr;

    ScrollBar m_aVertScroll;
    ScrollBar m_aHorzScroll;

    TOTypeInfoSP m_pPreviousType;
    rtl::OUString m_aYes;
    rtl::OUString m_aNo;

    sal_Int32 m_nOldVThumb = 0;
    sal_Int32 m_nOldHThumb = 0;
    sal_Int32 m_nWidth = 50;
    bool m_bAdded = false;
    bool m_bRightAligned = false;

    TableFieldDescription* m_pActFieldDescr = nullptr;
};

/** The help bar of the table designer: shows the help text of the focused property. */
class OTableDesignHelpBar : public Window
{
public:
    explicit OTableDesignHelpBar(Window* pParent);

    void SetHelpText(const rtl::OUString& rText);
    const rtl::OUString& GetHelpText() const { return m_sHelpText; }
    void Paint(const Rectangle& rRect) override;

private:
    rtl::OUString m_sHelpText;
};

} // namespace dared
