// The page on which one table column's properties are edited: a row of label and control per
// property.
#include <control/fielddesccontrol.hxx>

#include <cppo/exception.hxx>

#include <misc/moduledbu.hxx>
#include <control/propertyctrls.hxx>
#include <misc/windowtools.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/datatransfer/DataFlavor.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormatPreviewer.hxx>
#include <com/tav/quor/util/XNumberFormatTypes.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <comphelper/numbers.hxx>
#include <dbcommon/dbconversion.hxx>
#include <dbcommon/dbtools.hxx>
#include <guikit/button.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/taskpanelist.hxx>
#include <itemstore/numfmtsupplier.hxx>

#include <misc/dbuitools.hxx>

#include <algorithm>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
namespace DataType = com::tav::quor::qdbc::DataType;
namespace ColumnValue = com::tav::quor::qdbc::ColumnValue;
namespace NumberFormat = com::tav::quor::util::NumberFormat;
using rtl::OUString;

namespace
{

// The module's texts of the page.
enum : sal_uInt16
{
    STR_HELP_AUTOINCREMENT_VALUE = 19450,
    STR_VALUE_YES = 19452,
    STR_VALUE_NO = 19453,
    STR_VALUE_NONE = 19456,
    STR_TAB_FIELD_NAME = 19457,
    STR_TAB_FIELD_DATATYPE = 19458,
    STR_FIELD_AUTOVALUE = 19462,
    STR_HELP_AUTOVALUE = 19472,
    STR_HELP_FORMAT_CODE = 19473,
    STR_HELP_SCALE = 19474,
    STR_HELP_PRECISION = 19475,
    STR_HELP_NUMERIC_TYPE = 19476,
    STR_HELP_LENGTH = 19477,
    STR_HELP_REQUIRED = 19478,
    STR_HELP_DEFAULT_VALUE = 19479,
    STR_HELP_BOOL_DEFAULT = 19480,
    STR_FORMAT = 19481,
    STR_SCALE = 19482,
    STR_PRECISION = 19483,
    STR_NUMERIC_TYPE = 19484,
    STR_LENGTH = 19485,
    STR_REQUIRED = 19486,
    STR_DEFAULT_VALUE = 19487,
    STR_AUTOINCREMENT_VALUE = 19493,
    STR_BUTTON_FORMAT = 19494,
};

// The largest value a sal_Int32 holds (2147483647), so a number within this bound survives the
// cast to sal_Int32 in StoreColumn.
constexpr sal_Int64 NUMERIC_MAX = 0x7fffffff;
// What GetEntryPos is compared with to learn that a list does not contain a text.
constexpr sal_uInt16 NO_ENTRY = 0xFFFF;

// The label of each row.
constexpr sal_uInt16 ROW_LABELS[FIELD_ROW_COUNT] = {
    STR_DEFAULT_VALUE,  STR_REQUIRED,           STR_LENGTH,
    STR_NUMERIC_TYPE,   STR_PRECISION,          STR_SCALE,
    STR_FORMAT,         STR_FIELD_AUTOVALUE,    STR_DEFAULT_VALUE,
    STR_TAB_FIELD_NAME, STR_TAB_FIELD_DATATYPE, STR_AUTOINCREMENT_VALUE};

// The order of the rows on the page and the column kind of each row's control.
struct RowPlace
{
    // Index into m_pControls and m_pLabels, which is independent of the line the row gets on the
    // page.
    sal_uInt16 nRow;
    // Handed to PlaceControl, where it picks the width: with left alignment 1 gives 100 pixels, 3
    // gives 250 and 4 gives 225.
    sal_uInt16 nKind;
};
// ArrangeRows walks this table and skips rows that do not exist, so the entries give an order and
// not fixed line numbers.
constexpr RowPlace ROW_ORDER[] = {
    {FIELD_ROW_NAME, 1},          {FIELD_ROW_TYPE, 1},
    {FIELD_ROW_AUTOINCREMENT, 1}, {FIELD_ROW_AUTOINCREMENT_STATEMENT, 3},
    {FIELD_ROW_NUMTYPE, 1},       {FIELD_ROW_REQUIRED, 1},
    {FIELD_ROW_LENGTH, 1},        {FIELD_ROW_PRECISION, 1},
    {FIELD_ROW_SCALE, 1},         {FIELD_ROW_DEFAULT, 3},
    {FIELD_ROW_FORMAT, 4},        {FIELD_ROW_BOOL_DEFAULT, 1}};

// The rows that take part in scrolling and in the scroll bars' ranges (row 8 does not).
constexpr sal_uInt16 SCROLLED_ROWS[] = {FIELD_ROW_REQUIRED,      FIELD_ROW_NUMTYPE,
                                        FIELD_ROW_AUTOINCREMENT, FIELD_ROW_DEFAULT,
                                        FIELD_ROW_LENGTH,        FIELD_ROW_PRECISION,
                                        FIELD_ROW_SCALE,         FIELD_ROW_NAME,
                                        FIELD_ROW_TYPE,          FIELD_ROW_AUTOINCREMENT_STATEMENT};

// The order in which every row is hidden.
constexpr sal_uInt16 HIDE_ORDER[FIELD_ROW_COUNT] = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11};

// Gives null both when the row does not exist and when its control is of another class, so callers
// need a single test before they touch the control.
template <class T> T* rowAs(Window* pWindow)
{
    return dynamic_cast<T*>(pWindow);
}

} // namespace

// The help bar may be null, and each use of m_pHelp tests for that. No row exists after
// construction; the rows come with the first DisplayColumn.
OFieldDescControl::OFieldDescControl(Window* pParent, OTableDesignHelpBar* pHelpBar, WinBits nStyle)
    : TabPage(pParent, nStyle), m_pHelp(pHelpBar), m_aVertScroll(this, WB_VERT),
      m_aHorzScroll(this, WB_HORZ)
{
    Construct();
}

void OFieldDescControl::Construct()
{
    // The two texts must be loaded before any row is made: they fill the Yes/No lists, and
    // ToStoredBool and ToDisplayBool recognise a value by comparing with them.
    m_aYes = ModuleResString(STR_VALUE_YES);
    m_aNo = ModuleResString(STR_VALUE_NO);
    for (ScrollBar* pBar : {&m_aVertScroll, &m_aHorzScroll})
    {
        pBar->SetScrollHdl(LINK(this, OFieldDescControl, ScrollHdl));
        // One thumb step stands for one row on the vertical bar and for 20 pixels on the
        // horizontal one; ScrollRows does that conversion.
        pBar->SetLineSize(1);
        pBar->SetPageSize(1);
        pBar->Show();
    }
}

OFieldDescControl::~OFieldDescControl()
{
    // m_bAdded tells whether the task pane list still holds this window. DisplayColumn with null
    // may have taken it out already, and a window left in the list would be a dangling pointer
    // there.
    if (m_bAdded)
        CallTaskPaneListMember(this, this, &TaskPaneList::RemoveWindow);
    m_pLastFocusWindow = nullptr;
    // A row that loses the focus as it goes would be stored through the derived editor, which
    // is gone by now.
    for (Window* pControl : m_pControls)
        if (pControl)
            pControl->RemoveEventListener(LINK(this, OFieldDescControl, ControlEvent));
    // The format button belongs to no entry of m_pControls, so its listener has to be removed
    // separately.
    if (m_pFormat)
        m_pFormat->RemoveEventListener(LINK(this, OFieldDescControl, ControlEvent));
    HideAllRows();
}

void OFieldDescControl::HideAllRows()
{
    // The qualified call binds to this class's HideRow whatever a derived class defines, which
    // matters because the destructor comes through here.
    for (sal_uInt16 nRow : HIDE_ORDER)
        OFieldDescControl::HideRow(nRow);
}

// Null has two causes here, a row number out of range and a row that is not on the page at the
// moment, and callers cannot tell them apart.
Window* OFieldDescControl::GetRowControl(sal_uInt16 nRow) const
{
    return nRow < FIELD_ROW_COUNT ? m_pControls[nRow] : nullptr;
}

FixedText* OFieldDescControl::GetRowLabel(sal_uInt16 nRow) const
{
    return nRow < FIELD_ROW_COUNT ? m_pLabels[nRow] : nullptr;
}

// Ten font units turned into pixels, so rows grow with the application font. Together with RowGap
// this is the line pitch that PlaceControl, UpdateScrollBars and ScrollRows have to share;
// changing it in one place alone would misplace scrolled rows.
long OFieldDescControl::RowHeight() const
{
    return LogicToPixel(Size(0, 10), MapMode(MAP_APPFONT)).Height();
}

long OFieldDescControl::RowGap() const
{
    return LogicToPixel(Size(0, 4), MapMode(MAP_APPFONT)).Height();
}

// ---- rows ---------------------------------------------------------------------------------

void OFieldDescControl::InitControl(Window* pControl, bool bListSelect)
{
    // Through this listener focus changes reach OnRowFocused and OnRowLeft, which handle the help
    // text, the change check and the clipboard target.
    pControl->AddEventListener(LINK(this, OFieldDescControl, ControlEvent));
    // The cast is unchecked, so bListSelect may be true only for a control that is a ListBox.
    if (bListSelect)
        static_cast<ListBox*>(pControl)->SetSelectHdl(LINK(this, OFieldDescControl, ListSelectHdl));
}

OPropListBoxCtrl* OFieldDescControl::CreateListBox(sal_uInt16 nHelpId, sal_Int16 nValueId,
                                                   sal_uInt16 nLines)
{
    auto* pList = new OPropListBoxCtrl(this, nHelpId, nValueId, WB_DROPDOWN | WB_TABSTOP);
    pList->SetDropDownLineCount(nLines);
    return pList;
}

// The range 0 to NUMERIC_MAX is a starting value. ShowTypeRows and ShowRowsOfType lower the
// maximum to what the column's type permits once the row is shown.
OPropNumericEditCtrl* OFieldDescControl::CreateNumericRow(sal_uInt16 nHelpId, sal_Int16 nValueId)
{
    auto* pField = new OPropNumericEditCtrl(this, nHelpId, nValueId, WB_BORDER | WB_TABSTOP);
    pField->SetDecimalDigits(0);
    pField->SetMin(0);
    pField->SetMax(NUMERIC_MAX);
    return pField;
}

// Makes the row's label and control with their settings, unless the connection rules the row
// out (no NOT NULL columns: no required row; no statement allowed: no statement row).
void OFieldDescControl::CreateRow(sal_uInt16 nRow)
{
    // Stays null until the switch has made a control; the cases that return early do so before
    // anything is allocated or entered in the row arrays.
    Window* pControl = nullptr;
    bool bListSelect = false;
    switch (FieldDescRow(nRow))
    {
    case FIELD_ROW_DEFAULT:
        pControl = new OPropEditCtrl(this, STR_HELP_DEFAULT_VALUE, FIELD_PROPERTY_DEFAULT,
                                     WB_BORDER | WB_TABSTOP);
        break;
    case FIELD_ROW_REQUIRED:
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = GetDatabaseMetaData();
        // Returning here leaves label and control null, which is how the page marks an absent row.
        // Code that calls ShowRow must therefore test the control afterwards. A later ShowRow asks
        // the connection again.
        if (!xMeta.is() || !xMeta->supportsNonNullableColumns())
            return;
        OPropListBoxCtrl* pList = CreateListBox(STR_HELP_REQUIRED, FIELD_PROPERTY_REQUIRED, 0);
        pList->InsertEntry(m_aYes);
        pList->InsertEntry(m_aNo);
        // Positions carry the meaning in this list: 0 is Yes (required) and 1 is No (nullable).
        // DisplayValues and StoreColumn work with the position and not with the text, so the
        // insertion order must stay.
        pList->SelectEntryPos(1);
        pControl = pList;
        bListSelect = true;
        break;
    }
    case FIELD_ROW_LENGTH:
        pControl = CreateNumericRow(STR_HELP_LENGTH, FIELD_PROPERTY_LENGTH);
        break;
    case FIELD_ROW_NUMTYPE:
    {
        OPropListBoxCtrl* pList = CreateListBox(STR_HELP_NUMERIC_TYPE, FIELD_PROPERTY_NUMTYPE, 5);
        for (const char16_t* pName : {u"Byte", u"SmallInt", u"Integer", u"Single", u"Double"})
            pList->InsertEntry(OUString(pName));
        pList->SelectEntryPos(2);
        pControl = pList;
        bListSelect = true;
        break;
    }
    case FIELD_ROW_PRECISION:
        pControl = CreateNumericRow(STR_HELP_PRECISION, FIELD_PROPERTY_PRECISION);
        break;
    case FIELD_ROW_SCALE:
        pControl = CreateNumericRow(STR_HELP_SCALE, FIELD_PROPERTY_SCALE);
        break;
    case FIELD_ROW_FORMAT:
    {
        // The sample only displays, so it has no property id (-1) and is disabled. SetRowsReadOnly
        // leaves it out for the same reason and switches just the button beside it.
        auto* pSample = new OPropEditCtrl(this, STR_HELP_FORMAT_CODE, -1, WB_BORDER);
        pSample->SetReadOnly(true);
        pSample->Enable(false);
        pControl = pSample;
        m_pFormat = new PushButton(this, WB_TABSTOP);
        m_pFormat->SetText(u"...");
        // The button is a square whose side equals the row height.
        const long nSide = LogicToPixel(Size(0, 10), MapMode(MAP_APPFONT)).Height();
        m_pFormat->SetSizePixel(Size(nSide, nSide));
        m_pFormat->SetClickHdl(LINK(this, OFieldDescControl, FormatClickHdl));
        // Registered like a row control so that the button also shows its help text when it gets
        // the focus.
        InitControl(m_pFormat, false);
        break;
    }
    case FIELD_ROW_AUTOINCREMENT:
    {
        OPropListBoxCtrl* pList = CreateListBox(STR_HELP_AUTOVALUE, FIELD_PROPERTY_AUTOINC, 0);
        pList->InsertEntry(m_aYes);
        pList->InsertEntry(m_aNo);
        // A preliminary choice; DisplayAutoIncrement sets the entry from the column. Position 0
        // means Yes and 1 means No, which StoreColumn and OnListSelect rely on.
        pList->SelectEntryPos(0);
        pControl = pList;
        bListSelect = true;
        break;
    }
    case FIELD_ROW_BOOL_DEFAULT:
    {
        // Starts with three entries, the text for no value first. SetDefaultSelection removes or
        // restores that first entry, and StoreColumn reads a count of two as "required". The
        // select handler is not set for this list, so a change is noticed when the focus leaves
        // it.
        OPropListBoxCtrl* pList =
            CreateListBox(STR_HELP_BOOL_DEFAULT, FIELD_PROPERTY_BOOL_DEFAULT, 3);
        pList->InsertEntry(ModuleResString(STR_VALUE_NONE));
        pList->InsertEntry(m_aYes);
        pList->InsertEntry(m_aNo);
        pControl = pList;
        break;
    }
    case FIELD_ROW_NAME:
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = GetDatabaseMetaData();
        OUString sExtra;
        sal_Int32 nMaxLength = 0;
        if (xMeta.is())
        {
            sExtra = xMeta->getExtraNameCharacters();
            nMaxLength = xMeta->getMaxColumnNameLength();
        }
        auto* pName = new OPropColumnEditCtrl(this, sExtra, STR_HELP_DEFAULT_VALUE,
                                              FIELD_PROPERTY_COLUMNNAME, WB_BORDER | WB_TABSTOP);
        // A maximum of 0, reported by the metadata or left over because there is no metadata, must
        // not become a limit of zero characters, so 65535 is used. A reported 30 is taken as it
        // is.
        pName->SetMaxTextLen(nMaxLength ? nMaxLength : 65535);
        // Whether names are checked against the SQL-92 rules is a setting of the connection, read
        // when the row is made.
        pName->setCheck(IsSQL92CheckEnabled(GetConnection()));
        pControl = pName;
        break;
    }
    case FIELD_ROW_TYPE:
    {
        OPropListBoxCtrl* pList = CreateListBox(STR_HELP_AUTOVALUE, FIELD_PROPERTY_TYPE, 20);
        // The entries follow the order of the type map. OnListSelect turns the selected position
        // back into a type with GetTypeInfoAt, so the list must not be sorted or filtered on its
        // own.
        for (const auto& rEntry : GetTypeInfoMap())
            pList->InsertEntry(rEntry.second->aUIName);
        pList->SelectEntryPos(0);
        pControl = pList;
        bListSelect = true;
        break;
    }
    case FIELD_ROW_AUTOINCREMENT_STATEMENT:
    {
        // Like the required row, this row may stay absent after ShowRow; DisplayAutoIncrement
        // tests the control for that reason.
        if (!AllowsAutoIncrementStatement())
            return;
        auto* pEdit = new OPropEditCtrl(this, STR_HELP_AUTOINCREMENT_VALUE,
                                        FIELD_PROPERTY_AUTOINCREMENT, WB_BORDER | WB_TABSTOP);
        // The connection's statement is a starting text, which DisplayAutoIncrement replaces with
        // the column's own when the column is auto-incremented.
        pEdit->SetText(GetAutoIncrementStatement());
        pControl = pEdit;
        break;
    }
    case FIELD_ROW_COUNT:
        return;
    }
    // The label is made after the switch, so a row that was ruled out leaves no label behind.
    // Neither window is shown here: PlaceControl positions and shows both, so ArrangeRows has to
    // follow when a row is added.
    m_pLabels[nRow] = new FixedText(this);
    m_pLabels[nRow]->SetText(ModuleResString(ROW_LABELS[nRow]));
    m_pControls[nRow] = pControl;
    InitControl(pControl, bListSelect);
}

// Makes the row if it is missing and otherwise keeps the existing control with its contents.
// Whether and where the row is visible is settled later by ArrangeRows.
void OFieldDescControl::ShowRow(sal_uInt16 nRow)
{
    if (nRow >= FIELD_ROW_COUNT)
        return;
    if (!m_pControls[nRow])
        CreateRow(nRow);
    // The sample is refreshed even if the row existed already, because the column or its type may
    // have changed since.
    if (nRow == FIELD_ROW_FORMAT)
        RefreshFormatPreview(m_pActFieldDescr);
}

// Needs a valid row number, which HideRow checks. The windows are deleted and not just hidden, so
// text typed into the row is lost unless it was stored in the field description before.
void OFieldDescControl::DestroyRow(sal_uInt16 nRow)
{
    Window* pWindows[] = {m_pLabels[nRow], m_pControls[nRow],
                          nRow == FIELD_ROW_FORMAT ? m_pFormat : nullptr};
    for (Window*& pWindow : pWindows)
    {
        if (!pWindow)
            continue;
        // Copy, Cut and their tests work on m_pActFocusWindow and would otherwise reach a deleted
        // control.
        if (m_pActFocusWindow == pWindow)
            m_pActFocusWindow = nullptr;
        pWindow->Hide();
        delete pWindow;
    }
    // Null entries mark the row as absent for the whole page. A later ShowRow then builds a fresh
    // control with its initial settings.
    m_pLabels[nRow] = nullptr;
    m_pControls[nRow] = nullptr;
    if (nRow == FIELD_ROW_FORMAT)
        m_pFormat = nullptr;
}

// Hiding a row that is not there is harmless apart from the focus memory, so callers can hide rows
// without knowing what the previous column showed.
void OFieldDescControl::HideRow(sal_uInt16 nRow)
{
    // The remembered window may be the one about to be deleted, and GetFocus would give the focus
    // to a dangling pointer.
    m_pLastFocusWindow = nullptr;
    if (nRow < FIELD_ROW_COUNT && m_pControls[nRow])
        DestroyRow(nRow);
}

// ---- showing a column ---------------------------------------------------------------------

void OFieldDescControl::ShowRequiredRow(const TOTypeInfoSP& pType)
{
    // Looks at the type alone. Primary keys and auto-increment columns, which have no required
    // row, are sorted out by DisplayColumn and DisplayAutoIncrement.
    if (pType && pType->bNullable)
        ShowRow(FIELD_ROW_REQUIRED);
    else
        HideRow(FIELD_ROW_REQUIRED);
}

// The second step of ShowTypeRows: it corrects, by SQL type, the rows chosen there from the type's
// general properties, and so has to run after them. pType must not be null, since the character
// types read it.
void OFieldDescControl::ShowRowsOfType(sal_Int32 nType, const TOTypeInfoSP& pType)
{
    switch (nType)
    {
    case DataType::BIT:
    case DataType::BOOLEAN:
        HideRow(FIELD_ROW_LENGTH);
        HideRow(FIELD_ROW_FORMAT);
        // ShowTypeRows may just have shown the text default. It gives way to the list, because a
        // Boolean default is a choice and not free text.
        HideRow(FIELD_ROW_DEFAULT);
        ShowRow(FIELD_ROW_BOOL_DEFAULT);
        break;
    case DataType::CHAR:
    case DataType::VARCHAR:
    case DataType::LONGVARCHAR:
        // For character types the precision is the length, so the length row stands in for the
        // precision row that ShowTypeRows showed. DisplayValues fills both from GetPrecision.
        HideRow(FIELD_ROW_PRECISION);
        HideRow(FIELD_ROW_BOOL_DEFAULT);
        ShowRow(FIELD_ROW_DEFAULT);
        ShowRow(FIELD_ROW_FORMAT);
        if (pType->nPrecision)
        {
            ShowRow(FIELD_ROW_LENGTH);
            auto* pLength = rowAs<OPropNumericEditCtrl>(m_pControls[FIELD_ROW_LENGTH]);
            // The larger of the two limits keeps an existing column displayable: with a type limit
            // of 255 and a stored length of 300 the maximum becomes 300, and the 300 is not cut
            // down by being shown.
            pLength->SetMax(
                std::max<sal_Int64>(pType->nPrecision, m_pActFieldDescr->GetPrecision()));
            // A type without create parameters takes no length in its declaration, so there is
            // nothing to edit.
            pLength->SetSpecialReadOnly(pType->aCreateParams.isEmpty());
        }
        else
            HideRow(FIELD_ROW_LENGTH);
        break;
    case DataType::DATE:
    case DataType::TIME:
    case DataType::TIMESTAMP:
        HideRow(FIELD_ROW_PRECISION);
        HideRow(FIELD_ROW_LENGTH);
        HideRow(FIELD_ROW_BOOL_DEFAULT);
        ShowRow(FIELD_ROW_DEFAULT);
        ShowRow(FIELD_ROW_FORMAT);
        break;
    case DataType::BINARY:
    case DataType::VARBINARY:
        HideRow(FIELD_ROW_DEFAULT);
        HideRow(FIELD_ROW_REQUIRED);
        // The binary types continue with the number types, which drop the length and Boolean rows
        // and show the format row.
        [[fallthrough]];
    case DataType::TINYINT:
    case DataType::BIGINT:
    case DataType::NUMERIC:
    case DataType::DECIMAL:
    case DataType::INTEGER:
    case DataType::SMALLINT:
    case DataType::FLOAT:
    case DataType::REAL:
    case DataType::DOUBLE:
        // The precision, scale, default and required rows are not touched here: ShowTypeRows has
        // already decided on them from the type information.
        HideRow(FIELD_ROW_LENGTH);
        HideRow(FIELD_ROW_BOOL_DEFAULT);
        ShowRow(FIELD_ROW_FORMAT);
        break;
    case DataType::LONGVARBINARY:
    case DataType::SQLNULL:
    case DataType::OTHER:
    case DataType::OBJECT:
    case DataType::DISTINCT:
    case DataType::STRUCT:
    case DataType::ARRAY:
    case DataType::BLOB:
    case DataType::CLOB:
    case DataType::REF:
        HideRow(FIELD_ROW_FORMAT);
        HideRow(FIELD_ROW_LENGTH);
        HideRow(FIELD_ROW_BOOL_DEFAULT);
        break;
    default:
        break;
    }
}

// Chooses the rows for a column of another type information than the one shown.
void OFieldDescControl::ShowTypeRows(const TOTypeInfoSP& pType)
{
    // General choices come first and ShowRowsOfType comes last, since it overrides some of them.
    // DisplayColumn calls this only when the type information has changed.
    m_pLastFocusWindow = nullptr;
    HideRow(FIELD_ROW_NUMTYPE);
    if (!pType)
    {
        // Without type information nothing says which type rows apply: only the value rows.
        for (sal_uInt16 nRow :
             {FIELD_ROW_REQUIRED, FIELD_ROW_AUTOINCREMENT, FIELD_ROW_AUTOINCREMENT_STATEMENT,
              FIELD_ROW_PRECISION, FIELD_ROW_SCALE, FIELD_ROW_LENGTH, FIELD_ROW_BOOL_DEFAULT,
              FIELD_ROW_FORMAT})
            HideRow(nRow);
        ShowRow(FIELD_ROW_DEFAULT);
        return;
    }
    ShowRequiredRow(pType);
    // This depends on what the type can do, not on whether the column uses it.
    // DisplayAutoIncrement runs afterwards and brings the default and required rows back for a
    // column that does not count automatically.
    if (pType->bAutoIncrement)
    {
        HideRow(FIELD_ROW_REQUIRED);
        HideRow(FIELD_ROW_DEFAULT);
        ShowRow(FIELD_ROW_AUTOINCREMENT);
        ShowRow(FIELD_ROW_AUTOINCREMENT_STATEMENT);
    }
    else
    {
        HideRow(FIELD_ROW_AUTOINCREMENT);
        HideRow(FIELD_ROW_AUTOINCREMENT_STATEMENT);
        ShowRequiredRow(pType);
        ShowRow(FIELD_ROW_DEFAULT);
    }
    if (pType->nPrecision)
    {
        ShowRow(FIELD_ROW_PRECISION);
        if (auto* pPrecision = rowAs<OPropNumericEditCtrl>(m_pControls[FIELD_ROW_PRECISION]))
        {
            // As with the length, a column that already exceeds the type's limit keeps its value:
            // limit 10 and stored 12 give a maximum of 12.
            pPrecision->SetMax(
                std::max<sal_Int64>(pType->nPrecision, m_pActFieldDescr->GetPrecision()));
            pPrecision->SetSpecialReadOnly(pType->aCreateParams.isEmpty());
        }
    }
    else
        HideRow(FIELD_ROW_PRECISION);
    // A maximum scale of 0 means the type has no decimal places to set, so the row goes.
    if (pType->nMaximumScale)
    {
        ShowRow(FIELD_ROW_SCALE);
        if (auto* pScale = rowAs<OPropNumericEditCtrl>(m_pControls[FIELD_ROW_SCALE]))
        {
            pScale->SetMax(std::max<sal_Int64>(pType->nMaximumScale, m_pActFieldDescr->GetScale()));
            pScale->SetMin(pType->nMinimumScale);
            // Create parameters of just PRECISION mean the type is declared with a precision and
            // no scale: the precision row stays editable while the scale is locked.
            pScale->SetSpecialReadOnly(pType->aCreateParams.isEmpty() ||
                                       pType->aCreateParams == u"PRECISION");
        }
    }
    else
        HideRow(FIELD_ROW_SCALE);
    ShowRowsOfType(pType->nType, pType);
}

// Switches the Boolean list between three entries (no value, Yes, No) and two (Yes, No), then
// selects rValue, which must be in display form. The number of entries is state that StoreColumn
// reads back.
void OFieldDescControl::SetDefaultSelection(OPropListBoxCtrl& rList, bool bRequired,
                                            const OUString& rValue)
{
    const OUString sNone = ModuleResString(STR_VALUE_NONE);
    if (!bRequired)
    {
        // The count guards against inserting the first entry twice when the list is already in its
        // three-entry form.
        if (rList.GetEntryCount() < 3)
            rList.InsertEntry(sNone, 0);
        rList.SelectEntry(rValue);
        return;
    }
    if (rList.GetEntryPos(sNone) != NO_ENTRY)
        rList.RemoveEntry(sNone);
    // A required column cannot default to nothing, so any other value becomes No, which is at
    // position 1 once the first entry is gone. An empty stored default, for example, arrives as
    // the "none" text and ends as No.
    if (rValue == m_aYes || rValue == m_aNo)
        rList.SelectEntry(rValue);
    else
        rList.SelectEntryPos(1);
}

// Converts the stored default to display form and fills the list, if there is one. The required
// case also changes the field description, so showing a column is not free of side effects here.
void OFieldDescControl::DisplayBoolDefault(const TOTypeInfoSP& pType)
{
    auto* pBool = rowAs<OPropListBoxCtrl>(m_pControls[FIELD_ROW_BOOL_DEFAULT]);
    if (!pBool)
        return;
    OUString sStored;
    // A default that is not text leaves sStored empty, and the list then shows no value.
    m_pActFieldDescr->GetControlDefault() >>= sStored;
    const OUString sValue = ToDisplayBool(sStored);
    // The empty choice is offered only if both the type and the column allow nulls; missing type
    // information does not forbid it.
    if ((!pType || pType->bNullable) && m_pActFieldDescr->IsNullable())
    {
        SetDefaultSelection(*pBool, false, sValue);
        return;
    }
    m_pActFieldDescr->SetIsNullable(ColumnValue::NO_NULLS);
    SetDefaultSelection(*pBool, true, sValue);
    // Stores what the list really selected. With an empty default SetDefaultSelection falls back
    // to No, so the description now holds "0", in agreement with the page.
    m_pActFieldDescr->SetControlDefault(orv::Any(ToStoredBool(pBool->GetSelectEntry())));
}

// Selects the column's type in the type list, first bringing a column whose type
// information the list does not show to one of the connection's types.
void OFieldDescControl::SelectTypeEntry()
{
    auto* pTypes = rowAs<OPropListBoxCtrl>(m_pControls[FIELD_ROW_TYPE]);
    if (!pTypes)
        return;
    TableFieldDescription& rField = *m_pActFieldDescr;
    const TOTypeInfoSP pType = rField.GetTypeInfo();
    // The test is by displayed name, since that is what the list contains. A column without type
    // information counts as not listed.
    const bool bListed = pType && pTypes->GetEntryPos(pType->aUIName) != NO_ENTRY;
    if (!bListed)
    {
        const TypeInfoMap& rTypes = GetTypeInfoMap();
        // A type of the same SQL type number is preferred, and in that case the column's
        // precision, scale and flags stay as they are.
        auto it = rTypes.find(pType ? pType->nType : rField.GetType());
        if (it == rTypes.end() && !rTypes.empty())
        {
            // No type of that number exists, so the connection's first type is taken and the
            // column is cut to fit it. A precision of 50 becomes 10 if the new type allows 10,
            // while a scale that is too large becomes 0 and not the maximum.
            it = rTypes.begin();
            const OTypeInfo& rNew = *it->second;
            if (rField.GetPrecision() > rNew.nPrecision)
                rField.SetPrecision(rNew.nPrecision);
            if (rField.GetScale() > rNew.nMaximumScale)
                rField.SetScale(0);
            if (!rNew.bNullable && rField.IsNullable())
                rField.SetIsNullable(ColumnValue::NO_NULLS);
            if (!rNew.bAutoIncrement && rField.IsAutoIncrement())
                rField.SetAutoIncrement(false);
        }
        // With an empty type map the iterator is still at the end, and the column keeps the type
        // it had.
        if (it != rTypes.end())
            rField.AssignTypeInfo(it->second);
    }
    if (rField.GetTypeInfo())
        pTypes->SelectEntry(rField.GetTypeInfo()->aUIName);
}

// The AutoValue row's choice and the rows it trades: the statement or the default and
// required rows.
void OFieldDescControl::DisplayAutoIncrement(TableFieldDescription& rField)
{
    auto* pAuto = rowAs<OPropListBoxCtrl>(m_pControls[FIELD_ROW_AUTOINCREMENT]);
    // Without the AutoValue row the type cannot count automatically, and the rows chosen by
    // ShowTypeRows stand.
    if (!pAuto)
        return;
    if (rField.IsAutoIncrement())
    {
        pAuto->SelectEntryPos(0);
        ShowRow(FIELD_ROW_AUTOINCREMENT_STATEMENT);
        // The row is missing when the connection allows no statement, so the pointer is tested
        // after ShowRow.
        if (Window* pStatement = m_pControls[FIELD_ROW_AUTOINCREMENT_STATEMENT])
            pStatement->SetText(rField.GetAutoIncrementCreation());
        HideRow(FIELD_ROW_REQUIRED);
        HideRow(FIELD_ROW_DEFAULT);
        return;
    }
    HideRow(FIELD_ROW_AUTOINCREMENT_STATEMENT);
    pAuto->SelectEntryPos(1);
    ShowRow(FIELD_ROW_DEFAULT);
    // A primary key cannot be null, so there is no choice to offer.
    if (!rField.IsPrimaryKey())
        ShowRow(FIELD_ROW_REQUIRED);
}

// The values of the column in the rows that show them.
void OFieldDescControl::DisplayValues(TableFieldDescription& rField, const TOTypeInfoSP& pType)
{
    if (auto* pDefault = rowAs<OPropEditCtrl>(m_pControls[FIELD_ROW_DEFAULT]))
    {
        pDefault->SetText(GetDefaultText(&rField, true));
        // Must follow SetText: it makes the text just shown the saved value, against which
        // OnRowLeft compares to find out whether the user changed something.
        pDefault->SaveValue();
    }
    DisplayBoolDefault(pType);
    // The row asks whether a value is required, so nullable is No at position 1 and not nullable
    // is Yes at position 0.
    if (auto* pRequired = rowAs<OPropListBoxCtrl>(m_pControls[FIELD_ROW_REQUIRED]))
        pRequired->SelectEntryPos(rField.IsNullable() ? 1 : 0);
    if (auto* pLength = rowAs<OPropNumericEditCtrl>(m_pControls[FIELD_ROW_LENGTH]))
    {
        // Length and precision are one property of the column. The length row shows it for
        // character types, the precision row for others.
        pLength->SetText(OUString::number(rField.GetPrecision()));
        pLength->SaveValue();
    }
    if (Window* pPrecision = m_pControls[FIELD_ROW_PRECISION])
        pPrecision->SetText(OUString::number(rField.GetPrecision()));
    if (Window* pScale = m_pControls[FIELD_ROW_SCALE])
        pScale->SetText(OUString::number(rField.GetScale()));
    RefreshFormatPreview(&rField);
    if (Window* pName = m_pControls[FIELD_ROW_NAME])
        pName->SetText(rField.GetName());
}

// Binds the page to a column, rebuilds the rows that depend on its type and fills in its values.
// Null takes the column away together with all rows. The pointer is kept for the handlers, so the
// description has to outlive its display.
void OFieldDescControl::DisplayColumn(TableFieldDescription* pField)
{
    if (!pField)
    {
        m_pActFieldDescr = nullptr;
        for (sal_uInt16 nRow : HIDE_ORDER)
            HideRow(nRow);
        // Without this reset a next column of the same type would look unchanged, ShowTypeRows
        // would be skipped and the page would lack its type rows.
        m_pPreviousType.reset();
        m_pLastFocusWindow = nullptr;
        if (m_bAdded)
        {
            CallTaskPaneListMember(this, this, &TaskPaneList::RemoveWindow);
            m_bAdded = false;
        }
        return;
    }

    m_pActFieldDescr = pField;
    if (!m_bAdded)
    {
        CallTaskPaneListMember(this, this, &TaskPaneList::AddWindow);
        m_bAdded = true;
    }
    const TOTypeInfoSP pType = pField->GetTypeInfo();
    ShowRow(FIELD_ROW_NAME);
    ShowRow(FIELD_ROW_TYPE);
    // The type rows are rebuilt only when the type information differs from that of the last
    // column; otherwise the existing controls are reused and just get new values.
    if (pType != m_pPreviousType)
    {
        ShowTypeRows(pType);
        m_pPreviousType = pType;
    }

    // Runs for each column, even if the type stayed the same, because the previous one may have
    // been a primary key. If the AutoValue row exists, DisplayAutoIncrement decides about the
    // required row.
    if (pField->IsPrimaryKey())
        HideRow(FIELD_ROW_REQUIRED);
    else if (!m_pControls[FIELD_ROW_AUTOINCREMENT] && pType)
        ShowRequiredRow(pType);

    DisplayAutoIncrement(*pField);
    DisplayValues(*pField, pType);
    SelectTypeEntry();

    const bool bReadOnly = IsReadOnly();
    // The order matters: UpdateScrollBars measures the right edges of the rows ArrangeRows has
    // placed, and ScrollRows then applies any change of the thumb positions.
    ArrangeRows();
    UpdateScrollBars();
    ScrollRows();
    // Comes last so that it also reaches controls created during this call, which start out
    // enabled.
    SetRowsReadOnly(bReadOnly);
}

// Copies the rows back into the description. A row that is not on the page leaves its property
// untouched; nullability is the exception and is written each time.
void OFieldDescControl::StoreColumn(TableFieldDescription* pField)
{
    if (!pField)
        return;
    auto* pDefault = rowAs<OPropEditCtrl>(m_pControls[FIELD_ROW_DEFAULT]);
    auto* pBool = rowAs<OPropListBoxCtrl>(m_pControls[FIELD_ROW_BOOL_DEFAULT]);
    // An unchanged default row keeps the stored default as it is (its text may show it in
    // another form than it was stored in).
    const bool bStoreDefault = pDefault ? pDefault->IsModified() : pBool != nullptr;
    if (bStoreDefault)
    {
        const OUString sDefault =
            pDefault ? pDefault->GetText() : ToStoredBool(pBool->GetSelectEntry());
        // An empty text, which is also what ToStoredBool gives for the "none" entry, removes the
        // default instead of storing an empty string.
        if (sDefault.isEmpty())
            pField->SetControlDefault(orv::Any());
        else
        {
            sal_uInt32 nKey = 0;
            // HasTextFormat also fills in nKey, the format key the conversion below needs. A
            // Boolean default is stored as the text "1" or "0" whatever the format.
            if (HasTextFormat(pField, nKey) || pBool)
                pField->SetControlDefault(orv::Any(sDefault));
            else
            {
                try
                {
                    const double fValue =
                        GetFormatter()->convertStringToNumber(sal_Int32(nKey), sDefault);
                    // The formatter counts dates from its own null date, so the number is moved to
                    // the standard one before it is stored. GetDefaultText undoes this for
                    // display.
                    pField->SetControlDefault(orv::Any(AddNullDateOffset(fValue, nKey)));
                }
                catch (const orv::Exception&)
                {
                    // text the formatter cannot read as a number is kept as text
                    pField->SetControlDefault(orv::Any(sDefault));
                }
            }
        }
    }

    auto* pRequired = rowAs<OPropListBoxCtrl>(m_pControls[FIELD_ROW_REQUIRED]);
    // Three things forbid nulls: Yes in the required row, a primary key, or a Boolean list in its
    // two-entry form. If none applies, for instance because the required row is absent, the column
    // is stored as nullable.
    const bool bNoNulls = (pRequired && pRequired->GetSelectEntryPos() == 0) ||
                          pField->IsPrimaryKey() || (pBool && pBool->GetEntryCount() == 2);
    pField->SetIsNullable(bNoNulls ? ColumnValue::NO_NULLS : ColumnValue::NULLABLE);

    if (auto* pAuto = rowAs<OPropListBoxCtrl>(m_pControls[FIELD_ROW_AUTOINCREMENT]))
        pField->SetAutoIncrement(pAuto->GetSelectEntryPos() == 0);
    // Length takes precedence because both rows write the same property; storing both would let
    // one overwrite the other.
    if (auto* pLength = rowAs<OPropNumericEditCtrl>(m_pControls[FIELD_ROW_LENGTH]))
        pField->SetPrecision(sal_Int32(pLength->GetValue()));
    else if (auto* pPrecision = rowAs<OPropNumericEditCtrl>(m_pControls[FIELD_ROW_PRECISION]))
        pField->SetPrecision(sal_Int32(pPrecision->GetValue()));
    if (auto* pScale = rowAs<OPropNumericEditCtrl>(m_pControls[FIELD_ROW_SCALE]))
        pField->SetScale(sal_Int32(pScale->GetValue()));
    if (Window* pName = m_pControls[FIELD_ROW_NAME])
        pField->SetName(pName->GetText());
    Window* pStatement = m_pControls[FIELD_ROW_AUTOINCREMENT_STATEMENT];
    if (pStatement && AllowsAutoIncrementStatement())
        pField->SetAutoIncrementCreation(pStatement->GetText());
}

// Gives the text a property currently has on the page, which may differ from the field description
// until StoreColumn has run. An absent row and an unknown id both give an empty text.
OUString OFieldDescControl::GetValueText(sal_uInt16 nValueId) const
{
    auto selected = [this](sal_uInt16 nRow)
    {
        auto* pList = rowAs<ListBox>(m_pControls[nRow]);
        return pList ? pList->GetSelectEntry() : OUString();
    };
    auto text = [this](sal_uInt16 nRow)
    { return m_pControls[nRow] ? m_pControls[nRow]->GetText() : OUString(); };
    switch (nValueId)
    {
    case FIELD_PROPERTY_REQUIRED:
        return selected(FIELD_ROW_REQUIRED);
    case FIELD_PROPERTY_NUMTYPE:
        return selected(FIELD_ROW_NUMTYPE);
    case FIELD_PROPERTY_AUTOINC:
        return selected(FIELD_ROW_AUTOINCREMENT);
    case FIELD_PROPERTY_BOOL_DEFAULT:
        return selected(FIELD_ROW_BOOL_DEFAULT);
    case FIELD_PROPERTY_TYPE:
        return selected(FIELD_ROW_TYPE);
    case FIELD_PROPERTY_DEFAULT:
        return text(FIELD_ROW_DEFAULT);
    case FIELD_PROPERTY_PRECISION:
        return text(FIELD_ROW_PRECISION);
    case FIELD_PROPERTY_SCALE:
        return text(FIELD_ROW_SCALE);
    case FIELD_PROPERTY_FORMAT:
        return text(FIELD_ROW_FORMAT);
    case FIELD_PROPERTY_COLUMNNAME:
        return text(FIELD_ROW_NAME);
    case FIELD_PROPERTY_AUTOINCREMENT:
        return text(FIELD_ROW_AUTOINCREMENT_STATEMENT);
    case FIELD_PROPERTY_LENGTH:
    {
        // Read as a number, so the result is plain digits, whereas precision and scale are
        // returned as the control displays them.
        auto* pLength = rowAs<OPropNumericEditCtrl>(m_pControls[FIELD_ROW_LENGTH]);
        return pLength ? OUString::number(pLength->GetValue()) : OUString();
    }
    default:
        return OUString();
    }
}

void OFieldDescControl::SetRowsReadOnly(bool bReadOnly)
{
    for (sal_uInt16 nRow = 0; nRow < FIELD_ROW_COUNT; ++nRow)
    {
        if (nRow == FIELD_ROW_BOOL_DEFAULT)
            continue;
        if (m_pLabels[nRow])
            m_pLabels[nRow]->Enable(!bReadOnly);
        // The format sample was disabled when it was made and must not be enabled by leaving
        // read-only mode.
        if (m_pControls[nRow] && nRow != FIELD_ROW_FORMAT)
            m_pControls[nRow]->Enable(!bReadOnly);
    }
    if (m_pFormat)
        m_pFormat->Enable(!bReadOnly);
}

void OFieldDescControl::RefreshFormatPreview(TableFieldDescription* pField)
{
    // Passing false asks for a sample: a column without a default still shows something here, such
    // as the value 0 in a number format.
    if (pField && m_pControls[FIELD_ROW_FORMAT])
        m_pControls[FIELD_ROW_FORMAT]->SetText(GetDefaultText(pField, false));
}

void OFieldDescControl::PrepareFormatter()
{
    SetFormatterEvaluationMode(GetFormatter());
}

// ---- number formats -----------------------------------------------------------------------

namespace
{

orv::Reference<util::XNumberFormats>
formatsOf(const orv::Reference<util::XNumberFormatter>& xFormatter)
{
    const orv::Reference<util::XNumberFormatsSupplier> xSupplier =
        xFormatter->getNumberFormatsSupplier();
    // Thrown instead of returning null so that the callers' catch blocks handle this like any
    // other formatter failure.
    if (!xSupplier.is())
        throw orv::RuntimeException(u"the formatter has no formats", nullptr);
    return xSupplier->getNumberFormats();
}

// The days between the standard null date and the formatter's null date.
double nullDateOffset(const orv::Reference<util::XNumberFormatter>& xFormatter)
{
    return dbtools::DBTypeConversion::toDays(
        dbtools::DBTypeConversion::getNULLDate(xFormatter->getNumberFormatsSupplier()),
        dbtools::DBTypeConversion::getStandardDate());
}

orv::Reference<util::XNumberFormatter>
requireFormatter(const orv::Reference<util::XNumberFormatter>& xFormatter)
{
    // Lets HasTextFormat and GetDefaultText treat a missing formatter as one more failure inside
    // their try blocks.
    if (!xFormatter.is())
        throw orv::RuntimeException(u"no number formatter", nullptr);
    return xFormatter;
}

} // namespace

// rFormatKey is an output too: it receives the column's format key or, if none is set, the default
// for its type. The description itself is not changed.
bool OFieldDescControl::HasTextFormat(TableFieldDescription* pField, sal_uInt32& rFormatKey)
{
    try
    {
        rFormatKey = sal_uInt32(pField->GetFormatKey());
        const orv::Reference<util::XNumberFormatter> xFormatter = requireFormatter(GetFormatter());
        if (rFormatKey == 0)
        {
            // Key 0 means no format was chosen, so one is derived from type, scale, currency flag
            // and locale.
            const orv::Reference<util::XNumberFormatTypes> xTypes(formatsOf(xFormatter),
                                                                  orv::QUERY);
            rFormatKey = sal_uInt32(dbtools::getDefaultNumberFormat(
                pField->GetType(), pField->GetScale(), pField->IsCurrency(), xTypes, GetLocale()));
        }
        return comphelper::getNumberFormatType(xFormatter, sal_Int32(rFormatKey)) ==
               NumberFormat::TEXT;
    }
    catch (const orv::Exception&)
    {
        // without a formatter that can say otherwise, a value is text
        return true;
    }
}

// The counterpart of the subtraction in GetDefaultText. If the offset were -2, an entered date
// numbered 40000 would be stored as 39998 and shown as 40000 again.
double OFieldDescControl::AddNullDateOffset(double fValue, sal_uInt32 nKey)
{
    const orv::Reference<util::XNumberFormatter> xFormatter = GetFormatter();
    // A bit test, so formats that combine a date with other kinds are shifted as well.
    if (comphelper::getNumberFormatType(xFormatter, sal_Int32(nKey)) & NumberFormat::DATE)
        fValue += nullDateOffset(xFormatter);
    return fValue;
}

// Serves two rows. For the default row the result is the default itself, empty if there is none;
// for the format row it is a sample of how the format looks. No formatter error gets out of this
// method.
OUString OFieldDescControl::GetDefaultText(TableFieldDescription* pField, bool bForDefaultRow)
{
    const orv::Any aDefault = pField->GetControlDefault();
    if (bForDefaultRow && !aDefault.hasValue())
        return OUString();
    if (bForDefaultRow && !GetFormatter().is())
    {
        // Without number formats the default shows as it is kept: a text, or a number in
        // plain digits.
        OUString sText;
        double fNumber = 0;
        if (aDefault >>= sText)
            return sText;
        if (!(aDefault >>= fNumber))
            return OUString();
        // Whole numbers lose their fraction: 5.0 shows as "5", 2.5 keeps its decimals.
        return fNumber == double(sal_Int64(fNumber)) ? OUString::number(sal_Int64(fNumber))
                                                     : OUString::number(fNumber);
    }
    try
    {
        double fValue = 0;
        sal_uInt32 nKey = 0;
        const bool bTextFormat = HasTextFormat(pField, nKey);
        OUString sValue;
        const bool bIsString = aDefault >>= sValue;
        const orv::Reference<util::XNumberFormatter> xFormatter = requireFormatter(GetFormatter());
        if (!bIsString)
            aDefault >>= fValue; // the numeric values widen; anything else stays 0
        else if (!sValue.isEmpty() && !bTextFormat)
        {
            // A text kept as the default of a column of a number format shows as it is.
            try
            {
                // A failure here is caught separately, because the outer handler would show an
                // empty text and hide the stored default.
                fValue = xFormatter->convertStringToNumber(sal_Int32(nKey), sValue);
            }
            catch (const orv::Exception&)
            {
                cppo::logDroppedException();
                return sValue;
            }
        }

        OUString sFormat;
        const orv::Reference<com::tav::quor::beans::XPropertySet> xFormat =
            formatsOf(xFormatter)->getByKey(sal_Int32(nKey));
        if (xFormat.is())
            xFormat->getPropertyValue(u"FormatString") >>= sFormat;

        if (!bTextFormat)
        {
            lang::Locale aLocale;
            comphelper::getNumberFormatProperty(xFormatter, sal_Int32(nKey), u"Locale") >>= aLocale;
            // Stored dates count from the standard null date, the previewer from the formatter's,
            // so the offset added when storing is taken off again.
            if (comphelper::getNumberFormatType(xFormatter, sal_Int32(nKey)) & NumberFormat::DATE)
                fValue -= nullDateOffset(xFormatter);
            // A formatter without preview support throws here, and the outer handler turns that
            // into an empty text.
            const orv::Reference<util::XNumberFormatPreviewer> xPreviewer(xFormatter,
                                                                          orv::QUERY_THROW);
            return xPreviewer->convertNumberToPreviewString(sFormat, fValue, aLocale, true);
        }
        // In a text format an empty string, and equally a default that is not text, gives an empty
        // default row.
        if (bForDefaultRow && sValue.isEmpty())
            return OUString();
        // Without a default the format row uses the format code itself as sample text.
        const OUString aText = sValue.isEmpty() ? sFormat : sValue;
        // A text the format cannot lay out shows as it is rather than vanish from the page.
        try
        {
            const OUString aShown = xFormatter->formatString(sal_Int32(nKey), aText);
            return aShown.isEmpty() ? aText : aShown;
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
            return aText;
        }
    }
    catch (const orv::Exception&)
    {
        // a value that cannot be shown shows as nothing
        return OUString();
    }
}

// Keeps the translated words out of the description: the stored form is "1" or "0" in any user
// interface language. Everything else, including the "none" entry, becomes an empty text.
OUString OFieldDescControl::ToStoredBool(const OUString& rText) const
{
    if (rText == m_aNo)
        return u"0";
    if (rText == m_aYes)
        return u"1";
    return OUString();
}

// Accepts display form as well as stored form, so applying it twice does no harm. "1" gives Yes,
// and an empty or unknown text gives the "none" entry.
OUString OFieldDescControl::ToDisplayBool(const OUString& rText) const
{
    if (rText == m_aYes || rText == u"1")
        return m_aYes;
    if (rText == m_aNo || rText == u"0")
        return m_aNo;
    return ModuleResString(STR_VALUE_NONE);
}

// ---- focus and changes --------------------------------------------------------------------

IMPL_LINK(OFieldDescControl, ControlEvent, void*, pArg)
{
    const auto* pEvent = static_cast<const VclWindowEvent*>(pArg);
    if (pEvent->GetId() == VCLEVENT_WINDOW_GETFOCUS)
        OnRowFocused(pEvent->GetWindow());
    else if (pEvent->GetId() == VCLEVENT_WINDOW_LOSEFOCUS)
        OnRowLeft(pEvent->GetWindow());
    return 0;
}

// Sets the starting point for OnRowLeft by saving the control's value, and shows its help.
void OFieldDescControl::OnRowFocused(Window* pControl)
{
    OUString sHelp;
    if (auto* pHelp = dynamic_cast<OPropertyCtrlHelp*>(pControl))
    {
        sHelp = pHelp->GetHelp();
        if (auto* pList = dynamic_cast<OPropListBoxCtrl*>(pControl))
            pList->SaveValue();
        else if (auto* pEdit = dynamic_cast<Edit*>(pControl))
            pEdit->SaveValue();
    }
    else if (pControl == m_pFormat)
        sHelp = ModuleResString(STR_BUTTON_FORMAT);
    // A control without help leaves the text of the previous one standing.
    if (m_pHelp && !sHelp.isEmpty())
        m_pHelp->SetHelpText(sHelp);
    // Not cleared when the focus leaves, so the clipboard commands still find the row after the
    // focus has moved on. DestroyRow clears it when the control goes.
    m_pActFocusWindow = pControl;
}

// Reports a property only if its value differs from the one saved in OnRowFocused, so passing
// through the rows with the Tab key triggers nothing.
void OFieldDescControl::OnRowLeft(Window* pControl)
{
    bool bChanged = false;
    sal_Int16 nValueId = -1;
    if (auto* pList = dynamic_cast<OPropListBoxCtrl*>(pControl))
    {
        bChanged = pList->IsSelectionChanged();
        nValueId = pList->GetPos();
    }
    else if (auto* pHelp = dynamic_cast<OPropertyCtrlHelp*>(pControl))
    {
        const auto* pEdit = dynamic_cast<Edit*>(pControl);
        bChanged = pEdit && pEdit->GetText() != pEdit->GetSavedValue();
        nValueId = pHelp->GetPos();
    }
    if (bChanged)
        NotifyValueChanged(-1, sal_uInt16(nValueId));
    // Comes after the notification, because the sample is built from the description and not from
    // the control, and whoever is notified may have stored the new default by then.
    if (pControl == m_pControls[FIELD_ROW_DEFAULT])
        RefreshFormatPreview(m_pActFieldDescr);
    NoteFocusLeft(pControl);
}

void OFieldDescControl::NoteFocusLeft(Window* pControl)
{
    // The first window left is kept until GetFocus returns to it or a row is hidden; later ones do
    // not replace it.
    if (!m_pLastFocusWindow)
        m_pLastFocusWindow = pControl;
    // The text stays while the focus is within the help bar itself.
    if (m_pHelp && !m_pHelp->HasChildPathFocus())
        m_pHelp->SetHelpText(OUString());
}

IMPL_LINK(OFieldDescControl, ListSelectHdl, ListBox*, pListBox)
{
    OnListSelect(pListBox);
    return 0;
}

void OFieldDescControl::OnListSelect(ListBox* pListBox)
{
    // A list may still send a selection when no column is displayed, and there is nothing to apply
    // it to.
    if (!m_pActFieldDescr)
        return;
    if (auto* pList = dynamic_cast<OPropListBoxCtrl*>(pListBox);
        pList && pList->IsSelectionChanged())
        MarkModified(true);
    TableFieldDescription& rField = *m_pActFieldDescr;
    if (pListBox == m_pControls[FIELD_ROW_REQUIRED])
    {
        if (auto* pBool = rowAs<OPropListBoxCtrl>(m_pControls[FIELD_ROW_BOOL_DEFAULT]))
        {
            OUString sStored;
            rField.GetControlDefault() >>= sStored;
            // Yes in the required row removes the "none" entry. The value comes from the
            // description: with no stored default, choosing Yes leaves the Boolean list at No.
            SetDefaultSelection(*pBool, pListBox->GetSelectEntryPos() == 0, ToDisplayBool(sStored));
        }
    }
    else if (pListBox == m_pControls[FIELD_ROW_AUTOINCREMENT])
    {
        // Position 1 is No: the statement row is traded for the default row and, where the type
        // and key allow it, the required row. The else branch does the reverse. The AutoValue list
        // itself is not touched, so it outlives its own handler.
        if (pListBox->GetSelectEntryPos() == 1)
        {
            HideRow(FIELD_ROW_AUTOINCREMENT_STATEMENT);
            if (rField.IsPrimaryKey())
                HideRow(FIELD_ROW_REQUIRED);
            else if (rField.GetTypeInfo() && rField.GetTypeInfo()->bNullable)
            {
                ShowRow(FIELD_ROW_REQUIRED);
                // A newly made required row starts at No, so the column's real setting has to be
                // selected again.
                if (auto* pRequired = rowAs<ListBox>(m_pControls[FIELD_ROW_REQUIRED]))
                    pRequired->SelectEntryPos(rField.IsNullable() ? 1 : 0);
            }
            ShowRow(FIELD_ROW_DEFAULT);
        }
        else
        {
            HideRow(FIELD_ROW_REQUIRED);
            HideRow(FIELD_ROW_DEFAULT);
            ShowRow(FIELD_ROW_AUTOINCREMENT_STATEMENT);
        }
        // New rows have neither position nor visibility yet, and removed ones have left gaps.
        ArrangeRows();
    }
    else if (pListBox == m_pControls[FIELD_ROW_TYPE])
    {
        rField.AdoptTypeInfo(GetTypeInfoAt(pListBox->GetSelectEntryPos()), true, false);
        // May delete and rebuild rows of the old type. The type row is not among them, so pListBox
        // stays valid while its handler runs. The notification follows, when the column already
        // has its new type.
        DisplayColumn(&rField);
        NotifyValueChanged(-1, FIELD_PROPERTY_TYPE);
    }
}

IMPL_LINK_NOARG(OFieldDescControl, FormatClickHdl)
{
    OnFormatClicked();
    return 0;
}

void OFieldDescControl::OnFormatClicked()
{
    if (!m_pActFieldDescr)
        return;
    TableFieldDescription& rField = *m_pActFieldDescr;
    const orv::Reference<util::XNumberFormatter> xFormatter = GetFormatter();
    // The dialog needs the formatter object behind the interface. If it cannot be reached, the
    // button does nothing.
    QvNumberFormatsSupplierObj* pSupplier =
        xFormatter.is()
            ? QvNumberFormatsSupplierObj::getImplementation(xFormatter->getNumberFormatsSupplier())
            : nullptr;
    if (!pSupplier)
        return;
    sal_Int32 nKey = rField.GetFormatKey();
    // The description holds a justification, as the dialog's alignment page does.
    sal_uInt16 nJustify = sal_uInt16(rField.GetAlign());
    sal_uInt16 nPageFlags = 0;
    if (!RunColumnFormatDialog(this, pSupplier->GetNumberFormatter(), rField.GetType(), nKey,
                               nJustify, nPageFlags, true))
        return;
    // Confirming the dialog without changing anything must not mark the table as modified.
    if (nKey == rField.GetFormatKey() && nJustify == rField.GetAlign())
        return;
    rField.SetFormatKey(nKey);
    rField.SetAlign(nJustify);
    MarkModified(true);
    RefreshFormatPreview(&rField);
}

// ---- clipboard ----------------------------------------------------------------------------

Edit* OFieldDescControl::AsTextRow(Window* pControl) const
{
    if (!pControl)
        return nullptr;
    // List boxes and the format button are left out, so they give null and the clipboard commands
    // do not apply to them.
    for (sal_uInt16 nRow :
         {FIELD_ROW_DEFAULT, FIELD_ROW_FORMAT, FIELD_ROW_LENGTH, FIELD_ROW_PRECISION,
          FIELD_ROW_SCALE, FIELD_ROW_NAME, FIELD_ROW_AUTOINCREMENT_STATEMENT})
        if (m_pControls[nRow] == pControl)
            return dynamic_cast<Edit*>(pControl);
    return nullptr;
}

bool OFieldDescControl::CanCopy() const
{
    const Edit* pEdit = AsTextRow(m_pActFocusWindow);
    return pEdit && !pEdit->GetSelected().isEmpty();
}

// Cutting is offered for a read-only row too; Cut then copies the selection and leaves the text in
// place.
bool OFieldDescControl::CanCut() const
{
    return CanCopy();
}

bool OFieldDescControl::CanPaste() const
{
    return AsTextRow(m_pActFocusWindow) && GetParent() && ClipboardHoldsText(*GetParent());
}

void OFieldDescControl::Copy()
{
    if (!CanCopy())
        return;
    guikit::TextDataObject::CopyStringTo(AsTextRow(m_pActFocusWindow)->GetSelected(),
                                         GetClipboard());
}

void OFieldDescControl::Cut()
{
    if (!CanCut())
        return;
    Edit* pEdit = AsTextRow(m_pActFocusWindow);
    // The selection must reach the clipboard before DeleteSelected discards it.
    guikit::TextDataObject::CopyStringTo(pEdit->GetSelected(), GetClipboard());
    if (!pEdit->IsReadOnly())
        pEdit->DeleteSelected();
}

// ---- layout -------------------------------------------------------------------------------

void OFieldDescControl::ArrangeRows()
{
    // Counts just the rows present, so absent rows leave no empty lines.
    sal_uInt16 nLine = 0;
    Window* pPrevious = nullptr;
    // The tab order follows the lines: each control comes right after the one above it.
    auto stack = [&pPrevious](Window* pWindow)
    {
        pWindow->SetZOrder(pPrevious, pPrevious ? WINDOW_ZORDER_BEFORE : WINDOW_ZORDER_FIRST);
        pPrevious = pWindow;
    };
    for (const RowPlace& rPlace : ROW_ORDER)
    {
        Window* pControl = m_pControls[rPlace.nRow];
        if (!pControl)
            continue;
        PlaceControl(m_pLabels[rPlace.nRow], nLine, 0);
        PlaceControl(pControl, nLine, rPlace.nKind);
        stack(pControl);
        // Puts the button right after its sample in the tab order; it shares the sample's line and
        // does not advance nLine.
        if (rPlace.nRow == FIELD_ROW_FORMAT && m_pFormat)
            stack(m_pFormat);
        ++nLine;
    }
    // The button takes its place from the sample, 5 pixels to its right, so this has to wait until
    // the loop has positioned the sample.
    if (m_pFormat && m_pControls[FIELD_ROW_FORMAT])
    {
        const Window& rSample = *m_pControls[FIELD_ROW_FORMAT];
        m_pFormat->SetPosPixel(Point(rSample.GetPosPixel().X() + rSample.GetSizePixel().Width() + 5,
                                     rSample.GetPosPixel().Y()));
        m_pFormat->Show();
    }
    // At the end of the order the scroll bars do not come between the rows.
    m_aVertScroll.SetZOrder(nullptr, WINDOW_ZORDER_LAST);
    m_aHorzScroll.SetZOrder(nullptr, WINDOW_ZORDER_LAST);
}

void OFieldDescControl::PlaceControl(Window* pControl, sal_uInt16 nLine, sal_uInt16 nKind)
{
    const long nHeight = RowHeight();
    const long nGap = RowGap();
    // the left-aligned columns are in pixels, the right-aligned width in font units
    const long nRightWidth = LogicToPixel(Size(m_nWidth, 0), MapMode(MAP_APPFONT)).Width();
    long nWidth = 0;
    long nX = 0;
    long nControlHeight = nHeight;
    auto column = [&](long nLeftWidth)
    {
        nWidth = m_bRightAligned ? nRightWidth : nLeftWidth;
        // Left-aligned controls start at pixel 178, 18 pixels past the 160 pixel wide labels.
        // Right-aligned ones end at the page's right edge.
        nX = m_bRightAligned ? GetSizePixel().Width() - nWidth : 178;
    };
    switch (nKind)
    {
    case 0:
        nWidth = 160;
        break;
    case 1:
        column(100);
        break;
    case 2:
        column(100);
        nControlHeight = nHeight * 3 / 2;
        break;
    case 3:
        column(250);
        break;
    case 4:
        column(225);
        break;
    default:
        nWidth = m_bRightAligned ? nRightWidth : 160;
        break;
    }
    const long nY = nLine * nHeight + (nLine + 1) * nGap + (nKind == 0 ? 1 : 0);
    pControl->SetSizePixel(Size(nWidth, nControlHeight));
    pControl->SetPosSizePixel(Point(nX, nY), pControl->GetSizePixel());
    pControl->Show();
}

sal_uInt16 OFieldDescControl::CountRows() const
{
    sal_uInt16 nCount = 0;
    for (sal_uInt16 nRow : SCROLLED_ROWS)
        if (m_pControls[nRow])
            ++nCount;
    // The format row is missing from SCROLLED_ROWS and is counted through its button, which is
    // made and deleted together with it.
    return m_pFormat ? nCount + 1 : nCount;
}

// Works out which bars are needed, their ranges and their places. It can reset a thumb but moves
// no row, so ScrollRows has to be called afterwards.
void OFieldDescControl::UpdateScrollBars()
{
    const Size aSize = GetSizePixel();
    const long nHScrollHeight = m_aHorzScroll.GetOptimalSize().Height();
    const long nVScrollWidth = m_aVertScroll.GetOptimalSize().Width();
    const long nLine = RowGap() + RowHeight();

    long nRight = 0;
    for (sal_uInt16 nRow : SCROLLED_ROWS)
        if (const Window* pControl = m_pControls[nRow])
            nRight =
                std::max(nRight, pControl->GetPosPixel().X() + pControl->GetSizePixel().Width());
    if (m_pFormat)
        nRight = std::max(nRight, m_pFormat->GetPosPixel().X() + m_pFormat->GetSizePixel().Width());
    // Scrolled rows stand 20 pixels further left per thumb step. Adding that back gives the
    // unscrolled edge: 360 with the thumb at 2 is really 400.
    nRight += 20 * m_aHorzScroll.GetThumbPos();
    bool bNeedHScroll = aSize.Width() < nRight;

    const sal_uInt16 nActive = CountRows();
    auto visibleLines = [&]() {
        // Reads bNeedHScroll by reference, so a second call accounts for a bar added since. With
        // height 300, gap 8 and pitch 28 there are 10 lines; a 16 pixel bar leaves 9.
        return sal_uInt16((aSize.Height() - RowGap() - (bNeedHScroll ? nHScrollHeight : 0)) /
                          nLine);
    };
    sal_uInt16 nVisible = visibleLines();
    const bool bNeedVScroll = nVisible < nActive;
    if (bNeedVScroll)
    {
        // The vertical bar takes width, which can make the horizontal bar necessary; that one
        // takes height, so the visible lines are counted again.
        if (!bNeedHScroll && aSize.Width() - nVScrollWidth < nRight)
        {
            bNeedHScroll = true;
            nVisible = visibleLines();
        }
        // The range is the number of lines that do not fit: 12 rows with 10 visible give 2 steps.
        m_aVertScroll.SetRangeMax(nActive - nVisible);
        m_aVertScroll.SetPosSizePixel(Point(aSize.Width() - nVScrollWidth, 0),
                                      Size(nVScrollWidth, aSize.Height()));
        m_aVertScroll.Show();
    }
    else
    {
        m_aVertScroll.Hide();
        m_aVertScroll.SetRangeMax(0);
        // Back to 0, so that the following ScrollRows returns the rows to their unscrolled places.
        m_aVertScroll.SetThumbPos(0);
    }
    if (bNeedHScroll)
    {
        const long nWidth = bNeedVScroll ? aSize.Width() - nVScrollWidth : aSize.Width();
        // Rounded up so that the last pixels can be reached: 45 hidden pixels give (45 + 19) / 20
        // = 3 steps.
        m_aHorzScroll.SetRangeMax((nRight - nWidth + 19) / 20);
        m_aHorzScroll.SetPosSizePixel(Point(0, aSize.Height() - nHScrollHeight),
                                      Size(nWidth, nHScrollHeight));
        m_aHorzScroll.Show();
    }
    else
    {
        m_aHorzScroll.Hide();
        m_aHorzScroll.SetRangeMax(0);
        m_aHorzScroll.SetThumbPos(0);
    }
}

// Moves the rows by the difference between the current thumb positions and those of the last call,
// so a second call without a thumb change does nothing.
void OFieldDescControl::ScrollRows()
{
    long nDX = 0;
    long nDY = 0;
    if (m_nOldHThumb != m_aHorzScroll.GetThumbPos())
    {
        // Moving the thumb from 1 to 3 gives (1 - 3) * 20 = -40, so the contents shift left by 40
        // pixels.
        nDX = (m_nOldHThumb - m_aHorzScroll.GetThumbPos()) * 20;
        m_nOldHThumb = sal_Int32(m_aHorzScroll.GetThumbPos());
    }
    if (m_nOldVThumb != m_aVertScroll.GetThumbPos())
    {
        nDY = (m_nOldVThumb - m_aVertScroll.GetThumbPos()) * (RowGap() + RowHeight());
        m_nOldVThumb = sal_Int32(m_aVertScroll.GetThumbPos());
    }
    if (!nDX && !nDY)
        return;
    auto move = [nDX, nDY](Window* pWindow)
    {
        if (pWindow)
            pWindow->SetPosPixel(pWindow->GetPosPixel() + Point(nDX, nDY));
    };
    for (sal_uInt16 nRow : SCROLLED_ROWS)
    {
        if (!m_pLabels[nRow])
            continue;
        move(m_pLabels[nRow]);
        move(m_pControls[nRow]);
    }
    // Handled apart from the loop because the format row is not in SCROLLED_ROWS and has a third
    // window to move along.
    if (m_pLabels[FIELD_ROW_FORMAT])
    {
        move(m_pLabels[FIELD_ROW_FORMAT]);
        move(m_pControls[FIELD_ROW_FORMAT]);
        move(m_pFormat);
    }
}

IMPL_LINK_NOARG(OFieldDescControl, ScrollHdl)
{
    ScrollRows();
    return 0;
}

void OFieldDescControl::Resize()
{
    // A larger window can make a bar disappear and reset its thumb; ScrollRows then moves the rows
    // back accordingly.
    UpdateScrollBars();
    ScrollRows();
}

void OFieldDescControl::GetFocus()
{
    TabPage::GetFocus();
    if (m_pLastFocusWindow)
    {
        Window* pRefocus = m_pLastFocusWindow;
        // Cleared before GrabFocus, so that focus events raised by that call find no remembered
        // window and the next row left can be noted.
        m_pLastFocusWindow = nullptr;
        pRefocus->GrabFocus();
    }
}

void OFieldDescControl::LoseFocus()
{
    // Null stands for the page itself: no row is remembered, but the help text is cleared if the
    // focus is not in the help bar.
    NoteFocusLeft(nullptr);
    TabPage::LoseFocus();
}

// ---- help bar -----------------------------------------------------------------------------

OTableDesignHelpBar::OTableDesignHelpBar(Window* pParent) : Window(pParent, WB_BORDER) {}

// The text is kept because Paint draws it anew each time; Invalidate merely requests that. An
// empty text clears the bar.
void OTableDesignHelpBar::SetHelpText(const OUString& rText)
{
    m_sHelpText = rText;
    Invalidate();
}

void OTableDesignHelpBar::Paint(const Rectangle&)
{
    // The whole text is drawn, whatever part was invalidated, 2 pixels in from the top left corner
    // and wrapped at word ends to the width of the bar.
    DrawText(Rectangle(Point(2, 2), GetOutputSizePixel()), m_sHelpText,
             TEXT_DRAW_LEFT | TEXT_DRAW_TOP | TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK);
}

} // namespace dared
