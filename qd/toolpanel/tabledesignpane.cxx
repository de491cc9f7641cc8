// The table design pane and dialog: design previews drawn from the designs' cell styles, the six
// option boxes, and the designs and options given to the selected table as undo steps.

#include <toolpanel/tabledesignpane.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>
#include <drawviewsh/tablecalls.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/event.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/valueset.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/items.hxx>
#include <shapekit/boxitem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <cppo/exception.hxx>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace style = com::tav::quor::style;
using qdr::table::QdrTableObj;
using qdr::table::TableOption;

namespace
{
constexpr sal_uInt16 RID_TABLE_DESIGN_PANE = 20976;
constexpr sal_uInt16 SID_INSERT_TABLE = 10141, SID_UNDO = 5701, SID_REDO = 5700;
// The design name argument of the insert table command.
constexpr sal_uInt16 SID_TABLE_STYLE = 11088;
// Five cells of 11 by 6 take 55 by 30; the one extra pixel each way holds the right and bottom
// border lines of the last column and row.
constexpr long PREVIEW_WIDTH = 56, PREVIEW_HEIGHT = 31, CELL_WIDTH = 11, CELL_HEIGHT = 6;
// Added to both sides of an item's size. UpdateLayout gives it up when the spaced previews do not
// fit.
constexpr long ITEM_SPACING = 10;

// The cell styles a preview draws, as the design's areas give them.
enum PreviewStyle
{
    // These values index PREVIEW_AREAS and the style arrays, so a change of order here has to be
    // made in PREVIEW_AREAS too.
    FIRST_ROW,
    LAST_ROW,
    FIRST_COLUMN,
    LAST_COLUMN,
    EVEN_ROWS,
    ODD_ROWS,
    EVEN_COLUMNS,
    ODD_COLUMNS,
    BODY,
    BACKGROUND,
    PREVIEW_STYLE_COUNT
};
// The design's area of each style; even bands have none of their own and show the body.
constexpr const char16_t* PREVIEW_AREAS[PREVIEW_STYLE_COUNT] = {
    u"first-row", u"last-row", u"first-column", u"last-column", nullptr,
    u"odd-rows",  nullptr,     u"odd-columns",  u"body",        nullptr,
};

// What a preview needs of a cell style. An empty fill lets the preview's background show, an empty
// text colour means the default one, black or white by the background.
struct CellInfo
{
    std::optional<Color> oFill;
    std::optional<Color> oText;
    QvxBoxItem aBorders;
};

// Reads one area of a design. The result is empty when the area has no name, the design is missing
// or lacks the area, or the style is not a QdStyleSheet; styleOfCell then falls back to a weaker
// style.
std::optional<CellInfo> cellInfoOf(const orv::Reference<container::XNameAccess>& xDesign,
                                   const char16_t* pArea)
{
    if (!pArea || !xDesign.is() || !xDesign->hasByName(pArea))
        return std::nullopt;
    orv::Reference<style::XStyle> xStyle;
    xDesign->getByName(pArea) >>= xStyle;
    const auto* pSheet = dynamic_cast<const QdStyleSheet*>(xStyle.get());
    if (!pSheet)
        return std::nullopt;
    // The cast is there to call GetItemSet on a const sheet; the set is just read.
    const QfxItemSet& rSet = const_cast<QdStyleSheet*>(pSheet)->GetItemSet();
    CellInfo aInfo;
    // Other fill styles than solid leave oFill empty, as the preview paints plain colours.
    const auto* pFillStyle = rSet.GetItem<XFillStyleItem>(XATTR_FILLSTYLE);
    if (pFillStyle && pFillStyle->GetValue() == XFILL_SOLID)
        if (const auto* pFill = rSet.GetItem<XFillColorItem>(XATTR_FILLCOLOR))
            aInfo.oFill = pFill->GetColorValue();
    // An automatic colour counts as none, so that the text stays readable on a dark page as well
    // as a light one.
    if (const auto* pText = rSet.GetItem<QvxColorItem>(EE_CHAR_COLOR))
        if (pText->GetValue().GetColor() != COL_AUTO)
            aInfo.oText = pText->GetValue();
    if (const auto* pBox = rSet.GetItem<QvxBoxItem>(QDRATTR_TABLE_BORDER))
        aInfo.aBorders = *pBox;
    return aInfo;
}

using CellMatrix = std::optional<CellInfo>[5][5];

// Picks the strongest style whose option is on and which the design has: first row, last row,
// first column, last column, banded rows, banded columns, then body. With both bandings on, cell
// (1, 1) takes the odd row's style; cell (2, 1) has no even row style and takes the odd column's.
// Rows and columns count from 0, header included. The result refers into rStyles, which must
// outlive it, and may be empty when there is no body.
const std::optional<CellInfo>&
styleOfCell(const std::optional<CellInfo> (&rStyles)[PREVIEW_STYLE_COUNT],
            const TableOptionFlags& rFlags, int nRow, int nCol)
{
    using namespace qdr::table;
    if (rFlags[TABLE_OPTION_FIRST_ROW] && nRow == 0 && rStyles[FIRST_ROW])
        return rStyles[FIRST_ROW];
    if (rFlags[TABLE_OPTION_LAST_ROW] && nRow == 4 && rStyles[LAST_ROW])
        return rStyles[LAST_ROW];
    if (rFlags[TABLE_OPTION_FIRST_COLUMN] && nCol == 0 && rStyles[FIRST_COLUMN])
        return rStyles[FIRST_COLUMN];
    if (rFlags[TABLE_OPTION_LAST_COLUMN] && nCol == 4 && rStyles[LAST_COLUMN])
        return rStyles[LAST_COLUMN];
    if (rFlags[TABLE_OPTION_BANDING_ROWS] && rStyles[nRow % 2 ? ODD_ROWS : EVEN_ROWS])
        return rStyles[nRow % 2 ? ODD_ROWS : EVEN_ROWS];
    if (rFlags[TABLE_OPTION_BANDING_COLUMNS] && rStyles[nCol % 2 ? ODD_COLUMNS : EVEN_COLUMNS])
        return rStyles[nCol % 2 ? ODD_COLUMNS : EVEN_COLUMNS];
    return rStyles[BODY];
}

// Outer and inner line together; a missing line counts as 0 and so loses against any real one.
sal_uInt32 widthOf(const std::optional<QvxBorderLine>& rLine)
{
    return rLine ? sal_uInt32(rLine->nOutWidth) + rLine->nInWidth : 0;
}

// A shared edge is drawn once, by the cell whose line is wider (the first of equal ones).
void drawBorders(VirtualDevice& rDev, const CellMatrix& rCells)
{
    // One side of a cell, the neighbour's side on the same edge, and the step to that neighbour.
    struct Side
    {
        QvxBoxLine eSide, eOpposite;
        int nDx, nDy;
    };
    static constexpr Side SIDES[] = {{BOX_LINE_TOP, BOX_LINE_BOTTOM, 0, -1},
                                     {BOX_LINE_BOTTOM, BOX_LINE_TOP, 0, 1},
                                     {BOX_LINE_LEFT, BOX_LINE_RIGHT, -1, 0},
                                     {BOX_LINE_RIGHT, BOX_LINE_LEFT, 1, 0}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
        {
            if (!rCells[r][c])
                continue;
            for (const Side& s : SIDES)
            {
                const std::optional<QvxBorderLine>& rLine = rCells[r][c]->aBorders.GetLine(s.eSide);
                if (widthOf(rLine) == 0)
                    continue;
                const int nr = r + s.nDy, nc = c + s.nDx;
                if (nr >= 0 && nr < 5 && nc >= 0 && nc < 5 && rCells[nr][nc])
                {
                    const sal_uInt32 nOther =
                        widthOf(rCells[nr][nc]->aBorders.GetLine(s.eOpposite));
                    // On equal widths the cell to the left or above draws. If (0, 0) has a bottom
                    // line of 5 and (1, 0) a top line of 5, the first draws it and the second,
                    // looking up with nDy -1, skips it. Outer edges and edges to cells without
                    // style have no rival.
                    if (nOther > widthOf(rLine) ||
                        (nOther == widthOf(rLine) && (s.nDx < 0 || s.nDy < 0)))
                        continue;
                }
                // The right edge of a cell has the same x as the left edge of the next, and
                // likewise for bottom and top. Whichever cell wins, the line lands on the same
                // pixels.
                const long x = CELL_WIDTH * c, y = CELL_HEIGHT * r;
                rDev.SetLineColor(rLine->aColor);
                switch (s.eSide)
                {
                case BOX_LINE_TOP:
                    rDev.DrawLine(Point(x, y), Point(x + CELL_WIDTH, y));
                    break;
                case BOX_LINE_BOTTOM:
                    rDev.DrawLine(Point(x, y + CELL_HEIGHT),
                                  Point(x + CELL_WIDTH, y + CELL_HEIGHT));
                    break;
                case BOX_LINE_LEFT:
                    rDev.DrawLine(Point(x, y), Point(x, y + CELL_HEIGHT));
                    break;
                case BOX_LINE_RIGHT:
                    rDev.DrawLine(Point(x + CELL_WIDTH, y), Point(x + CELL_WIDTH, y + CELL_HEIGHT));
                    break;
                }
            }
        }
}

// The page's own background, else its master's, when it is a solid fill.
bool isPageDark(const QdPage& rPage)
{
    // Walks from the page to its master and lets the first solid background decide. A background
    // with another fill is passed over like a missing one. The walk ends at a master page, and
    // with no solid fill found the page counts as light.
    for (const QdPage* p = &rPage; p;
         p = p->TRG_HasMasterPage() ? static_cast<const QdPage*>(p->TRG_GetMasterPagePtr())
                                    : nullptr)
    {
        const QdrObject* pBack = p->GetBackgroundObj();
        if (!pBack)
            pBack = p->GetPresObj(PRESOBJ_BACKGROUND);
        if (pBack)
        {
            const QfxItemSet& rSet = pBack->GetMergedItemSet();
            if (static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue() ==
                XFILL_SOLID)
                return static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR))
                    .GetColorValue()
                    .IsDark();
        }
        if (p->IsMasterPage())
            break;
    }
    return false;
}

/** A design and options before and after a change of a table. */
class TableFormatUndo : public QdrUndoAction
{
public:
    // The new state is read from the table right here, so the action has to be created after the
    // change, with the old state saved before it. The table is held by reference and must outlive
    // the action.
    TableFormatUndo(QdrTableObj& rTable, rtl::OUString aOldDesign, const TableOptionFlags& rOld)
        : QdrUndoAction(*rTable.GetModel()), mrTable(rTable), maOldDesign(std::move(aOldDesign)),
          maOld(rOld)
    {
        TakeNew();
    }
    void TakeNew()
    {
        maNewDesign = mrTable.GetDesignName();
        for (int i = 0; i < qdr::table::TABLE_OPTION_COUNT; ++i)
            maNew[size_t(i)] = mrTable.GetOption(TableOption(i));
    }
    void Undo() override { set(maOldDesign, maOld); }
    void Redo() override { set(maNewDesign, maNew); }

private:
    // Puts back the design and all options together, so one class serves both kinds of change; the
    // part that did not change is the same before and after. The broadcast comes last, when the
    // table is complete again.
    void set(const rtl::OUString& rDesign, const TableOptionFlags& rFlags)
    {
        mrTable.SetDesignName(rDesign);
        for (int i = 0; i < qdr::table::TABLE_OPTION_COUNT; ++i)
            mrTable.SetOption(TableOption(i), rFlags[size_t(i)]);
        mrTable.BroadcastObjectChange();
    }
    QdrTableObj& mrTable;
    rtl::OUString maOldDesign, maNewDesign;
    TableOptionFlags maOld, maNew;
};

// A copy of the table's options, taken before a change for the undo action and the comparison.
TableOptionFlags optionsOf(const QdrTableObj& rTable)
{
    TableOptionFlags a{};
    for (int i = 0; i < qdr::table::TABLE_OPTION_COUNT; ++i)
        a[size_t(i)] = rTable.GetOption(TableOption(i));
    return a;
}

/** The previews: a value set whose items are pictures. */
class DesignPreviewSet : public ValueSet
{
public:
    explicit DesignPreviewSet(::Window* pParent) : ValueSet(pParent, WB_TABSTOP) {}
    std::vector<Bitmap> maPreviews; // by item id - 1
    // Clears the whole area, then draws each item: first the selection box, then the picture
    // centred on it. In an item of 70 by 45 the picture starts 7 pixels in from the left and the
    // top, which leaves the selection visible as a frame. An id without a picture shows its box
    // alone.
    void Paint(const Rectangle&) override
    {
        SetLineColor();
        SetFillColor(GetBackground().GetColor());
        DrawRect(Rectangle(Point(), GetOutputSizePixel()));
        for (sal_uInt16 nPos = 0; nPos < GetItemCount(); ++nPos)
        {
            const sal_uInt16 nId = GetItemId(nPos);
            const Rectangle aBox = GetItemRect(nId);
            if (IsItemSelected(nId))
            {
                SetLineColor(Color(guikit::look::HIGHLIGHT));
                SetFillColor(Color(guikit::look::CHECKED));
                DrawRect(aBox);
            }
            if (nId >= 1 && nId <= maPreviews.size())
                DrawBitmap(Point(aBox.Left() + (aBox.GetWidth() - PREVIEW_WIDTH) / 2,
                                 aBox.Top() + (aBox.GetHeight() - PREVIEW_HEIGHT) / 2),
                           maPreviews[nId - 1]);
        }
    }
};
} // namespace

// Reads each area's style once, resolves the 25 cells from them, then paints background, fills,
// text strokes and borders. The borders come last because a fill painted later would cover the
// edge it shares with its neighbour.
Bitmap CreateTableDesignPreview(const orv::Reference<container::XNameAccess>& xDesign,
                                const TableOptionFlags& rFlags, bool bDark)
{
    std::optional<CellInfo> aStyles[PREVIEW_STYLE_COUNT];
    for (int i = 0; i < PREVIEW_STYLE_COUNT; ++i)
        aStyles[i] = cellInfoOf(xDesign, PREVIEW_AREAS[i]);
    CellMatrix aCells;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            aCells[r][c] = styleOfCell(aStyles, rFlags, r, c);

    VirtualDevice aDev(24);
    aDev.SetOutputSizePixel(Size(PREVIEW_WIDTH, PREVIEW_HEIGHT));
    aDev.SetLineColor();
    aDev.SetFillColor(Color(bDark ? COL_BLACK : COL_WHITE));
    aDev.DrawRect(Rectangle(Point(), Size(PREVIEW_WIDTH, PREVIEW_HEIGHT)));
    const Color aDefaultText(bDark ? COL_WHITE : COL_BLACK);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
        {
            const long x = CELL_WIDTH * c, y = CELL_HEIGHT * r;
            const std::optional<CellInfo>& rInfo = aCells[r][c];
            if (rInfo && rInfo->oFill)
            {
                // The line colour has to be cleared for each cell, as the text stroke of the
                // previous one set it.
                aDev.SetLineColor();
                aDev.SetFillColor(*rInfo->oFill);
                aDev.DrawRect(Rectangle(Point(x, y), Size(CELL_WIDTH, CELL_HEIGHT)));
            }
            aDev.SetLineColor(rInfo && rInfo->oText ? *rInfo->oText : aDefaultText);
            // A stroke 2 pixels in from the left stands for the cell's text; it is drawn for cells
            // without any style too.
            aDev.DrawLine(Point(x + 2, y + 3), Point(x + 9, y + 3));
        }
    drawBorders(aDev, aCells);
    return aDev.GetBitmap(Point(), Size(PREVIEW_WIDTH, PREVIEW_HEIGHT));
}

// Builds the controls from the resource, adds the preview set, finds the designs, starts listening
// and shows the current selection. A control missing from the resource ends the construction with
// a DialogResourceError.
TableDesignPane::TableDesignPane(::Window* pParent, ViewShellBase& rBase, bool bInDialog)
    : Control(pParent), mrBase(rBase), mbInDialog(bInDialog)
{
    std::string aLabel;
    const rtl::OUString aText = ReadWindowResource(QdResId(RID_TABLE_DESIGN_PANE), aLabel);
    const WindowResourceHeader aHead = BuildWindowFromResourceText(
        *this, std::u16string_view(aText.getStr(), aText.getLength()), aLabel, "Control");
    SetSizePixel(Size(aHead.nWidth, aHead.nHeight));
    for (sal_uInt16 nId = FL_TABLE_OPTIONS; nId <= FL_STYLE_DESIGNS; ++nId)
    {
        ::Window* pChild = FindChildById(nId);
        if (!pChild)
            throw DialogResourceError("the table design pane has no control " +
                                      std::to_string(nId));
        // The positions must be saved before UpdateLayout first moves the controls: it places the
        // options by their distances in the resource.
        maResourceY[nId] = pChild->GetPosPixel().Y();
    }
    mpDesigns = std::make_unique<DesignPreviewSet>(this);
    mpDesigns->SetAccessibleName(QdResId(20974).toString());
    // 60 by 35, the picture with 2 pixels around it; UpdateLayout sets the final size.
    mpDesigns->SetItemSizePixel(Size(PREVIEW_WIDTH + 4, PREVIEW_HEIGHT + 4));
    mpDesigns->SetSelectHdl(LINK(this, TableDesignPane, SelectDesign));
    mpDesigns->Show();
    for (int i = 0; i < qdr::table::TABLE_OPTION_COUNT; ++i)
        GetOptionBox(TableOption(i)).SetClickHdl(LINK(this, TableDesignPane, ClickOption));
    try
    {
        if (QdDrawDocument* pDoc = mrBase.GetDocument())
            if (QdStyleSheetPool* pPool = pDoc->GetQdStyleSheetPool();
                pPool && pPool->hasByName(u"table"))
                mxDesignFamily.set(pPool->getByName(u"table"), orv::QUERY);
    }
    catch (const orv::RuntimeException&)
    {
        // Without designs the previews stay empty and picking does nothing.
        cppo::logDroppedException();
    }
    if (std::shared_ptr<tools::EventMultiplexer> pMultiplexer = mrBase.GetEventMultiplexer())
        pMultiplexer->AddEventListener(LINK(this, TableDesignPane, EventMultiplexerListener),
                                       tools::EventMultiplexerEvent::EventEditViewSelection |
                                           tools::EventMultiplexerEvent::EventCurrentPage |
                                           tools::EventMultiplexerEvent::EventMainViewRemoved |
                                           tools::EventMultiplexerEvent::EventMainViewAdded |
                                           tools::EventMultiplexerEvent::EventShapeRemoved);
    FindSelectedTable();
    // FindSelectedTable updates the controls only when the table changes. This call fills them
    // also when no table is marked.
    UpdateTableControls();
}

// The listener is taken off before the previews go, since its handler fills them.
TableDesignPane::~TableDesignPane()
{
    if (std::shared_ptr<tools::EventMultiplexer> pMultiplexer = mrBase.GetEventMultiplexer())
        pMultiplexer->RemoveEventListener(LINK(this, TableDesignPane, EventMultiplexerListener));
    mpDesigns.reset();
}

// The box ids run on from CB_HEADER_ROW in the order of TableOption, so the two orders must be
// kept alike. A missing box throws, so callers get a usable reference.
CheckBox& TableDesignPane::GetOptionBox(TableOption eOption)
{
    auto* pBox =
        dynamic_cast<CheckBox*>(FindChildById(sal_uInt16(int(CB_HEADER_ROW) + int(eOption))));
    if (!pBox)
        throw DialogResourceError("the table design pane has no option box " +
                                  std::to_string(int(eOption)));
    return *pBox;
}

// Empty without a design family. Callers take name i for the preview with id i + 1, and the
// previews are numbered by getByIndex, so this order has to agree with the family's index order.
orv::Sequence<rtl::OUString> TableDesignPane::GetDesignNames() const
{
    const orv::Reference<container::XNameAccess> xNames(mxDesignFamily, orv::QUERY);
    return xNames.is() ? xNames->getElementNames() : orv::Sequence<rtl::OUString>();
}

// A table counts as selected when it is the one and only marked object. Anything else, including
// no main view, gives null. The controls are refreshed just when the table differs from the last
// one, which spares redrawing all previews on each selection event.
void TableDesignPane::FindSelectedTable()
{
    QdrTableObj* pTable = nullptr;
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    if (const View* pView = pMain ? pMain->GetView() : nullptr)
    {
        const QdrMarkList& rMarks = pView->GetMarkedObjectList();
        if (rMarks.GetMarkCount() == 1)
            pTable = dynamic_cast<QdrTableObj*>(rMarks.GetMark(0)->GetMarkedQdrObj());
    }
    if (pTable != mpSelectedTable)
    {
        mpSelectedTable = pTable;
        UpdateTableControls();
    }
}

// With a table the flags come from the boxes, not from the table: in the dialog the two differ
// until OK, and the previews should follow the clicks. Without a table the defaults apply.
TableOptionFlags TableDesignPane::CurrentFlags() const
{
    TableOptionFlags a{};
    for (int i = 0; i < qdr::table::TABLE_OPTION_COUNT; ++i)
        a[size_t(i)] =
            mpSelectedTable
                ? const_cast<TableDesignPane*>(this)->GetOptionBox(TableOption(i)).IsChecked()
                : qdr::table::TABLE_OPTION_DEFAULTS[i];
    return a;
}

// The boxes must be set first, because FillDesignPreviews reads the flags from them through
// CurrentFlags. The layout comes after the filling, as it counts the items, and the selection
// last, since the filling brings back the former one.
void TableDesignPane::UpdateTableControls()
{
    for (int i = 0; i < qdr::table::TABLE_OPTION_COUNT; ++i)
    {
        CheckBox& rBox = GetOptionBox(TableOption(i));
        rBox.Check(mpSelectedTable ? mpSelectedTable->GetOption(TableOption(i))
                                   : qdr::table::TABLE_OPTION_DEFAULTS[i]);
        rBox.Enable(mpSelectedTable != nullptr);
    }
    FillDesignPreviews();
    UpdateLayout();
    // Id 0 stands for no selection; it remains when there is no table or its design is not in the
    // family.
    sal_uInt16 nSelect = 0;
    if (mpSelectedTable)
    {
        const orv::Sequence<rtl::OUString> aNames = GetDesignNames();
        for (sal_Int32 i = 0; i < aNames.getLength(); ++i)
            if (aNames[i] == mpSelectedTable->GetDesignName())
                nSelect = sal_uInt16(i + 1);
    }
    mpDesigns->SelectItem(nSelect);
}

bool TableDesignPane::IsBackgroundDark() const
{
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    const QdPage* pPage = pMain ? pMain->GetActualPage() : nullptr;
    return pPage && isPageDark(*pPage);
}

// Redraws all previews for the current options and page background. The selected id is saved
// before Clear and set again at the end, or dropped if it is beyond the item count. The cast
// relies on the constructor having made a DesignPreviewSet.
void TableDesignPane::FillDesignPreviews()
{
    auto& rSet = static_cast<DesignPreviewSet&>(*mpDesigns);
    const sal_uInt16 nSelected = rSet.GetSelectItemId();
    rSet.Clear();
    rSet.maPreviews.clear();
    const TableOptionFlags aFlags = CurrentFlags();
    const bool bDark = IsBackgroundDark();
    const sal_Int32 nCount = mxDesignFamily.is() ? mxDesignFamily->getCount() : 0;
    // Ids are the index plus 1 in 16 bits; the bound keeps the highest at 0xFFFE.
    for (sal_Int32 i = 0; i < nCount && i < 0xFFFE; ++i)
    {
        orv::Reference<container::XNameAccess> xDesign;
        try
        {
            mxDesignFamily->getByIndex(i) >>= xDesign;
        }
        catch (const orv::RuntimeException&)
        {
            // A design that cannot be read is left out.
            cppo::logDroppedException();
            continue;
        }
        rSet.maPreviews.push_back(CreateTableDesignPreview(xDesign, aFlags, bDark));
        rSet.InsertItem(sal_uInt16(i + 1), rtl::OUString());
    }
    rSet.SelectItem(nSelected <= rSet.GetItemCount() ? nSelected : 0);
    rSet.Invalidate();
}

// Gives the picked design to the selected table, or, with no table, asks for a new table in that
// design. Nothing happens without a pick.
void TableDesignPane::ApplyTableStyle()
{
    const sal_uInt16 nId = mpDesigns->GetSelectItemId();
    const orv::Sequence<rtl::OUString> aNames = GetDesignNames();
    if (nId == 0 || nId > aNames.getLength())
        return;
    const rtl::OUString aName = aNames[nId - 1];
    QfxViewFrame* pFrame = mrBase.GetViewFrame();
    if (!mpSelectedTable)
    {
        if (pFrame && pFrame->GetDispatcher() && mrBase.GetMainViewShell())
        {
            const QfxStringItem aStyle(SID_TABLE_STYLE, aName);
            // The command runs asynchronously, so the table does not exist yet when this returns.
            pFrame->GetDispatcher()->Execute(SID_INSERT_TABLE, QFX_CALLMODE_ASYNCHRON, {&aStyle});
        }
        return;
    }
    // Picking the design the table already has leaves no empty undo step.
    if (mpSelectedTable->GetDesignName() == aName || !mpSelectedTable->GetModel())
        return;
    // The old state has to be copied before SetDesignName, and the undo action built after it,
    // because its constructor reads the new state from the table.
    const rtl::OUString aOld = mpSelectedTable->GetDesignName();
    const TableOptionFlags aOldFlags = optionsOf(*mpSelectedTable);
    mpSelectedTable->SetDesignName(aName);
    mpSelectedTable->BroadcastObjectChange();
    if (mpSelectedTable->GetModel()->IsUndoEnabled())
        mpSelectedTable->GetModel()->AddUndo(
            new TableFormatUndo(*mpSelectedTable, aOld, aOldFlags));
    // Makes the undo and redo commands show their state anew.
    if (pFrame)
    {
        pFrame->GetBindings().Invalidate(SID_UNDO);
        pFrame->GetBindings().Invalidate(SID_REDO);
    }
}

// Carries the boxes over to the table as a single undo step, whatever the number of options that
// differ. The design is the same before and after, so its present name serves as the old one.
void TableDesignPane::ApplyTableOptions()
{
    if (!mpSelectedTable || !mpSelectedTable->GetModel())
        return;
    const TableOptionFlags aOld = optionsOf(*mpSelectedTable), aNew = CurrentFlags();
    if (aOld == aNew)
        return;
    for (int i = 0; i < qdr::table::TABLE_OPTION_COUNT; ++i)
        mpSelectedTable->SetOption(TableOption(i), aNew[size_t(i)]);
    mpSelectedTable->BroadcastObjectChange();
    if (mpSelectedTable->GetModel()->IsUndoEnabled())
        mpSelectedTable->GetModel()->AddUndo(
            new TableFormatUndo(*mpSelectedTable, mpSelectedTable->GetDesignName(), aOld));
    if (QfxViewFrame* pFrame = mrBase.GetViewFrame())
    {
        pFrame->GetBindings().Invalidate(SID_UNDO);
        pFrame->GetBindings().Invalidate(SID_REDO);
    }
}

IMPL_LINK_NOARG(TableDesignPane, SelectDesign)
{
    // The flag tells the dialog at OK that a design was picked; in the pane the design is applied
    // at once.
    mbStyleChanged = true;
    if (!mbInDialog)
        ApplyTableStyle();
    return 0;
}

IMPL_LINK_NOARG(TableDesignPane, ClickOption)
{
    mbOptionsChanged = true;
    if (!mbInDialog)
        ApplyTableOptions();
    // The previews depend on the options, so they are drawn again, in the dialog too, where the
    // table has not changed yet.
    FillDesignPreviews();
    return 0;
}

IMPL_LINK(TableDesignPane, EventMultiplexerListener, void*, pData)
{
    const auto* pEvent = static_cast<const tools::EventMultiplexerEvent*>(pData);
    if (!pEvent)
        return 0;
    switch (pEvent->meEventId)
    {
    case tools::EventMultiplexerEvent::EventMainViewRemoved:
        // the old view's marks are gone with it
        mpSelectedTable = nullptr;
        // The boxes must be disabled here: the fall through to FindSelectedTable compares with the
        // null just set and would update nothing if no new table is found.
        UpdateTableControls();
        [[fallthrough]];
    case tools::EventMultiplexerEvent::EventEditViewSelection:
    case tools::EventMultiplexerEvent::EventCurrentPage:
    case tools::EventMultiplexerEvent::EventMainViewAdded:
    case tools::EventMultiplexerEvent::EventShapeRemoved:
        FindSelectedTable();
        break;
    default:
        break;
    }
    return 0;
}

void TableDesignPane::Resize()
{
    UpdateLayout();
}

// The margins are converted from font units, so changed settings can move the controls.
void TableDesignPane::DataChanged(const DataChangedEvent& rEvent)
{
    Control::DataChanged(rEvent);
    UpdateLayout();
}

// Places the designs' heading, the previews and the options from top to bottom. It needs both
// headings and the preview set, and leaves everything alone while the pane has no width.
void TableDesignPane::UpdateLayout()
{
    const Size aPane = GetOutputSizePixel();
    // the resource sizes the pane before the previews exist
    if (aPane.Width() <= 0 || !mpDesigns)
        return;
    const Point aMargin = LogicToPixel(Point(3, 3), MapMode(MAP_APPFONT));
    const long mx = aMargin.X(), my = aMargin.Y();
    ::Window* pLine = FindChildById(FL_STYLE_DESIGNS);
    ::Window* pOptions = FindChildById(FL_TABLE_OPTIONS);
    if (!pLine || !pOptions)
        return;
    // the designs' heading on top, the previews below it, the options at the bottom
    const long nOptionsHeight =
        maResourceY[CB_BANDED_COLUMNS] +
        GetOptionBox(qdr::table::TABLE_OPTION_BANDING_COLUMNS).GetSizePixel().Height() -
        maResourceY[FL_TABLE_OPTIONS];
    pLine->SetPosSizePixel(Point(mx, my),
                           Size(aPane.Width() - 2 * mx, pLine->GetSizePixel().Height()));
    const long nSetTop = my + pLine->GetSizePixel().Height() + my;
    // Wide enough for one spaced item, 56 + 4 + 10 = 70, even when the pane is narrower.
    const long nSetWidth = std::max(PREVIEW_WIDTH + 4 + ITEM_SPACING, aPane.Width() - 2 * mx);
    // What the pane's height leaves between the heading and the options. The dialog sets no limit,
    // so there the spaced size is taken at once.
    const long nRoom = mbInDialog ? LONG_MAX : aPane.Height() - nSetTop - nOptionsHeight - 2 * my;
    // The value set has no scroll bar: where the spaced previews do not all fit, they close up.
    Size aItem;
    sal_uInt16 nColumns = 1;
    long nSetHeight = 0;
    // Tries the spaced items, then the close ones. For 8 designs at width 220, items of 70 by 45
    // make 3 columns and 3 rows, 135 high; with room for 120 that fails, and items of 60 by 35
    // need 105, which fits. If neither fits, the close size stays.
    for (const long nSpacing : {ITEM_SPACING, 0L})
    {
        aItem = Size(PREVIEW_WIDTH + 4 + nSpacing, PREVIEW_HEIGHT + 4 + nSpacing);
        nColumns = sal_uInt16(std::max<long>(1, nSetWidth / aItem.Width()));
        // Rounds up: 8 items in 3 columns give (8 + 2) / 3 = 3 rows. An empty set keeps one row.
        const long nRows = std::max<long>(1, (mpDesigns->GetItemCount() + nColumns - 1) / nColumns);
        nSetHeight = nRows * aItem.Height();
        if (nSetHeight <= nRoom)
            break;
    }
    // Cut to the room there is, but at least one row high, so in a very low pane the options are
    // pushed down instead.
    if (!mbInDialog)
        nSetHeight = std::min(nSetHeight, std::max<long>(aItem.Height(), nRoom));
    mpDesigns->SetItemSizePixel(aItem);
    mpDesigns->SetColCount(nColumns);
    mpDesigns->SetPosSizePixel(Point(mx, nSetTop), Size(nSetWidth, nSetHeight));
    const long nOptionsTop = nSetTop + nSetHeight + my;
    for (sal_uInt16 nId = FL_TABLE_OPTIONS; nId <= CB_BANDED_COLUMNS; ++nId)
        if (::Window* pChild = FindChildById(nId))
        {
            const long x = nId == FL_TABLE_OPTIONS ? mx : 2 * mx;
            // Each option keeps its distance from the options' heading in the resource: with the
            // heading at 100 and a box at 112 there, a new top of 200 puts the box at 212. The
            // boxes are indented by one more margin than the heading.
            pChild->SetPosSizePixel(
                Point(x, nOptionsTop + maResourceY[nId] - maResourceY[FL_TABLE_OPTIONS]),
                Size(aPane.Width() - x - mx, pChild->GetSizePixel().Height()));
        }
}

// Passing false makes each pick and click act on the document at once.
std::unique_ptr<::Window> CreateTableDesignPaneWindow(::Window* pParent, ViewShellBase& rBase)
{
    return std::make_unique<TableDesignPane>(pParent, rBase, false);
}

// Runs the same pane in a modal dialog, where picks and clicks are collected and applied on OK.
// Cancel returns false and applies none of them. OK returns true even if nothing was changed.
bool ShowTableDesignDialog(::Window* pParent, ViewShellBase& rBase)
{
    ModalDialog aDialog(pParent);
    aDialog.SetText(QdResId(20974).toString());
    TableDesignPane aPane(&aDialog, rBase, true);
    OKButton aOK(&aDialog);
    CancelButton aCancel(&aDialog);
    const Size aPaneSize(300, 260);
    aPane.SetPosSizePixel(Point(0, 0), aPaneSize);
    aPane.Show();
    aOK.SetPosSizePixel(Point(aPaneSize.Width() - 170, aPaneSize.Height() + 6), Size(80, 26));
    aCancel.SetPosSizePixel(Point(aPaneSize.Width() - 85, aPaneSize.Height() + 6), Size(80, 26));
    aOK.Show();
    aCancel.Show();
    // The 38 are the gap of 6 above the buttons, their height of 26 and 6 below.
    aDialog.SetSizePixel(Size(aPaneSize.Width(), aPaneSize.Height() + 38));
    if (aDialog.Execute() != RET_OK)
        return false;
    // Each call adds its own undo step, so changing design and options together takes two undos.
    // Without a selected table the first inserts one and the second does nothing.
    if (aPane.IsStyleChanged())
        aPane.ApplyTableStyle();
    if (aPane.IsOptionsChanged())
        aPane.ApplyTableOptions();
    return true;
}

bool tablecalls::ShowTableDesignDialog(::Window* pParent, ViewShellBase& rBase)
{
    // The qualifier is needed: the plain name would find this very function and call it without
    // end.
    return qd::ShowTableDesignDialog(pParent, rBase);
}
} // namespace qd
