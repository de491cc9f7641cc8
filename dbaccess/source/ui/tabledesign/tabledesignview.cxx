// The table designer's window: the border window with the grid and the field window, their
// layout and the routing of the clipboard commands.
#include <tabledesign/tabledesignview.hxx>

#include <tabledesign/tableeditor.hxx>

#include <misc/stylecolors.hxx>

#include <guikit/event.hxx>

#include <algorithm>

namespace dared
{

using rtl::OUString;

namespace
{
// What a splitter and the lower pane's parts measure.
constexpr long SPLITTER_HEIGHT = 3;
// The header spans y 6 to 21, Paint draws its dividing lines at 24 and 25, and the property page
// starts at 31. Paint and Resize use literal numbers that depend on these, so they have to change
// together.
constexpr long HEADER_TOP = 6;
constexpr long HEADER_HEIGHT = 15;
constexpr long PAGE_LEFT = 6;
constexpr long PAGE_TOP = 31;
// From this width on the help bar stands beside the page: 433 for the page at its narrowest, 12
// for the margins and 100 for the bar make 545.
constexpr long WIDE_PANE = 545;
// In a narrower pane this height is needed to put the help bar below the page: 31 above the page,
// 125 for the page at its lowest and 50 for the bar make 206.
constexpr long TALL_PANE = 206;

// The window itself counts as well as its children; a null focus window counts as outside.
bool contains(const Window& rWindow, const Window* pFocus)
{
    return pFocus && rWindow.IsWindowOrChild(pFocus);
}
} // namespace

// ---- OTableFieldControl --------------------------------------------------------------------

OTableFieldControl::OTableFieldControl(Window* pParent, OTableDesignHelpBar* pHelpBar,
                                       OTableController& rController)
    : OFieldDescControl(pParent, pHelpBar), m_rController(rController)
{
}

OTableFieldControl::~OTableFieldControl()
{
    // Done here because this class's overrides still answer virtual calls; once the base
    // destructor runs, such calls no longer reach them.
    HideAllRows();
}

void OTableFieldControl::ShowRow(sal_uInt16 nRow)
{
    if (nRow != FIELD_ROW_NAME && nRow != FIELD_ROW_TYPE)
        OFieldDescControl::ShowRow(nRow);
}

orv::Reference<com::tav::quor::util::XNumberFormatter> OTableFieldControl::GetFormatter()
{
    return m_rController.getNumberFormatter();
}

com::tav::quor::lang::Locale OTableFieldControl::GetLocale() const
{
    // The controller can be without a view; the caller then gets a default-constructed locale
    // instead of the view's.
    const OTableDesignView* pView = m_rController.getDesignView();
    return pView ? pView->getLocale() : com::tav::quor::lang::Locale();
}

// The row passed in is ignored and the grid gets -1 in its place. Until setEditor has been called,
// changes are dropped. The range test relies on the numeric order of the property ids, so a new id
// outside the two bounds would not reach the grid.
void OTableFieldControl::NotifyValueChanged(sal_Int32, sal_uInt16 nValueId)
{
    // The format sample reports no property of its own.
    if (m_pEditor && nValueId >= FIELD_PROPERTY_REQUIRED_ID &&
        nValueId <= FIELD_PROPERTY_AUTOINCREMENT)
        m_pEditor->handleCellChange(-1, nValueId);
}

// Works one way: false is ignored, so the page cannot clear a modified state that the controller
// holds for the whole design.
void OTableFieldControl::MarkModified(bool bModified)
{
    if (bModified)
        m_rController.setModified(true);
}

const TypeInfoMap& OTableFieldControl::GetTypeInfoMap() const
{
    return m_rController.getTypeInfo();
}

TOTypeInfoSP OTableFieldControl::GetTypeInfoAt(sal_Int32 nPos) const
{
    return m_rController.getTypeInfoAt(nPos);
}

// Either source is enough to lock the page, so clearing the pane's own flag does not make it
// writable while the controller is read-only.
bool OTableFieldControl::IsReadOnly() const
{
    return m_bReadOnly || m_rController.isReadOnly();
}

bool OTableFieldControl::AllowsAutoIncrementStatement() const
{
    return m_rController.isAutoIncrementEnabled();
}

OUString OTableFieldControl::GetAutoIncrementStatement() const
{
    return m_rController.getAutoIncrementValue();
}

orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> OTableFieldControl::GetDatabaseMetaData()
{
    return m_rController.getMetaData();
}

orv::Reference<com::tav::quor::qdbc::XConnection> OTableFieldControl::GetConnection()
{
    return m_rController.getConnection();
}

// ---- OTableFieldDescWin ---------------------------------------------------------------------

OTableFieldDescWin::OTableFieldDescWin(Window* pParent, OTableController& rController)
    : TabPage(pParent), m_aHeader(this), m_aHelpBar(this),
      m_aGeneral(this, &m_aHelpBar, rController)
{
    m_aHeader.SetText(u"Field Properties");
    m_aHelpBar.SetHelpId("HID_TAB_DESIGN_HELP_TEXT_FRAME");
    m_aGeneral.SetHelpId("HID_TABLE_DESIGN_TABPAGE_GENERAL");
    m_aHeader.Show();
    m_aHelpBar.Show();
    m_aGeneral.Show();
}

// The members are destroyed after this body in reverse order of declaration, so the page goes
// before the help bar whose address it was given. Keep the bar declared ahead of the page.
OTableFieldDescWin::~OTableFieldDescWin()
{
    m_aGeneral.Hide();
    m_aHeader.Hide();
    m_aHelpBar.Hide();
}

void OTableFieldDescWin::showDescription(TableFieldDescription* pField)
{
    m_aGeneral.DisplayColumn(pField);
}

// A null field, or one that is not the page's current column, is silently skipped, so a column's
// values have to be saved while it is still the one shown.
void OTableFieldDescWin::saveDescription(TableFieldDescription* pField)
{
    // The page's controls hold the values of the column it shows, and of no other.
    if (pField && m_aGeneral.GetCurrentColumn() == pField)
        m_aGeneral.StoreColumn(pField);
}

void OTableFieldDescWin::setPaneReadOnly(bool bReadOnly)
{
    m_aGeneral.setPaneReadOnly(bReadOnly);
    m_aGeneral.SetRowsReadOnly(bReadOnly);
}

// Cutting and pasting require the focus inside the property page, whereas copying goes by the flag
// that PreNotify keeps.
bool OTableFieldDescWin::canCut() const
{
    return m_aGeneral.HasChildPathFocus() && m_aGeneral.CanCut();
}

bool OTableFieldDescWin::canCopy() const
{
    // The help bar has no text selection to copy.
    return !m_bHelpBarActive && m_aGeneral.CanCopy();
}

bool OTableFieldDescWin::canPaste() const
{
    return m_aGeneral.HasChildPathFocus() && m_aGeneral.CanPaste();
}

void OTableFieldDescWin::copySelection()
{
    if (!m_bHelpBarActive)
        m_aGeneral.Copy();
}

void OTableFieldDescWin::cutSelection()
{
    if (m_aGeneral.HasChildPathFocus())
        m_aGeneral.Cut();
}

long OTableFieldDescWin::PreNotify(NotifyEvent& rNEvt)
{
    // The flag turns true for focus on anything in this pane outside the property page, and other
    // events leave it as it was. The event is merely observed and still goes to the base class.
    if (rNEvt.GetType() == EVENT_GETFOCUS)
        m_bHelpBarActive = !contains(m_aGeneral, rNEvt.GetWindow());
    return TabPage::PreNotify(rNEvt);
}

// Chooses one of three layouts: help bar at the right, help bar below, or no help bar when the
// pane is both narrower than 545 and lower than 206. Width is tested first, so a pane that is wide
// and tall gets the bar at the right.
void OTableFieldDescWin::Resize()
{
    const Size aSize = GetOutputSizePixel();
    const long w = aSize.Width();
    const long h = aSize.Height();
    m_aHeader.SetPosSizePixel(Point(0, HEADER_TOP), Size(w, HEADER_HEIGHT));
    Point aHelpPos;
    Size aHelpSize;
    if (w >= WIDE_PANE)
    {
        // At a width of 545 the page gets 433 and the bar 100. From 645 on the page takes the
        // growth and the bar stays at 200; at 800, for instance, the page is 588 wide.
        const long gw = std::max(w - 212, 433L);
        m_aGeneral.SetPosSizePixel(Point(PAGE_LEFT, PAGE_TOP), Size(gw, h - 37));
        aHelpPos = Point(gw + 12, 26);
        aHelpSize = Size(w - gw - 12, h - 26);
    }
    else if (h >= TALL_PANE)
    {
        // At a height of 206 the page gets 125 and the bar 50. From 256 on the bar stays at 100
        // and the page takes the rest.
        const long gh = std::max(h - 131, 125L);
        m_aGeneral.SetPosSizePixel(Point(PAGE_LEFT, PAGE_TOP), Size(w - 12, gh));
        aHelpPos = Point(0, PAGE_TOP + gh);
        aHelpSize = Size(w, h - PAGE_TOP - gh);
    }
    else
        m_aGeneral.SetPosSizePixel(Point(PAGE_LEFT, PAGE_TOP), Size(w - 12, h - 37));
    m_aHelpBar.SetPosSizePixel(aHelpPos, aHelpSize);
    // The size is still zero when neither layout with a bar applied, and the height is not
    // positive in a wide pane of 26 pixels or less; both cases hide the bar.
    if (aHelpSize.Height() > 0)
        m_aHelpBar.Show();
    else
        m_aHelpBar.Hide();
    Invalidate();
}

void OTableFieldDescWin::Paint(const Rectangle& rRect)
{
    TabPage::Paint(rRect);
    const long w = GetOutputSizePixel().Width();
    SetLineColor(Color(COL_GRAY));
    DrawLine(Point(0, 0), Point(w, 0));
    DrawLine(Point(3, 25), Point(w - 6, 25));
    // A white line directly above the gray one gives the divider under the header an engraved
    // look.
    SetLineColor(Color(COL_WHITE));
    DrawLine(Point(3, 24), Point(w - 6, 24));
}

// ---- OTableBorderWindow ---------------------------------------------------------------------

OTableBorderWindow::OTableBorderWindow(Window* pParent, OTableController& rController)
    : Window(pParent, WB_BORDER), m_aSplitter(this, WB_HORZ),
      m_pFieldDesc(new OTableFieldDescWin(this, rController)),
      m_pEditor(new OTableEditorCtrl(this, rController))
{
    SetControlBackground(Color(DATAVIEW_FACE_COLOR));
    m_pEditor->setFieldDescWin(m_pFieldDesc);
    m_aSplitter.SetSplitHdl(LINK(this, OTableBorderWindow, SplitHdl));
    m_aSplitter.Show();
}

// The grid is deleted first because it was handed a pointer to the field window. Both must go
// here, before the base window that is their parent.
OTableBorderWindow::~OTableBorderWindow()
{
    m_pEditor->Hide();
    m_pFieldDesc->Hide();
    delete m_pEditor;
    delete m_pFieldDesc;
}

// Keeps the splitter within the middle third. With a height of 300 it may lie from 100 to 200, and
// a position outside that becomes 195: the grid gets 195, the splitter 3 and the field window 102.
// The position is in pixels and does not scale, so a split at 150 jumps to 395 when the height
// grows to 600.
void OTableBorderWindow::Resize()
{
    const Size aSize = GetOutputSizePixel();
    const long w = aSize.Width();
    const long h = aSize.Height();
    const long nThird = h / 3;
    m_aSplitter.SetDragRectPixel(Rectangle(Point(0, nThird), Size(w, nThird)));
    long nSplit = m_aSplitter.GetSplitPosPixel();
    if (nSplit < nThird || nSplit > 2 * nThird)
        nSplit = 2 * nThird - 5;
    m_aSplitter.SetPosSizePixel(Point(0, nSplit), Size(w, SPLITTER_HEIGHT));
    // Stores the corrected position, which the next Resize reads back as its starting point.
    m_aSplitter.SetSplitPosPixel(nSplit);
    m_pEditor->SetPosSizePixel(Point(0, 0), Size(w, nSplit));
    m_pFieldDesc->SetPosSizePixel(Point(0, nSplit + SPLITTER_HEIGHT),
                                  Size(w, h - nSplit - SPLITTER_HEIGHT));
}

// Moves the splitter to where it was dropped; Resize then lays out both halves around it and
// corrects a position outside the middle third.
IMPL_LINK(OTableBorderWindow, SplitHdl, Splitter*, pSplitter)
{
    m_aSplitter.SetPosPixel(Point(m_aSplitter.GetPosPixel().X(), pSplitter->GetSplitPosPixel()));
    Resize();
    return 0;
}

void OTableBorderWindow::GetFocus()
{
    Window::GetFocus();
    m_pEditor->GrabFocus();
}

// ---- OTableDesignView -----------------------------------------------------------------------

OTableDesignView::OTableDesignView(
    Window* pParent, OTableController& rController,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
    : ODataView(pParent, rController, xORB), m_aLocale{u"en", u"US", u""},
      m_pWin(new OTableBorderWindow(this, rController))
{
    m_pWin->Show();
}

OTableDesignView::~OTableDesignView()
{
    // The member is cleared before the delete, so that a focus event or a command arriving while
    // the children go down finds null in GetEditorCtrl and GetDescWin rather than a half-destroyed
    // window.
    OTableBorderWindow* pWin = m_pWin;
    m_pWin = nullptr;
    delete pWin;
}

void OTableDesignView::initialize()
{
    GetEditorCtrl()->Init();
    GetDescWin()->Show();
    GetEditorCtrl()->Show();
    GetEditorCtrl()->showRow(0, true);
}

// The border window takes the whole area, and the rectangle handed back is empty, at the bottom
// right corner, to show that no space is left.
void OTableDesignView::resizeDocumentView(Rectangle& rPlayground)
{
    m_pWin->SetPosSizePixel(rPlayground.TopLeft(), rPlayground.GetSize());
    rPlayground.SetPos(rPlayground.BottomRight());
    rPlayground.SetSize(Size(0, 0));
}

void OTableDesignView::setReadOnly(bool bReadOnly)
{
    GetDescWin()->setPaneReadOnly(bReadOnly);
    GetEditorCtrl()->setReadOnly(bReadOnly);
}

void OTableDesignView::resyncFieldWindow()
{
    OTableEditorCtrl* pEditor = GetEditorCtrl();
    if (!pEditor)
        return;
    // The open cell is closed before the current row is read and its description shown.
    pEditor->DeactivateCell(true);
    const long nRow = pEditor->GetCurRow();
    std::vector<OTableRowSP>& rRows = pEditor->getRows();
    // The test for a negative row must precede the cast, which would turn -1 into a huge index. A
    // row without a description leaves the field window as it is.
    if (nRow >= 0 && size_t(nRow) < rRows.size() && rRows[size_t(nRow)]->GetActFieldDescr())
        GetDescWin()->showDescription(rRows[size_t(nRow)]->GetActFieldDescr());
}

void OTableDesignView::GetFocus()
{
    ODataView::GetFocus();
    if (GetEditorCtrl())
        GetEditorCtrl()->GrabFocus();
}

// Records which half the clipboard commands go to. Focus on another part of the view, such as the
// splitter, resets it to NONE.
long OTableDesignView::PreNotify(NotifyEvent& rNEvt)
{
    if (rNEvt.GetType() == EVENT_GETFOCUS && m_pWin)
    {
        if (GetDescWin() && contains(*GetDescWin(), rNEvt.GetWindow()))
            m_eChildFocus = DESCRIPTION;
        else if (GetEditorCtrl() && contains(*GetEditorCtrl(), rNEvt.GetWindow()))
            m_eChildFocus = EDITOR;
        else
            m_eChildFocus = NONE;
    }
    return ODataView::PreNotify(rNEvt);
}

// Null when neither half has the focus or the border window is gone; the clipboard queries then
// answer false and the commands do nothing.
IClipboardTest* OTableDesignView::focusedPart() const
{
    switch (m_eChildFocus)
    {
    case DESCRIPTION:
        return GetDescWin();
    case EDITOR:
        return GetEditorCtrl();
    default:
        return nullptr;
    }
}

bool OTableDesignView::canCut() const
{
    const IClipboardTest* p = focusedPart();
    return p && p->canCut();
}

bool OTableDesignView::canCopy() const
{
    const IClipboardTest* p = focusedPart();
    return p && p->canCopy();
}

bool OTableDesignView::canPaste() const
{
    const IClipboardTest* p = focusedPart();
    return p && p->canPaste();
}

void OTableDesignView::copySelection()
{
    if (IClipboardTest* p = focusedPart())
        p->copySelection();
}

void OTableDesignView::cutSelection()
{
    if (IClipboardTest* p = focusedPart())
        p->cutSelection();
}

void OTableDesignView::pasteClipboard()
{
    if (IClipboardTest* p = focusedPart())
        p->pasteClipboard();
}

} // namespace dared
