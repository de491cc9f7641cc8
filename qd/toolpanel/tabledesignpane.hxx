// The table design pane: the previews of the document's table designs and the options that say
// which parts of a table use a design's special styles, for the selected table or a new one.
#pragma once

#include <guikit/bitmap.hxx>
#include <guikit/ctrl.hxx>
#include <shapekit/svdotable.hxx>

#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>

#include <array>
#include <memory>

class CheckBox;
class FixedLine;
class ValueSet;

namespace qd
{
class ViewShellBase;

/** The parts of a table that take the special styles, in the order of TableOption. */
using TableOptionFlags = std::array<bool, qdr::table::TABLE_OPTION_COUNT>;

/** The 56 by 31 pixel picture of a design (cell styles by area) as a 5 by 5 table with these
    options, on white or, on a dark slide, on black. */
Bitmap CreateTableDesignPreview(
    const com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>& xDesign,
    const TableOptionFlags& rFlags, bool bDark);

class TableDesignPane : public Control
{
public:
    // Local ids of the controls in the pane's resource; the value set is made by the pane.
    enum : sal_uInt16
    {
        FL_TABLE_OPTIONS = 1,
        CB_HEADER_ROW,
        CB_TOTAL_ROW,
        CB_BANDED_ROWS,
        CB_FIRST_COLUMN,
        CB_LAST_COLUMN,
        CB_BANDED_COLUMNS,
        FL_STYLE_DESIGNS,
        CT_TABLE_STYLES
    };

    /** In a dialog the pane only records the choice; ApplyTableStyle and ApplyTableOptions then
        carry it out. */
    TableDesignPane(::Window* pParent, ViewShellBase& rBase, bool bInDialog);
    ~TableDesignPane() override;

    void Resize() override;
    void DataChanged(const DataChangedEvent& rEvent) override;

    /** The one marked object of the main view when it is a table. */
    qdr::table::QdrTableObj* GetSelectedTable() const { return mpSelectedTable; }
    ValueSet& GetDesigns() { return *mpDesigns; }
    CheckBox& GetOptionBox(qdr::table::TableOption eOption);
    /** The design names in the order of the previews (item id = position + 1). */
    com::tav::quor::orv::Sequence<rtl::OUString> GetDesignNames() const;

    /** Gives the selected table the picked design (one undo step), or inserts a new table with
        it when none is selected. */
    void ApplyTableStyle();
    /** Gives the selected table the options of the check boxes (one undo step). */
    void ApplyTableOptions();
    bool IsStyleChanged() const { return mbStyleChanged; }
    bool IsOptionsChanged() const { return mbOptionsChanged; }

    void FindSelectedTable();
    void UpdateTableControls();
    void FillDesignPreviews();

private:
    DECL_LINK(SelectDesign, void*);
    DECL_LINK(ClickOption, void*);
    DECL_LINK(EventMultiplexerListener, void*);
    void UpdateLayout();
    TableOptionFlags CurrentFlags() const;
    bool IsBackgroundDark() const;

    ViewShellBase& mrBase;
    const bool mbInDialog;
    std::unique_ptr<ValueSet> mpDesigns;
    std::array<long, CT_TABLE_STYLES + 1> maResourceY{};
    qdr::table::QdrTableObj* mpSelectedTable = nullptr;
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess> mxDesignFamily;
    bool mbStyleChanged = false;
    bool mbOptionsChanged = false;
};

/** The pane for the task pane. */
std::unique_ptr<::Window> CreateTableDesignPaneWindow(::Window* pParent, ViewShellBase& rBase);
/** The modal dialog of drawings: the pane's choice is applied on OK; returns whether it was. */
bool ShowTableDesignDialog(::Window* pParent, ViewShellBase& rBase);
} // namespace qd
