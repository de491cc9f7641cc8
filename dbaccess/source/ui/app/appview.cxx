// The application window's view: its panes, their layout, the category chooser, the tasks and
// the object lists.
#include <app/appview.hxx>

#include <misc/imageprovider.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/qdb/application/DatabaseObject.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/exception.hxx>
#include <guikit/event.hxx>
#include <guikit/dialog.hxx>
#include <guikit/font.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/menu.hxx>
#include <guikit/metric.hxx>
#include <guikit/split.hxx>
#include <guikit/svapp.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace dared
{

namespace DatabaseObject = com::tav::quor::qdb::application::DatabaseObject;
using rtl::OUString;

namespace
{
// Resource texts of the panes, the categories and the tasks.
enum AppString : sal_uInt32
{
    STR_DATABASE = 19636,
    STR_TASKS = 19637,
    STR_TABLES = 19590,
    STR_QUERIES = 19589,
    STR_FORMS = 19629,
    STR_REPORTS = 19628,
};

// This is the upper bound. layoutObjectLists takes half the list area when that is less, but no
// less than the tool box needs: an area 400 wide gives the preview 200, one 800 wide gives it 240.
constexpr long PREVIEW_WIDTH = 240;
// The menu of the preview modes.
constexpr sal_uInt32 RID_MENU_APP_PREVIEW = 19209;
// The width of a drop-down item's arrow part.
constexpr long DROPDOWN_ARROW = 10;

// The unique ids of the window's parts, by which help and tests find them.
enum AppWindowId : sal_uInt32
{
    UID_APP_DETAIL_VIEW = 39024,
    UID_APP_BORDER_WINDOW = 39026,
    UID_APP_SWAP_WINDOW = 39028,
    UID_APP_CATEGORY_PANEL = 39038,
    UID_APP_TASKS_PANE = 39039,
    UID_APP_LIST_PANE = 39040,
    UID_APP_SPLITTER = 39048,
    HID_APP_PREVIEW_TOOLBOX = 39044,
    HID_APP_DOC_PREVIEW = 39045,
    HID_APP_TABLE_PREVIEW = 39046,
};
constexpr long GAP = 4;

// One creation task as constant data. The two resource ids stand help first, title second, while
// categoryTasks hands them to CreationTask title first, so a new row must keep this order.
struct TaskRow
{
    ElementCategory eCategory;
    const char16_t* pCommand;
    sal_uInt32 nHelp;
    sal_uInt32 nTitle;
    // When set, the task is left out while the controller reports its command disabled, as with
    // DBNewView. Rows without it are listed whatever the command's state.
    bool bHideWhenDisabled;
};

// The creation tasks of each category, in the order they are shown.
constexpr TaskRow TASK_ROWS[] = {
    {Tables, u".orv:DBNewTable", 19642, 19619, false},
    {Tables, u".orv:DBNewTableAutoPilot", 19643, 19620, false},
    {Tables, u".orv:DBNewView", 19634, 19621, true},
    {Queries, u".orv:DBNewQuery", 19632, 19623, false},
    {Queries, u".orv:DBNewQueryAutoPilot", 19641, 19624, false},
    {Queries, u".orv:DBNewQuerySql", 19633, 19627, false},
    {Forms, u".orv:DBNewForm", 19631, 19615, false},
    {Forms, u".orv:DBNewFormAutoPilot", 19644, 19616, false},
    {Reports, u".orv:DBNewReport", 19645, 19617, true},
    {Reports, u".orv:DBNewReportAutoPilot", 19630, 19618, false},
};

// Whatever is not a table, query or form comes out as REPORT, NoCategory included, so callers rule
// NoCategory out first. showObjectList returns early on it, and the entry methods get no list for
// it.
sal_Int32 objectTypeOf(ElementCategory eCategory)
{
    switch (eCategory)
    {
    case Tables:
        return DatabaseObject::TABLE;
    case Queries:
        return DatabaseObject::QUERY;
    case Forms:
        return DatabaseObject::FORM;
    default:
        return DatabaseObject::REPORT;
    }
}

Font boldOf(const Font& rFont)
{
    Font aBold(rFont);
    aBold.SetWeight(WEIGHT_BOLD);
    return aBold;
}
} // namespace

// ---- OTitleWindow -----------------------------------------------------------------------------

namespace
{
const Color BAND_COLOR(0xD8, 0xE0, 0xEC);

// Turns application font units into pixels, so that the title band and its margins grow with the
// font instead of being fixed pixel counts.
Size appFontPixel(const Window& rWindow, long nX, long nY)
{
    return rWindow.LogicToPixel(Size(nX, nY), MapMode(MAP_APPFONT));
}
} // namespace

OTitleWindow::OTitleWindow(Window* pParent, const OUString& rTitle, bool bIndentContent)
    : Window(pParent), m_sTitle(rTitle), m_bIndent(bIndentContent)
{
    SetBackground(Wallpaper(Color(0xF4, 0xF4, 0xF4)));
    // The bold font is set on the window itself, not just while painting, because getRequiredWidth
    // and computeLayout measure the title with the window's current font.
    SetFont(boldOf(GetFont()));
}

OTitleWindow::~OTitleWindow()
{
    // The member is cleared before the child is hidden and deleted: a resize or a focus change
    // that this sets off then finds no child in Resize and GetFocus, instead of one half
    // destroyed.
    Window* pChild = m_pChild;
    m_pChild = nullptr;
    if (pChild)
    {
        pChild->Hide();
        delete pChild;
    }
}

// The title window takes the child over and deletes it in its destructor. The child is placed at
// once by Resize, so the caller need not size it.
void OTitleWindow::setChildWindow(Window* pChild)
{
    m_pChild = pChild;
    Resize();
}

void OTitleWindow::setTitle(const OUString& rTitle)
{
    m_sTitle = rTitle;
    Invalidate();
}

// The title's width with 12 font units of room on either side. OAppBorderWindow uses it as the
// least width of the category panel, so that the title is not cut off.
long OTitleWindow::getRequiredWidth() const
{
    return GetTextWidth(m_sTitle) + 2 * appFontPixel(*this, 12, 0).Width();
}

// Splits the window into a band for the title and the content below. With 6 units = 12 pixels, 3
// units = 6 pixels and a text height of 16, the band is 28 high; in a window of 200 by 300 the
// indented content starts at (13, 41) and measures 178 by 246, the other at (1, 41) and 199 by
// 246. OApplicationDetailView::minimumPaneHeight repeats this sum and must change with it.
OTitleWindow::Layout OTitleWindow::computeLayout() const
{
    const long nX = appFontPixel(*this, 6, 0).Width();
    const long nY = appFontPixel(*this, 0, 3).Height();
    const long nH = GetTextHeight() + 2 * nY;
    const Size aSize = GetOutputSizePixel();
    const long w = aSize.Width();
    const long h = aSize.Height();
    Layout a;
    a.aSpacer = Rectangle(Point(1, 1), Size(nX, nH - 1));
    a.aTopSpacer = Rectangle(Point(nX + 1, 1), Size(w - nX - 2, nY));
    a.aTitle = Rectangle(Point(nX + 1, nY + 1), Size(w - nX - 2, nH - nY - 1));
    a.aContent = m_bIndent ? Rectangle(Point(nX + 1, nH + nX + 1),
                                       Size(w - (2 * nX - 2), h - (2 * nX + 2) - nH))
                           : Rectangle(Point(1, nH + nX + 1), Size(w - 1, h - (2 * nX + 2) - nH));
    return a;
}

void OTitleWindow::Paint(const Rectangle&)
{
    const Layout a = computeLayout();
    SetLineColor();
    SetFillColor(BAND_COLOR);
    // In a narrow window the widths, computed as the window's width less the margins, go to zero
    // or below. Such parts are skipped rather than drawn.
    for (const Rectangle& r : {a.aSpacer, a.aTopSpacer, a.aTitle})
        if (r.GetWidth() > 0 && r.GetHeight() > 0)
            DrawRect(r);
    SetTextColor(Color(0, 0, 0));
    DrawText(a.aTitle, m_sTitle, TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
}

void OTitleWindow::Resize()
{
    if (!m_pChild)
        return;
    const Rectangle aContent = computeLayout().aContent;
    // computeLayout subtracts margins without a lower limit, so a small window can yield negative
    // sizes. They are cut to zero before they reach the child.
    m_pChild->SetPosSizePixel(aContent.TopLeft(), Size(std::max(0L, aContent.GetWidth()),
                                                       std::max(0L, aContent.GetHeight())));
}

// The title window has no use for keys itself. Handing the focus down lets a caller grab it on the
// pane and reach the list or icons inside.
void OTitleWindow::GetFocus()
{
    Window::GetFocus();
    if (m_pChild)
        m_pChild->GrabFocus();
}

// ---- OApplicationIconControl ------------------------------------------------------------------

OApplicationIconControl::OApplicationIconControl(Window* pParent) : Control(pParent, WB_TABSTOP)
{
    // The entry numbers 0 to 3 are the values of ElementCategory from Tables to Reports. The
    // labels are plain here and get their mnemonics later, in createMnemonics.
    for (int i = 0; i < 4; ++i)
    {
        m_aImages[size_t(i)] = ImageProvider::getFolderImage(objectTypeOf(categoryOf(i)), false);
        m_aLabels[size_t(i)] = labelOf(categoryOf(i));
    }
    SetBackground(Wallpaper(Color(0xFF, 0xFF, 0xFF)));
}

// A cast is enough because entry numbers and category values agree: 2 gives Forms. Anything
// outside 0 to 3, such as the -1 for no choice, gives NoCategory.
ElementCategory OApplicationIconControl::categoryOf(int nEntry)
{
    return nEntry >= 0 && nEntry < 4 ? ElementCategory(nEntry) : NoCategory;
}

OUString OApplicationIconControl::labelOf(ElementCategory eCategory)
{
    switch (eCategory)
    {
    case Tables:
        return ModuleResString(STR_TABLES);
    case Queries:
        return ModuleResString(STR_QUERIES);
    case Forms:
        return ModuleResString(STR_FORMS);
    case Reports:
        return ModuleResString(STR_REPORTS);
    default:
        return OUString();
    }
}

void OApplicationIconControl::createMnemonics(MnemonicGenerator& rMnemonics)
{
    // From the plain labels: mnemonics given for an earlier menu bar may clash with this one.
    for (int i = 0; i < 4; ++i)
        m_aLabels[size_t(i)] = labelOf(categoryOf(i));
    // All labels are registered before the first mnemonic is made, so that the generator knows the
    // whole set when it picks letters. It is the caller's own generator, so the letters given here
    // stay taken for whatever the caller labels next.
    for (const OUString& rLabel : m_aLabels)
        rMnemonics.RegisterMnemonic(rLabel);
    for (OUString& rLabel : m_aLabels)
        rLabel = rMnemonics.CreateMnemonic(rLabel);
    Invalidate();
}

// Returns true when the key belongs to one of the icons, which tells the caller that the key is
// used up. That holds for the category already chosen too, but it is not chosen a second time.
bool OApplicationIconControl::handleMnemonic(const KeyEvent& rKEvt)
{
    const sal_Unicode c = GetAltMnemonicChar(rKEvt.GetKeyCode());
    if (!c)
        return false;
    for (int i = 0; i < 4; ++i)
        if (GetMnemonicChar(m_aLabels[size_t(i)]) == c)
        {
            if (i != m_nChosen)
                setChosen(i);
            return true;
        }
    return false;
}

// Every call runs the click handler, for an unchanged entry and for -1 as well. The mouse and key
// methods therefore compare with the present choice first, while chooseCategory relies on the
// handler to carry its choice on to the controller.
void OApplicationIconControl::setChosen(int nEntry)
{
    if (nEntry < -1 || nEntry > 3)
        nEntry = -1;
    m_nChosen = nEntry;
    Invalidate();
    m_aClickHdl.Call(this);
}

// Takes a position in the control's own pixels and gives the entry under it, or -1. The negative Y
// is ruled out before the division, which rounds toward zero and would turn a point just above the
// control into entry 0. The list's drag code uses this too, to find the icon a drop landed on.
int OApplicationIconControl::entryAt(const Point& rPos) const
{
    if (rPos.X() < 0 || rPos.X() >= GetOutputSizePixel().Width() || rPos.Y() < 0)
        return -1;
    const long nEntry = rPos.Y() / ENTRY_HEIGHT;
    return nEntry < 4 ? int(nEntry) : -1;
}

long OApplicationIconControl::entryBoxWidth() const
{
    // A little room on either side of the widest label or icon.
    constexpr long PADDING = 6;
    // The labels are measured afresh from labelOf and not from m_aLabels, whose text may carry
    // mnemonic marks that would count as width. A widest label of 60 pixels gives a box of 72.
    long nWidth = 0;
    for (int i = 0; i < 4; ++i)
        nWidth = std::max({nWidth, m_aImages[size_t(i)].GetSizePixel().Width(),
                           GetTextWidth(labelOf(categoryOf(i)))});
    return nWidth + 2 * PADDING;
}

void OApplicationIconControl::Paint(const Rectangle&)
{
    const long nWidth = GetOutputSizePixel().Width();
    for (int i = 0; i < 4; ++i)
    {
        // Entry i fills the strip from i * ENTRY_HEIGHT to the next one. entryAt divides by the
        // same height, so drawing and hit testing must keep using it together.
        const long nTop = i * ENTRY_HEIGHT;
        if (i == m_nChosen)
        {
            SetLineColor(Color(0x33, 0x66, 0xCC));
            SetFillColor(Color(0xC8, 0xDA, 0xF8));
            DrawRect(Rectangle(Point(2, nTop + 2), Size(nWidth - 4, ENTRY_HEIGHT - 4)));
        }
        const Image& rImage = m_aImages[size_t(i)];
        const Size aImage = rImage.GetSizePixel();
        DrawBitmapEx(Point((nWidth - aImage.Width()) / 2, nTop + 12), rImage.GetBitmapEx());
        // The label's baseline 48 below the entry's top, its mnemonic underlined.
        const long nTextTop = nTop + 48 - GetFontMetric().GetAscent();
        ImplDrawText(Rectangle(Point(0, nTextTop), Size(nWidth, nTop + ENTRY_HEIGHT - nTextTop)),
                     m_aLabels[size_t(i)], TEXT_DRAW_CENTER | TEXT_DRAW_TOP | TEXT_DRAW_MNEMONIC);
    }
}

void OApplicationIconControl::MouseButtonDown(const MouseEvent& rMEvt)
{
    GrabFocus();
    const int nEntry = entryAt(rMEvt.GetPosPixel());
    // A click on the chosen icon just takes the focus. Without the comparison it would run the
    // click handler again for the same category.
    if (nEntry >= 0 && nEntry != m_nChosen)
        setChosen(nEntry);
}

void OApplicationIconControl::KeyInput(const KeyEvent& rKEvt)
{
    const sal_uInt16 nCode = rKEvt.GetKeyCode().GetCode();
    // Mnemonics are tried before the arrow keys. Down works from the state without a choice, where
    // -1 + 1 selects the first entry; Up does nothing there. At either end the arrow goes on to
    // the base class.
    if (handleMnemonic(rKEvt))
        return;
    if (nCode == KEY_DOWN && m_nChosen < 3)
        setChosen(m_nChosen + 1);
    else if (nCode == KEY_UP && m_nChosen > 0)
        setChosen(m_nChosen - 1);
    else
        Control::KeyInput(rKEvt);
}

// ---- OApplicationSwapWindow -------------------------------------------------------------------

OApplicationSwapWindow::OApplicationSwapWindow(Window* pParent, OApplicationView& rView)
    : Window(pParent), m_rView(rView), m_pIcons(std::make_unique<OApplicationIconControl>(this))
{
    m_pIcons->SetClickHdl(LINK(this, OApplicationSwapWindow, OnIconClicked));
    m_pIcons->Show();
}

OApplicationSwapWindow::~OApplicationSwapWindow()
{
    // A change back that was posted but has not run yet would be called on a window that no longer
    // exists, so it is withdrawn.
    if (m_nChangeBack)
        Application::RemoveUserEvent(m_nChangeBack);
}

void OApplicationSwapWindow::Resize()
{
    m_pIcons->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
}

void OApplicationSwapWindow::GetFocus()
{
    Window::GetFocus();
    m_pIcons->GrabFocus();
}

// For a listed category the way leads through the icon control: setChosen runs the click handler,
// which calls reportCategory. NoCategory has to be reported directly, because the click handler
// ignores the choice -1.
void OApplicationSwapWindow::chooseCategory(ElementCategory eCategory)
{
    if (eCategory >= Tables && eCategory <= Reports)
        m_pIcons->setChosen(int(eCategory));
    else
        reportCategory(eCategory);
}

ElementCategory OApplicationSwapWindow::getChosenCategory() const
{
    return OApplicationIconControl::categoryOf(m_pIcons->getChosen());
}

// Takes the highlight away without telling the controller: OnIconClicked drops the call when no
// entry is chosen.
void OApplicationSwapWindow::clearCategoryChoice()
{
    m_pIcons->setChosen(-1);
}

void OApplicationSwapWindow::createCategoryMnemonics(MnemonicGenerator& rMnemonics)
{
    m_pIcons->createMnemonics(rMnemonics);
}

bool OApplicationSwapWindow::interceptMnemonicKey(const KeyEvent& rKEvt)
{
    // With Ctrl or Shift besides Alt the key is some command's, no mnemonic.
    return rKEvt.GetKeyCode().GetModifier() == KEY_MOD2 && m_pIcons->handleMnemonic(rKEvt);
}

// Asks the controller to switch to the category and gives back whether it agreed. A category equal
// to the last accepted one is answered at once, which also ends a change back: with Tables
// accepted and Queries refused, OnChangeBack chooses Tables again and stops here, without loading
// the tables a second time.
bool OApplicationSwapWindow::reportCategory(ElementCategory eCategory)
{
    if (eCategory == m_eLastAccepted)
        return true;
    if (!m_rView.getAppController().onCategoryChosen(eCategory))
    {
        // The icon is already highlighted when the controller refuses. It is set back by a posted
        // event, after the present click is done with, and a pending event is not doubled.
        if (!m_nChangeBack)
            m_nChangeBack =
                Application::PostUserEvent(LINK(this, OApplicationSwapWindow, OnChangeBack));
        return false;
    }
    // NoCategory is accepted but not remembered, so a later refusal still returns to the last real
    // category.
    if (eCategory != NoCategory)
        m_eLastAccepted = eCategory;
    return true;
}

IMPL_LINK_NOARG(OApplicationSwapWindow, OnIconClicked)
{
    if (m_pIcons->getChosen() >= 0)
        reportCategory(getChosenCategory());
    return 1;
}

IMPL_LINK_NOARG(OApplicationSwapWindow, OnChangeBack)
{
    // The id is cleared first because the event is spent: the destructor must not withdraw it any
    // more, and a new refusal during chooseCategory can post another.
    m_nChangeBack = 0;
    chooseCategory(m_eLastAccepted);
    return 0;
}

// ---- OCreationList ----------------------------------------------------------------------------

OCreationList::OCreationList(Window* pParent, const Link& rRun)
    : QvTreeListBox(pParent, WB_TABSTOP), m_aRun(rRun)
{
    EnableEntryMnemonics();
}

QvLBoxEntry* OCreationList::entryByMnemonic(sal_Unicode cMnemonic) const
{
    // A zero character, which stands for a key that is no mnemonic, ends the loop before the first
    // comparison, so that it cannot match an entry without a mnemonic.
    for (QvLBoxEntry* p = First(); p && cMnemonic; p = Next(p))
        if (GetMnemonicChar(GetEntryText(p)) == cMnemonic)
            return p;
    return nullptr;
}

void OCreationList::MouseButtonDown(const MouseEvent& rMEvt)
{
    QvTreeListBox::MouseButtonDown(rMEvt);
    // Remembers where a left press began, for MouseButtonUp to compare. A press of another button,
    // or one beside the entries, sets it to null and so starts no task.
    m_pPressed = rMEvt.IsLeft() ? GetEntry(rMEvt.GetPosPixel()) : nullptr;
}

void OCreationList::MouseButtonUp(const MouseEvent& rMEvt)
{
    // The pressed entry is taken out of the member before anything else runs, so that it does not
    // outlive this release, whatever the base class or the task does.
    QvLBoxEntry* pPressed = m_pPressed;
    m_pPressed = nullptr;
    QvTreeListBox::MouseButtonUp(rMEvt);
    // A task starts on a plain single click that begins and ends on one entry. Dragging off the
    // entry cancels it, and the second release of a double click counts two clicks and does not
    // start the task again.
    if (pPressed && rMEvt.IsLeft() && rMEvt.GetClicks() == 1 && rMEvt.GetModifier() == 0 &&
        GetEntry(rMEvt.GetPosPixel()) == pPressed)
        m_aRun.Call(pPressed);
}

void OCreationList::KeyInput(const KeyEvent& rKEvt)
{
    // Return without modifiers runs the selected task, as a click does. With nothing selected, or
    // with a modifier held, the key is left to the base class.
    if (rKEvt.GetKeyCode().GetCode() == KEY_RETURN && rKEvt.GetKeyCode().GetModifier() == 0 &&
        FirstSelected())
        m_aRun.Call(FirstSelected());
    else
        QvTreeListBox::KeyInput(rKEvt);
}

// ---- OTasksWindow -----------------------------------------------------------------------------

OTasksWindow::OTasksWindow(Window* pParent, OApplicationView& rView)
    : Window(pParent), m_rView(rView),
      m_pList(std::make_unique<OCreationList>(this, LINK(this, OTasksWindow, OnRun))),
      m_pHelp(std::make_unique<FixedText>(this))
{
    m_pList->SetSelectHdl(LINK(this, OTasksWindow, OnSelect));
    m_pList->Show();
    m_pHelp->Show();
}

OTasksWindow::~OTasksWindow() = default;

// Builds the tasks from TASK_ROWS without touching a window; OApplicationView::fillTasks passes
// the result on to be shown. The letters in rTaken are those used outside the pane.
std::vector<CreationTask> OTasksWindow::categoryTasks(ElementCategory eCategory,
                                                      const IController& rController,
                                                      const MnemonicGenerator& rTaken)
{
    std::vector<CreationTask> aTasks;
    aTasks.reserve(4);
    for (const TaskRow& r : TASK_ROWS)
    {
        if (r.eCategory != eCategory)
            continue;
        // Reports, for example, shows two tasks while DBNewReport is enabled and one when it is
        // not; the remaining rows keep the table's order.
        if (r.bHideWhenDisabled && !rController.isCommandEnabled(OUString(r.pCommand)))
            continue;
        aTasks.push_back({OUString(r.pCommand), ModuleResString(r.nTitle), ModuleResString(r.nHelp),
                          r.bHideWhenDisabled});
    }
    // The titles keep clear of the letters taken outside and of each other.
    MnemonicGenerator aMnemonics(rTaken);
    // As with the icons, all titles are registered before the first one gets its letter. The work
    // is done on a copy of rTaken, so the letters given to one category's tasks are not held back
    // from the next category's.
    for (const CreationTask& rTask : aTasks)
        aMnemonics.RegisterMnemonic(rTask.sTitle);
    for (CreationTask& rTask : aTasks)
        rTask.sTitle = aMnemonics.CreateMnemonic(rTask.sTitle);
    return aTasks;
}

void OTasksWindow::clearTasks()
{
    // The entries hold positions in m_aTasks, so they go before the tasks do. The help text goes
    // too, as it described a task no longer listed.
    m_pList->Clear();
    m_aTasks.clear();
    m_pHelp->SetText(OUString());
}

void OTasksWindow::fillTasks(const std::vector<CreationTask>& rTasks)
{
    clearTasks();
    m_aTasks = rTasks;
    // Each entry carries its task's position plus one. Zero is thereby left to mean an entry
    // without a task, which runTask and OnSelect both check for.
    for (size_t i = 0; i < m_aTasks.size(); ++i)
        m_pList->InsertEntry(m_aTasks[i].sTitle)->SetUserData(reinterpret_cast<void*>(i + 1));
    // This is a first answer, by whether there is anything to run. OApplicationView::fillTasks
    // sets the state again afterwards, by the first task's command.
    Enable(!m_aTasks.empty());
}

void OTasksWindow::runTask(QvLBoxEntry* pEntry)
{
    if (!pEntry)
        return;
    const size_t nTask = reinterpret_cast<size_t>(pEntry->GetUserData());
    // The stored number counts from one: the third entry carries 3 and runs m_aTasks[2]. Zero or a
    // number past the end runs nothing.
    if (nTask == 0 || nTask > m_aTasks.size())
        return;
    com::tav::quor::util::URL aURL;
    aURL.Complete = m_aTasks[nTask - 1].sCommand;
    m_rView.getAppController().executeChecked(aURL, {});
}

// Runs the task whose mnemonic the key is and returns true, or returns false to let the key go on.
// A disabled pane takes no key, so its letters then start nothing.
bool OTasksWindow::interceptMnemonicKey(const KeyEvent& rKEvt)
{
    if (!IsEnabled())
        return false;
    QvLBoxEntry* pEntry = m_pList->entryByMnemonic(GetAltMnemonicChar(rKEvt.GetKeyCode()));
    if (!pEntry)
        return false;
    if (!m_pList->IsSelected(pEntry))
    {
        m_pList->Select(pEntry);
        // Called directly so that the help text fits the entry before its task starts. The null
        // argument does no harm, as OnSelect asks the list for its selection and does not read the
        // argument.
        OnSelect(nullptr);
    }
    // The focus moves before the task runs, not after: a task may open another window, and
    // grabbing the focus later would take it from there.
    if (!m_pList->HasChildPathFocus())
        m_pList->GrabFocus();
    runTask(pEntry);
    return true;
}

void OTasksWindow::Resize()
{
    const Size aSize = GetOutputSizePixel();
    // The list gets the left half, the help text the rest after a double gap. At a width of 300
    // the list is 150 wide and the help starts at 158 with 142 pixels; in a very narrow pane its
    // width is held at zero.
    const long nListWidth = aSize.Width() / 2;
    m_pList->SetPosSizePixel(Point(0, 0), Size(nListWidth, aSize.Height()));
    m_pHelp->SetPosSizePixel(
        Point(nListWidth + 2 * GAP, 0),
        Size(std::max(0L, aSize.Width() - nListWidth - 2 * GAP), aSize.Height()));
}

// Shows the help of the selected task, or none when the selection is empty or its number matches
// no task. interceptMnemonicKey calls it as well.
IMPL_LINK_NOARG(OTasksWindow, OnSelect)
{
    QvLBoxEntry* pEntry = m_pList->FirstSelected();
    const size_t nTask = pEntry ? reinterpret_cast<size_t>(pEntry->GetUserData()) : 0;
    m_pHelp->SetText(nTask && nTask <= m_aTasks.size() ? m_aTasks[nTask - 1].sHelpText
                                                       : OUString());
    return 0;
}

IMPL_LINK(OTasksWindow, OnRun, QvLBoxEntry*, pEntry)
{
    runTask(pEntry);
    return 0;
}

// ---- OPreviewWindow ---------------------------------------------------------------------------

OPreviewWindow::OPreviewWindow(Window* pParent) : Window(pParent, WB_BORDER)
{
    SetBackground(Wallpaper(Color(0xFF, 0xFF, 0xFF)));
}

// Text and picture exclude each other: each setter empties the other's content. Paint relies on
// that, since it draws no lines while a picture is there. An empty vector leaves the pane blank,
// which is how clearPreview uses it.
void OPreviewWindow::setLines(std::vector<OUString> aLines)
{
    m_aLines = std::move(aLines);
    m_aPicture = Bitmap();
    Invalidate();
}

void OPreviewWindow::setPicture(const Bitmap& rPicture)
{
    m_aLines.clear();
    m_aPicture = rPicture;
    Invalidate();
}

// Fits the picture into the area with its proportions kept, and centres it; small pictures are
// enlarged. A picture of 400 by 200 in an area of 100 by 100 has the ratio 2 against 1, so the
// width rules: 100 by 50 at (0, 25). Empty sizes return an empty rectangle before any division by
// a height of zero.
Rectangle OPreviewWindow::centeredRect(const Size& rPicture, const Size& rArea)
{
    if (rPicture.Width() <= 0 || rPicture.Height() <= 0 || rArea.Width() <= 0 ||
        rArea.Height() <= 0)
        return Rectangle();
    const double fRatio = double(rPicture.Width()) / double(rPicture.Height());
    Size aSize;
    if (fRatio < double(rArea.Width()) / double(rArea.Height()))
        aSize = Size(long(fRatio * double(rArea.Height())), rArea.Height());
    else
        aSize = Size(rArea.Width(), long(double(rArea.Width()) / fRatio));
    return Rectangle(
        Point((rArea.Width() - aSize.Width()) >> 1, (rArea.Height() - aSize.Height()) >> 1), aSize);
}

void OPreviewWindow::Paint(const Rectangle&)
{
    if (!m_aPicture.IsEmpty())
    {
        const Rectangle aTarget = centeredRect(m_aPicture.GetSizePixel(), GetOutputSizePixel());
        // The target is empty when the window has no room or the fitted picture shrinks to
        // nothing; then the pane stays blank.
        if (!aTarget.IsEmpty())
            DrawBitmap(aTarget.TopLeft(), aTarget.GetSize(), m_aPicture);
        return;
    }
    // Lines are spaced by the text height plus 2, starting one line down: with a text height of 16
    // they are placed at 22, 40, 58 and so on. Long lines are not wrapped.
    const long nLine = GetTextHeight() + 2;
    SetTextColor(Color(0, 0, 0));
    for (size_t i = 0; i < m_aLines.size(); ++i)
        DrawText(Point(6, 4 + long(i + 1) * nLine), m_aLines[i]);
}

// ---- OPreviewToolBox --------------------------------------------------------------------------

OPreviewToolBox::OPreviewToolBox(Window* pParent) : ToolBox(pParent, WB_TABSTOP)
{
    SetHelpId(std::to_string(HID_APP_PREVIEW_TOOLBOX));
    // This is the box's one item. Its id stays FEATURE_NO_PREVIEW in every preview mode; the mode
    // in force shows in its text, which the view replaces on each change.
    InsertItem(FEATURE_NO_PREVIEW, OUString(),
               TIB_DROPDOWN | TIB_LEFT | TIB_AUTOSIZE | TIB_RADIOCHECK);
}

void OPreviewToolBox::Paint(const Rectangle& rRect)
{
    ToolBox::Paint(rRect);
    // The arrow tells where the modes' menu opens: a small triangle pointing down.
    const Rectangle aItem = GetItemRect(FEATURE_NO_PREVIEW);
    if (aItem.IsEmpty())
        return;
    const long nMid = aItem.Right() - DROPDOWN_ARROW / 2;
    const long nTop = aItem.Top() + aItem.GetHeight() / 2 - 2;
    SetLineColor(Color(IsItemDown(FEATURE_NO_PREVIEW) ? 0x40 : 0, 0, 0));
    // Four lines, each starting one pixel further in and ending one pixel earlier, make the
    // triangle: 7 pixels wide at the top, then 5, 3 and 1.
    for (long i = 0; i < 4; ++i)
        DrawLine(Point(nMid - 3 + i, nTop + i), Point(nMid + 3 - i, nTop + i));
}

// ---- OApplicationView -------------------------------------------------------------------------

namespace
{
// The database windows alive, for a drag let go over another one than its source.
std::vector<OApplicationView*>& liveViews()
{
    // Created at the first call and shared by the views of the process. It does not own them: each
    // view adds itself at the end of its constructor and takes itself out at the start of its
    // destructor.
    static std::vector<OApplicationView*> s_aViews;
    return s_aViews;
}
} // namespace

// ---- OAppDetailPageHelper ---------------------------------------------------------------------

OAppDetailPageHelper::OAppDetailPageHelper(Window* pParent, OApplicationView& rView)
    : Window(pParent), m_rView(rView)
{
}

void OAppDetailPageHelper::Resize()
{
    Window::Resize();
    // The area's children belong to the view's layout, so the view arranges them. This can be
    // called while the view is still being built; layoutObjectLists returns until its parts are
    // there.
    m_rView.layoutObjectLists();
}

// ---- OApplicationDetailView -------------------------------------------------------------------

OApplicationDetailView::OApplicationDetailView(OApplicationView& rView)
    : OSplitterView(&rView.borderWindow(), false), m_pSplitter(new Splitter(this, WB_VERT)),
      m_pTasksPane(new OTitleWindow(this, ModuleResString(STR_TASKS), true)),
      m_pListPane(new OTitleWindow(this, OUString(), true))
{
    SetUniqueId(UID_APP_DETAIL_VIEW);
    // The list area is a child of the list pane and handed to it by setChildWindow below, so
    // deleting the pane deletes the area. The tasks window stands in the same relation to the
    // tasks pane.
    m_pListArea = new OAppDetailPageHelper(m_pListPane, rView);
    m_pListArea->Show();
    m_pListPane->setChildWindow(m_pListArea);
    m_pTasks = new OTasksWindow(m_pTasksPane, rView);
    m_pTasks->Show();
    // There is nothing to run until a category is shown; OApplicationView::fillTasks enables the
    // window then.
    m_pTasks->Disable();
    m_pTasksPane->setChildWindow(m_pTasks);
    m_pTasksPane->SetUniqueId(UID_APP_TASKS_PANE);
    m_pTasksPane->Show();
    m_pListPane->SetUniqueId(UID_APP_LIST_PANE);
    m_pListPane->Show();
    // The bar lies across the view, so this horizontal measure of 3 units becomes its height. Its
    // width is set to 0 here.
    const Size aBar = LogicToPixel(Size(3, 0), MapMode(MAP_APPFONT));
    m_pSplitter->SetPosSizePixel(Point(0, 50), Size(0, aBar.Width()));
    set(m_pListPane, m_pTasksPane);
    m_pSplitter->SetUniqueId(UID_APP_SPLITTER);
    setSplitter(m_pSplitter);
}

// The base class is cut off from the panes and the splitter before these are deleted, so that it
// is not left with pointers to them. The list area and the tasks window go with their panes and
// are just set to null here.
OApplicationDetailView::~OApplicationDetailView()
{
    set(nullptr, nullptr);
    setSplitter(nullptr);
    delete m_pSplitter;
    m_pSplitter = nullptr;
    delete m_pListPane;
    m_pListPane = nullptr;
    m_pListArea = nullptr;
    delete m_pTasksPane;
    m_pTasksPane = nullptr;
    m_pTasks = nullptr;
}

void OApplicationDetailView::GetFocus()
{
    OSplitterView::GetFocus();
    // The tasks pane comes first, and its title window passes the focus on to the tasks. The null
    // checks matter during destruction, when deleting one pane can move the focus here.
    if (m_pTasksPane)
        m_pTasksPane->GrabFocus();
    else if (m_pListPane)
        m_pListPane->GrabFocus();
}

long OApplicationDetailView::minimumPaneHeight() const
{
    // The title bar and its gap, and one line of content.
    const Size aUnits = LogicToPixel(Size(6, 3), MapMode(MAP_APPFONT));
    // The inverse of OTitleWindow::computeLayout: the height at which the content keeps one text
    // line plus 4. With a title text of 16, units of 12 and 6 pixels and a line of 15 the sum is
    // 16 + 12 + 24 + 2 + 15 + 4 = 73, which leaves 73 - 28 - 26 = 19 for the content.
    return m_pTasksPane->GetTextHeight() + 2 * aUnits.Height() + 2 * aUnits.Width() + 2 +
           GetTextHeight() + 4;
}

void OApplicationDetailView::Resize()
{
    const long nHeight = GetOutputSizePixel().Height();
    const long nBar = m_pSplitter->GetSizePixel().Height();
    const long nMin = minimumPaneHeight();
    // The bar goes where the user put it (its split position); a window too small for that
    // moves it up so that the list keeps its least height, as long as the tasks keep theirs,
    // and a larger one again brings it back.
    const long nLowest = nHeight - nBar - nMin;
    Point aBar = m_pSplitter->GetPosPixel();
    aBar.Y() = m_pSplitter->GetSplitPosPixel();
    // With a height of 400, a bar of 6 and a least pane height of 73, the lowest place is 321: a
    // bar wanted at 350 is moved to 321, one at 200 stays. At a height of 140 the lowest place
    // would be 61, above the least one; std::clamp must not be called with its limits crossed, so
    // the bar is left alone.
    if (nLowest >= nMin)
        aBar.Y() = std::clamp(aBar.Y(), nMin, nLowest);
    // The bar is moved before the base class handles the resize, so that it finds the new
    // position.
    m_pSplitter->SetPosPixel(aBar);
    OSplitterView::Resize();
    // The bar is dragged no further than leaves each pane its least height.
    if (nLowest >= nMin)
        m_pSplitter->SetDragRectPixel(
            Rectangle(Point(0, nMin), Size(GetOutputSizePixel().Width(), nLowest - nMin + 1)));
}

// ---- OAppBorderWindow -------------------------------------------------------------------------

OAppBorderWindow::OAppBorderWindow(OApplicationView& rView)
    : Window(&rView, WB_BORDER | WB_DIALOGCONTROL),
      m_pPanel(new OTitleWindow(this, ModuleResString(STR_DATABASE), false))
{
    // The chooser is a child of the panel and given to it by setChildWindow, so the destructor
    // deletes the panel and merely clears the pointer to the chooser.
    m_pChooser = new OApplicationSwapWindow(m_pPanel, rView);
    m_pChooser->SetUniqueId(UID_APP_SWAP_WINDOW);
    m_pChooser->Show();
    m_pPanel->setChildWindow(m_pChooser);
    m_pPanel->SetUniqueId(UID_APP_CATEGORY_PANEL);
    m_pPanel->Show();
}

OAppBorderWindow::~OAppBorderWindow()
{
    m_pPanel->Hide();
    delete m_pPanel;
    m_pPanel = nullptr;
    m_pChooser = nullptr;
    // The view creates the detail view, but once it is passed to setDetailView this window deletes
    // it. It may be missing if none was set.
    if (m_pDetailView)
    {
        m_pDetailView->Hide();
        delete m_pDetailView;
        m_pDetailView = nullptr;
    }
}

void OAppBorderWindow::Resize()
{
    Window::Resize();
    const Size aOutput = GetOutputSizePixel();
    const Size aGap = LogicToPixel(Size(3, 8), MapMode(MAP_APPFONT));
    // The panel is as wide as the icons need with some margin, or as its title needs if that is
    // more. With a box of 72, a margin of 16 and a title needing 110, it becomes 110 wide. The
    // detail view takes what is left beyond a small gap, down to zero.
    const long nPanel = std::max(m_pChooser->iconControl().entryBoxWidth() + aGap.Height(),
                                 m_pPanel->getRequiredWidth());
    m_pPanel->SetPosSizePixel(Point(0, 0), Size(nPanel, aOutput.Height()));
    if (m_pDetailView)
        m_pDetailView->SetPosSizePixel(
            Point(nPanel + aGap.Width(), 0),
            Size(std::max(0L, aOutput.Width() - nPanel - aGap.Width()), aOutput.Height()));
}

void OAppBorderWindow::GetFocus()
{
    Window::GetFocus();
    // First step of a chain: the panel passes the focus to the chooser, and the chooser to its
    // icons.
    m_pPanel->GrabFocus();
}

// ---- OApplicationView -------------------------------------------------------------------------

OApplicationView::OApplicationView(
    Window* pParent, const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    IApplicationController& rController, PreviewKind ePreview)
    : ODataView(pParent, rController, xORB, WB_DIALOGCONTROL), m_rAppController(rController),
      m_ePreview(ePreview)
{
    // The border window must exist before the detail view is built, because the detail view takes
    // borderWindow() as its parent.
    m_pBorder = new OAppBorderWindow(*this);
    m_pBorder->SetUniqueId(UID_APP_BORDER_WINDOW);
    m_pCategoryPane = &m_pBorder->categoryPanel();
    m_pSwap = &m_pBorder->chooser();
    // The detail view's panes reach the view through the border window.
    OApplicationDetailView* pDetail = new OApplicationDetailView(*this);
    m_pBorder->setDetailView(pDetail);
    m_pTasksPane = &pDetail->tasksPane();
    m_pTasks = &pDetail->tasks();
    m_pListPane = &pDetail->listPane();
    m_pListArea = &pDetail->listArea();
    m_pPreview = new OPreviewWindow(m_pListArea);
    m_pPreview->SetHelpId(std::to_string(HID_APP_DOC_PREVIEW));
    m_pPreview->Show(isPreviewShown());
    m_pTablePreview = new Window(m_pListArea, WB_BORDER);
    m_pTablePreview->SetHelpId(std::to_string(HID_APP_TABLE_PREVIEW));
    // This menu is kept to remember which mode is checked and to supply the item texts.
    // OnPreviewDropDown opens a separate menu and copies the check marks from here.
    m_pPreviewMenu = std::make_unique<PopupMenu>(MakeModuleResId(RID_MENU_APP_PREVIEW));
    m_pPreviewBox = new OPreviewToolBox(m_pListArea);
    m_pPreviewBox->SetDropdownClickHdl(LINK(this, OApplicationView, OnPreviewDropDown));
    m_pPreviewBox->Show();
    // The starting mode is put in directly: setPreviewMode would return at once, since m_ePreview
    // already has this value. The mapping from mode to item must match the one there.
    const sal_uInt16 nChecked = m_ePreview == PreviewKind::DocumentImage ? FEATURE_DOC_PREVIEW
                                : m_ePreview == PreviewKind::DocumentInformation
                                    ? FEATURE_DOC_INFO_PREVIEW
                                    : FEATURE_NO_PREVIEW;
    m_pPreviewMenu->CheckItem(nChecked);
    // The menu text carries a tilde before its mnemonic letter. It is removed because the tool box
    // shows the text as a plain label.
    m_pPreviewBox->SetItemText(FEATURE_NO_PREVIEW,
                               m_pPreviewMenu->GetItemText(nChecked).replaceAll(u"~", u""));
    pDetail->Show();
    m_pBorder->Show();
    // The view is entered last, when all its parts exist, because a drag from another window may
    // call it from then on.
    liveViews().push_back(this);
}

OApplicationView::~OApplicationView()
{
    // The view leaves the list before anything is taken apart, so that a drop cannot be led to a
    // window that is going away.
    std::vector<OApplicationView*>& rViews = liveViews();
    rViews.erase(std::remove(rViews.begin(), rViews.end(), this), rViews.end());
    // The lists and the preview are the list area's, but the view made them.
    for (DBTreeListBox*& pList : m_aLists)
    {
        delete pList;
        pList = nullptr;
    }
    delete m_pPreview;
    m_pPreview = nullptr;
    // The frame was built on the table preview window, so it is disposed before that window is
    // deleted.
    if (m_xTablePreviewFrame.is())
        m_xTablePreviewFrame->dispose();
    m_xTablePreviewFrame.clear();
    delete m_pTablePreview;
    m_pTablePreview = nullptr;
    delete m_pPreviewBox;
    m_pPreviewBox = nullptr;
    // Everything below the border window is deleted with it, so these pointers are cleared first.
    // Deleting windows can move the focus and bring calls to PreNotify, GetFocus and
    // getActiveCategory, which test them for null.
    m_pCategoryPane = nullptr;
    m_pSwap = nullptr;
    m_pTasksPane = nullptr;
    m_pTasks = nullptr;
    m_pListPane = nullptr;
    m_pListArea = nullptr;
    // m_pBorder is cleared before the deletion as well, for the same reason, so the window is held
    // by a local pointer.
    OAppBorderWindow* pBorder = m_pBorder;
    m_pBorder = nullptr;
    pBorder->Hide();
    delete pBorder;
}

void OApplicationView::GetFocus()
{
    ODataView::GetFocus();
    // The first focus goes to the category icons, through the border window and the panel.
    // Later it goes back to the pane that had it: kept by the view, keys would go nowhere.
    if (!m_pBorder)
        return;
    DBTreeListBox* pList = getVisibleList();
    if (m_eFocusedPane == FocusedPane::NoPane)
        m_pBorder->GrabFocus();
    else if (m_eFocusedPane == FocusedPane::CategoryPane)
        m_pSwap->GrabFocus();
    else if (pList)
        pList->GrabFocus();
    else
        m_pBorder->detailView().GrabFocus();
}

long OApplicationView::PreNotify(NotifyEvent& rNEvt)
{
    if (rNEvt.GetType() == EVENT_KEYINPUT && rNEvt.GetKeyEvent() && m_pSwap && m_pTasks)
    {
        // A dialog over the view has mnemonics of its own.
        bool bInDialog = false;
        for (const Window* p = rNEvt.GetWindow(); p && p != this && !bInDialog; p = p->GetParent())
            bInDialog = dynamic_cast<const Dialog*>(p) != nullptr;
        const KeyEvent& rKEvt = *rNEvt.GetKeyEvent();
        // The icons are asked before the tasks, so if both had the same letter the category would
        // win. A key taken here returns 1 and does not reach the window that has the focus.
        if (!bInDialog &&
            (m_pSwap->interceptMnemonicKey(rKEvt) || m_pTasks->interceptMnemonicKey(rKEvt)))
            return 1;
    }
    // Keeps track of the pane that holds the focus while it moves about. GetFocus uses the value
    // to give the focus back, and focusedClipboard to decide whether the clipboard commands apply.
    if (rNEvt.GetType() == EVENT_GETFOCUS && m_pSwap && m_pBorder)
    {
        if (m_pSwap->HasChildPathFocus())
            m_eFocusedPane = FocusedPane::CategoryPane;
        else if (m_pBorder->detailView().HasChildPathFocus())
            m_eFocusedPane = FocusedPane::DetailPane;
        else
            m_eFocusedPane = FocusedPane::NoPane;
    }
    return ODataView::PreNotify(rNEvt);
}

// The one place that decides who answers the clipboard calls. Unless the detail pane had the focus
// last, the answer is null: then the tests below return false and the commands do nothing.
IClipboardTest* OApplicationView::focusedClipboard() const
{
    return m_eFocusedPane == FocusedPane::DetailPane && m_pBorder ? &m_pBorder->detailView()
                                                                  : nullptr;
}

bool OApplicationView::canCut() const
{
    const IClipboardTest* p = focusedClipboard();
    return p && p->canCut();
}

bool OApplicationView::canCopy() const
{
    const IClipboardTest* p = focusedClipboard();
    return p && p->canCopy();
}

bool OApplicationView::canPaste() const
{
    const IClipboardTest* p = focusedClipboard();
    return p && p->canPaste();
}

void OApplicationView::copySelection()
{
    if (IClipboardTest* p = focusedClipboard())
        p->copySelection();
}

void OApplicationView::cutSelection()
{
    if (IClipboardTest* p = focusedClipboard())
        p->cutSelection();
}

void OApplicationView::pasteClipboard()
{
    if (IClipboardTest* p = focusedClipboard())
        p->pasteClipboard();
}

void OApplicationView::createCategoryMnemonics(MnemonicGenerator& rMnemonics)
{
    m_pSwap->createCategoryMnemonics(rMnemonics);
}

void OApplicationView::setExternalMnemonics(const MnemonicGenerator& rMnemonics)
{
    // The letters are kept for each later fillTasks. The tasks on show are built again at once,
    // since their mnemonics may clash with letters that have just been taken.
    m_aExternalMnemonics = rMnemonics;
    if (m_eShownList != NoCategory)
        fillTasks(m_eShownList);
}

void OApplicationView::resizeDocumentView(Rectangle& rPlayground)
{
    if (m_pBorder && !rPlayground.IsEmpty() && rPlayground.GetWidth() > 0 &&
        rPlayground.GetHeight() > 0)
    {
        const Size aMargin = LogicToPixel(Size(3, 3), MapMode(MAP_APPFONT));
        // The rectangle is moved in by the margin and then made smaller by twice the margin, so
        // that both sides keep it: 800 by 600 at (0, 0) with a margin of 6 becomes 788 by 588 at
        // (6, 6).
        rPlayground.Move(aMargin.Width(), aMargin.Height());
        const Size aSize = rPlayground.GetSize();
        rPlayground.SetSize(Size(std::max(0L, aSize.Width() - 2 * aMargin.Width()),
                                 std::max(0L, aSize.Height() - 2 * aMargin.Height())));
        m_pBorder->SetPosSizePixel(rPlayground.TopLeft(), rPlayground.GetSize());
    }
    // The playground is taken, placed or not.
    rPlayground.SetPos(rPlayground.BottomRight());
    // Handing back an empty rectangle at the lower right corner tells the caller that no room is
    // left for anything else.
    rPlayground.SetSize(Size(0, 0));
}

void OApplicationView::layoutObjectLists()
{
    // Resizes can come before the constructor is through and while the destructor runs.
    // m_pTablePreview needs no test of its own because it is created before m_pPreviewBox.
    if (!m_pListArea || !m_pPreview || !m_pPreviewBox)
        return;
    const Size aArea = m_pListArea->GetOutputSizePixel();
    // The tool box sits at the top right, the preview below it; without a preview the list
    // leaves the tool box its width.
    const Size aBox = m_pPreviewBox->CalcWindowSizePixel();
    // In an area 600 wide with a box of 80, the preview gets 240 and the list 600 - 240 - 4 = 356.
    // Without a preview the list gets 600 - 80 - 4 = 516.
    const long nPreview = isPreviewShown()
                              ? std::max(aBox.Width(), std::min(PREVIEW_WIDTH, aArea.Width() / 2))
                              : aBox.Width();
    const Size aListSize(std::max(0L, aArea.Width() - nPreview - GAP), aArea.Height());
    // Hidden lists are sized too, so that showList can switch between them without a new layout.
    for (DBTreeListBox* pList : m_aLists)
        if (pList)
            pList->SetPosSizePixel(Point(0, 0), aListSize);
    m_pPreviewBox->SetPosSizePixel(Point(aArea.Width() - aBox.Width(), 0), aBox);
    const long nTop = aBox.Height() + GAP;
    const Point aPreviewPos(aArea.Width() - nPreview, nTop);
    const Size aPreviewSize(nPreview, std::max(0L, aArea.Height() - nTop));
    // Both preview windows get the same place, as showTablePreview shows at most one of them at a
    // time.
    m_pPreview->SetPosSizePixel(aPreviewPos, aPreviewSize);
    m_pTablePreview->SetPosSizePixel(aPreviewPos, aPreviewSize);
}

// While the focus is in the list pane the list on show decides. Otherwise the chosen icon does,
// and when no icon is chosen, as after clearAllLists, the answer falls back to the list on show.
ElementCategory OApplicationView::getActiveCategory() const
{
    if (m_pListPane && m_pListPane->HasChildPathFocus() && m_eShownList != NoCategory)
        return m_eShownList;
    const ElementCategory eChosen = m_pSwap ? m_pSwap->getChosenCategory() : NoCategory;
    return eChosen != NoCategory ? eChosen : m_eShownList;
}

void OApplicationView::showCategory(ElementCategory eCategory)
{
    m_pSwap->chooseCategory(eCategory);
}

OAppObjectList::OAppObjectList(
    Window* pParent, const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    OApplicationView& rView)
    : DBTreeListBox(pParent, xORB, WB_TABSTOP | WB_BORDER, true), m_rView(rView)
{
}

void OAppObjectList::MouseButtonDown(const MouseEvent& rMEvt)
{
    DBTreeListBox::MouseButtonDown(rMEvt);
    // A drag can begin with a single left press on an entry; a press on the empty part of the list
    // or the second press of a double click cannot start one.
    m_bMayDrag = rMEvt.IsLeft() && rMEvt.GetClicks() == 1 && GetEntry(rMEvt.GetPosPixel());
    m_aPressPos = rMEvt.GetPosPixel();
    // The list keeps the pointer while the button is down: a first motion that already lies
    // outside its window (in another database window, say) still starts the drag.
    if (m_bMayDrag)
        CaptureMouse();
}

void OAppObjectList::MouseMove(const MouseEvent& rMEvt)
{
    constexpr long DRAG_DISTANCE = 4;
    const Point aPos = rMEvt.GetPosPixel();
    // The distance is the sum of both directions and must exceed 4, so that a shaky click is not
    // taken for a drag: a move by (3, 1) does nothing, one by (3, 2) starts it.
    if (m_bMayDrag && rMEvt.IsLeft() &&
        std::abs(aPos.X() - m_aPressPos.X()) + std::abs(aPos.Y() - m_aPressPos.Y()) > DRAG_DISTANCE)
    {
        m_bMayDrag = false;
        // The command carries the place of the press, not the present one, since the pointer may
        // have left the entry that is to be dragged.
        Command(CommandEvent(m_aPressPos, COMMAND_STARTDRAG, true));
        // The command may end without a drag, for instance when the entry cannot be dragged, so
        // the running drag is asked for. If there is none the pointer is let go now; otherwise it
        // stays captured until the button is released.
        m_bDragging = TransferableHelper::GetRunningDrag() != nullptr;
        if (!m_bDragging)
            ReleaseMouse();
        return;
    }
    DBTreeListBox::MouseMove(rMEvt);
}

void OAppObjectList::MouseButtonUp(const MouseEvent& rMEvt)
{
    m_bMayDrag = false;
    if (!m_bDragging)
    {
        // No drag was running: the capture from the press is given back and the release is handled
        // as an ordinary click.
        ReleaseMouse();
        return DBTreeListBox::MouseButtonUp(rMEvt);
    }
    m_bDragging = false;
    ReleaseMouse();
    const Point aPos = rMEvt.GetPosPixel();
    // The capture delivers positions relative to this list even when the pointer is elsewhere, so
    // this test tells whether the drop is the list's own. Inside, the object is moved; the places
    // outside are tried further down, one after the other.
    if (Rectangle(Point(), GetOutputSizePixel()).IsInside(aPos))
    {
        TransferableHelper::DropRunningDrag(this, aPos, DND_ACTION_MOVE);
        return;
    }
    // Over a category's icon the object goes to that category's list; over another database
    // window to that one's (a table is copied into its database there).
    const Point aScreen = OutputToScreenPixel(aPos);
    OApplicationIconControl& rIcons = m_rView.swapWindow().iconControl();
    const Point aAt = rIcons.ScreenToOutputPixel(aScreen);
    const int nEntry =
        Rectangle(Point(), rIcons.GetOutputSizePixel()).IsInside(aAt) ? rIcons.entryAt(aAt) : -1;
    if (nEntry >= 0 && m_rView.getAppController().dropOnCategory(
                           OApplicationIconControl::categoryOf(nEntry)) != DND_ACTION_NONE)
        return;
    if (OApplicationView* pOther = OApplicationView::viewAtScreen(aScreen, &m_rView);
        pOther && pOther->dropAtScreen(aScreen) != DND_ACTION_NONE)
        return;
    // No one took the object. The drag is still ended, with no target and no action, so that it
    // does not stay running after the button is up.
    TransferableHelper::DropRunningDrag(nullptr, aPos, DND_ACTION_NONE);
}

// Finds another visible database window under a screen position, or returns null. pExcept is the
// window the drag came from, whose own list and icons have been tried already.
OApplicationView* OApplicationView::viewAtScreen(const Point& rScreen,
                                                 const OApplicationView* pExcept)
{
    for (OApplicationView* pView : liveViews())
        if (pView != pExcept && pView->IsReallyVisible() &&
            Rectangle(pView->OutputToScreenPixel(Point()), pView->GetOutputSizePixel())
                .IsInside(rScreen))
            return pView;
    return nullptr;
}

// Called on the window under the pointer, with the drag still running. The list on show is tried
// before the category icons, and its answer is final when the pointer is over it. Elsewhere
// DND_ACTION_NONE is returned with the drag left running, for the caller to end.
sal_Int8 OApplicationView::dropAtScreen(const Point& rScreen)
{
    if (DBTreeListBox* pList = getVisibleList())
    {
        const Point aAt = pList->ScreenToOutputPixel(rScreen);
        if (pList->IsReallyVisible() &&
            Rectangle(Point(), pList->GetOutputSizePixel()).IsInside(aAt))
        {
            // Below the entries: a table is taken as new, not dropped onto one of them.
            const Point aBelow(2, pList->GetOutputSizePixel().Height() - 2);
            return TransferableHelper::DropRunningDrag(pList, aBelow, DND_ACTION_COPY);
        }
    }
    OApplicationIconControl& rIcons = swapWindow().iconControl();
    const Point aAt = rIcons.ScreenToOutputPixel(rScreen);
    const int nEntry =
        Rectangle(Point(), rIcons.GetOutputSizePixel()).IsInside(aAt) ? rIcons.entryAt(aAt) : -1;
    if (nEntry < 0)
        return DND_ACTION_NONE;
    return getAppController().dropOnCategory(OApplicationIconControl::categoryOf(nEntry));
}

// Lists are made when their category is first shown and then kept. The category must be a real
// one, because it is used as the index in m_aLists; both callers have sent others away by then.
DBTreeListBox* OApplicationView::createList(ElementCategory eCategory)
{
    auto* pList = new OAppObjectList(m_pListArea, getORB(), *this);
    // The controller answers for the list's actions and its context menu, while the handlers below
    // lead back into this view, which passes them on to the controller.
    pList->setControlActionListener(&m_rAppController);
    pList->SetSelectionMode(QV_MULTIPLE_SELECTION);
    pList->SetDoubleClickHdl(LINK(this, OApplicationView, OnEntryDoubleClick));
    pList->setEnterKeyHdl(LINK(this, OApplicationView, OnEntryDoubleClick));
    pList->SetSelChangeHdl(LINK(this, OApplicationView, OnSelectionChanged));
    pList->SetSelectHdl(LINK(this, OApplicationView, OnSelectionChanged));
    pList->setDeleteHandler(LINK(this, OApplicationView, OnDeleteEntry));
    pList->setCopyHandler(LINK(this, OApplicationView, OnCopyEntry));
    pList->setPasteHandler(LINK(this, OApplicationView, OnPasteEntry));
    pList->setContextMenuProvider(&m_rAppController);
    pList->SetText(OApplicationIconControl::labelOf(eCategory));
    // The list is stored before the layout runs, since layoutObjectLists gives a size to the lists
    // it finds in m_aLists.
    m_aLists[size_t(eCategory)] = pList;
    layoutObjectLists();
    return pList;
}

void OApplicationView::fillTasks(ElementCategory eCategory)
{
    m_pTasks->fillTasks(
        OTasksWindow::categoryTasks(eCategory, m_rAppController, m_aExternalMnemonics));
    // The first task's command speaks for the whole pane: if DBNewTable is disabled, all the tasks
    // of Tables are greyed out with it. The tasks must have been filled in before this question is
    // asked.
    const bool bEnable = !m_pTasks->tasks().empty() &&
                         m_rAppController.isCommandEnabled(m_pTasks->tasks().front().sCommand);
    m_pTasks->Enable(bEnable);
}

void OApplicationView::showList(ElementCategory eCategory)
{
    // Keys sent to a hidden list go nowhere: the focus goes on to the list shown instead.
    const DBTreeListBox* pShown = getVisibleList();
    // Asked before the lists are switched, because hiding the list takes the focus from it.
    const bool bHadFocus = pShown && pShown->HasChildPathFocus();
    for (size_t i = 0; i < m_aLists.size(); ++i)
        if (m_aLists[i])
            m_aLists[i]->Show(ElementCategory(i) == eCategory);
    if (DBTreeListBox* pList = getList(eCategory); pList && bHadFocus && !pList->HasFocus())
        pList->GrabFocus();
    m_eShownList = eCategory;
    m_pListPane->setTitle(OApplicationIconControl::labelOf(eCategory));
    fillTasks(eCategory);
    // Whatever was previewed belonged to the list shown before, or to entries since replaced.
    clearPreview();
}

void OApplicationView::showTableList(const orv::Reference<com::tav::quor::qdbc::XConnection>& x)
{
    std::vector<OUString> aNames;
    try
    {
        const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xSupplier(x, orv::QUERY);
        if (xSupplier.is())
            for (const OUString& rName : xSupplier->getTables()->getElementNames())
                aNames.push_back(rName);
    }
    catch (const orv::Exception&)
    {
        // A catalog that cannot be read shows an empty list.
        cppo::logDroppedException();
    }
    // Reached after a failure too, and when there is no connection, so that names from an earlier
    // connection do not stay on show.
    showObjectList(Tables, aNames);
}

void OApplicationView::showObjectList(ElementCategory eCategory, const std::vector<OUString>& r)
{
    if (eCategory == NoCategory)
        return;
    DBTreeListBox* pList = getList(eCategory);
    if (!pList)
        pList = createList(eCategory);
    pList->Clear();
    std::vector<OUString> aNames(r);
    // Descending order swaps the operands rather than negating the result: equal names then
    // compare false both ways, as std::sort requires. insertObjectEntry looks for its place with
    // the same comparison and must follow any change here.
    std::sort(aNames.begin(), aNames.end(),
              [this](const OUString& a, const OUString& b)
              { return m_bSortAscending ? a.compareTo(b) < 0 : b.compareTo(a) < 0; });
    const Image aImage = ImageProvider::getDefaultImage(objectTypeOf(eCategory), false);
    for (const OUString& rName : aNames)
        pList->InsertEntry(rName, aImage);
    showList(eCategory);
}

namespace
{
// The user data that marks a folder entry; documents have none.
char g_aFolderMark;
} // namespace

// Builds the path from the entry upwards, putting each folder in front: Invoice in 2020 in Letters
// gives Letters/2020/Invoice. In a flat list it is just the name, and a null entry gives an empty
// string.
OUString OApplicationView::entryPath(const QvLBoxEntry* pEntry)
{
    OUString aPath = pEntry ? pEntry->GetText() : OUString();
    for (const QvLBoxEntry* p = pEntry ? pEntry->GetParent() : nullptr; p; p = p->GetParent())
        aPath = p->GetText() + u"/" + aPath;
    return aPath;
}

bool OApplicationView::isFolderEntry(const QvLBoxEntry* pEntry)
{
    // Folders are known by the address of g_aFolderMark; its value plays no part.
    return pEntry && pEntry->GetUserData() == &g_aFolderMark;
}

void OApplicationView::showDocumentList(ElementCategory eCategory,
                                        const std::vector<DocumentEntry>& rEntries)
{
    if (eCategory != Forms && eCategory != Reports)
        return;
    DBTreeListBox* pList = getList(eCategory);
    if (!pList)
        pList = createList(eCategory);
    pList->Clear();
    std::vector<DocumentEntry> aEntries(rEntries);
    // Each folder comes before its content in either order (its content is put under it):
    // names compare level by level, and a folder's path, a prefix of its content's, goes first.
    std::sort(aEntries.begin(), aEntries.end(),
              [this](const DocumentEntry& a, const DocumentEntry& b)
              {
                  sal_Int32 nA = 0;
                  sal_Int32 nB = 0;
                  // getToken moves its index on and sets it to -1 after the last part. For A and
                  // A/x the first parts are equal, then the shorter path has -1 and goes first in
                  // both directions. Comparing whole strings would not do: A B would come between
                  // A and A/x, as a blank sorts before a slash.
                  while (nA >= 0 && nB >= 0)
                  {
                      const OUString aA = a.sPath.getToken(0, '/', nA);
                      const OUString aB = b.sPath.getToken(0, '/', nB);
                      if (const sal_Int32 nOrder = aA.compareTo(aB); nOrder != 0)
                          return m_bSortAscending ? nOrder < 0 : nOrder > 0;
                  }
                  return nA < 0 && nB >= 0;
              });
    const sal_Int32 nType = objectTypeOf(eCategory);
    const Image aDocument = ImageProvider::getDefaultImage(nType, false);
    const Image aFolder = ImageProvider::getFolderImage(nType, false);
    std::map<OUString, QvLBoxEntry*> aFolders;
    for (const DocumentEntry& r : aEntries)
    {
        const sal_Int32 nSlash = r.sPath.lastIndexOf('/');
        QvLBoxEntry* pParent = nullptr;
        if (nSlash >= 0)
        {
            const auto it = aFolders.find(r.sPath.copy(0, nSlash));
            // An entry whose folder is not in the list has no place in the tree and is left out.
            // If it is a folder itself, it is not recorded, so its content is left out as well.
            if (it == aFolders.end())
                continue;
            pParent = it->second;
        }
        // At the top level nSlash is -1, so the copy starts at 0 and takes the whole name. Deeper
        // down it takes the part behind the last slash, since the parents already show the rest.
        QvLBoxEntry* pEntry =
            pList->InsertEntry(r.sPath.copy(nSlash + 1), r.bFolder ? aFolder : aDocument, pParent,
                               false, 0xFFFFFFFF, r.bFolder ? &g_aFolderMark : nullptr);
        if (r.bFolder)
            aFolders[r.sPath] = pEntry;
    }
    // The folders are opened after all entries are in, when each has its content under it.
    for (const auto& [rPath, pEntry] : aFolders)
        pList->Expand(pEntry);
    showList(eCategory);
}

// Empties the lists but keeps them, and m_eShownList with them. The tasks stay when bTasks is
// false, as in offerReconnect, where the same category is shown again right away.
void OApplicationView::clearAllLists(bool bTasks)
{
    m_pSwap->clearCategoryChoice();
    if (bTasks)
        m_pTasks->clearTasks();
    for (DBTreeListBox* pList : m_aLists)
        if (pList)
            pList->Clear();
    clearPreview();
}

DBTreeListBox* OApplicationView::getList(ElementCategory eCategory) const
{
    // Null is a normal answer: for NoCategory, and for a category that has not been shown yet and
    // so has no list. Callers have to test for it.
    return eCategory >= Tables && eCategory <= Reports ? m_aLists[size_t(eCategory)] : nullptr;
}

DBTreeListBox* OApplicationView::getVisibleList() const
{
    return getList(m_eShownList);
}

std::vector<OUString> OApplicationView::collectSelectedNames() const
{
    std::vector<OUString> aNames;
    if (DBTreeListBox* pList = getVisibleList())
        for (QvLBoxEntry* p = pList->FirstSelected(); p; p = pList->NextSelected(p))
            aNames.push_back(entryPath(p));
    return aNames;
}

sal_Int32 OApplicationView::countSelectedEntries() const
{
    const DBTreeListBox* pList = getVisibleList();
    // Selected folders count here, whereas isObjectEntrySelected passes over them. A selection of
    // one folder gives 1 here and false there.
    return pList ? sal_Int32(pList->GetSelectionCount()) : 0;
}

bool OApplicationView::isObjectEntrySelected() const
{
    if (DBTreeListBox* pList = getVisibleList())
        for (QvLBoxEntry* p = pList->FirstSelected(); p; p = pList->NextSelected(p))
            if (!isFolderEntry(p))
                return true;
    return false;
}

sal_Int32 OApplicationView::countEntries() const
{
    const DBTreeListBox* pList = getVisibleList();
    return pList ? sal_Int32(pList->GetEntryCount()) : 0;
}

void OApplicationView::selectAllEntries()
{
    if (DBTreeListBox* pList = getVisibleList())
        for (QvLBoxEntry* p = pList->First(); p; p = pList->Next(p))
            pList->Select(p, true);
    m_rAppController.onSelectionChanged();
}

void OApplicationView::selectEntriesByName(const std::vector<OUString>& rNames)
{
    DBTreeListBox* pList = getVisibleList();
    if (!pList)
        return;
    // Sets the state of every entry, so those not named are deselected. Names that have gone from
    // the list are ignored. The controller is told once, after the loop.
    for (QvLBoxEntry* p = pList->First(); p; p = pList->Next(p))
        pList->Select(p, std::find(rNames.begin(), rNames.end(), entryPath(p)) != rNames.end());
    m_rAppController.onSelectionChanged();
}

void OApplicationView::showSortedAgain()
{
    DBTreeListBox* pList = getVisibleList();
    if (!pList)
        return;
    // The entries are read from the list itself, so nothing is fetched again. They have to be
    // copied out first because both show methods clear the list before filling it.
    if (m_eShownList == Forms || m_eShownList == Reports)
    {
        std::vector<DocumentEntry> aEntries;
        for (QvLBoxEntry* p = pList->First(); p; p = pList->Next(p))
            aEntries.push_back({entryPath(p), isFolderEntry(p)});
        showDocumentList(m_eShownList, aEntries);
        return;
    }
    std::vector<OUString> aNames;
    for (QvLBoxEntry* p = pList->First(); p; p = pList->Next(p))
        aNames.push_back(pList->GetEntryText(p));
    showObjectList(m_eShownList, aNames);
}

void OApplicationView::sortAscending()
{
    m_bSortAscending = true;
    showSortedAgain();
}

void OApplicationView::sortDescending()
{
    m_bSortAscending = false;
    showSortedAgain();
}

void OApplicationView::insertObjectEntry(ElementCategory eCategory, const OUString& rName)
{
    DBTreeListBox* pList = getList(eCategory);
    // A category never shown has no list to keep up to date; it is filled when chosen. A name
    // already listed is not added twice, which matters when an object is reported after it has
    // been entered.
    if (!pList || pList->GetEntryByName(rName))
        return;
    // The list stays in its sort order: the new entry goes before the first that follows it.
    sal_uInt32 nPos = 0;
    for (QvLBoxEntry* p = pList->GetEntry(nullptr, 0); p; p = pList->GetEntry(nullptr, ++nPos))
    {
        const sal_Int32 nOrder = rName.compareTo(pList->GetEntryText(p));
        // For B going into A, C, D in ascending order, the comparison with A goes on and the one
        // with C stops at position 1. If nothing follows the new name, nPos ends at the number of
        // entries and it goes last.
        if (m_bSortAscending ? nOrder < 0 : nOrder > 0)
            break;
    }
    pList->InsertEntry(rName, ImageProvider::getDefaultImage(objectTypeOf(eCategory), false),
                       nullptr, false, nPos);
}

void OApplicationView::removeObjectEntry(ElementCategory eCategory, const OUString& rName)
{
    if (DBTreeListBox* pList = getList(eCategory))
        if (QvLBoxEntry* pEntry = pList->GetEntryByName(rName))
            pList->RemoveEntry(pEntry);
}

void OApplicationView::renameObjectEntry(ElementCategory eCategory, const OUString& rOldName,
                                         const OUString& rNewName)
{
    DBTreeListBox* pList = getList(eCategory);
    QvLBoxEntry* pEntry = pList ? pList->GetEntryByName(rOldName) : nullptr;
    if (!pEntry)
        return;
    // An entry within a tree keeps its place and its children; just its text changes. Taking it
    // out and putting it back would lose both.
    if (pEntry->GetParent() || pEntry->HasChildren())
    {
        pList->SetEntryText(pEntry, rNewName);
        return;
    }
    // A flat list stays in its sort order: the entry moves where its new name belongs.
    pList->RemoveEntry(pEntry);
    // If the new name is listed already, this adds nothing and the list ends up with the name
    // once.
    insertObjectEntry(eCategory, rNewName);
}

QvLBoxEntry* OApplicationView::getEntryAt(const Point& rPos) const
{
    const DBTreeListBox* pList = getVisibleList();
    return pList ? pList->GetEntry(rPos) : nullptr;
}

void OApplicationView::setPreviewMode(PreviewKind eMode, bool bForce)
{
    // bForce goes through all the steps for an unchanged mode too, for a caller that needs the
    // window brought in line with it.
    if (eMode == m_ePreview && !bForce)
        return;
    // Document information the controller does not offer shows no preview; the controller
    // hears of the mode kept, so that it never keeps a mode the window does not show.
    if (eMode == PreviewKind::DocumentInformation &&
        !m_rAppController.isCommandEnabled(FEATURE_DOC_INFO_PREVIEW))
        eMode = PreviewKind::NoPreview;
    m_ePreview = eMode;
    m_rAppController.onPreviewModeChanged(eMode);
    const sal_uInt16 nChecked = eMode == PreviewKind::DocumentImage ? FEATURE_DOC_PREVIEW
                                : eMode == PreviewKind::DocumentInformation
                                    ? FEATURE_DOC_INFO_PREVIEW
                                    : FEATURE_NO_PREVIEW;
    m_pPreviewMenu->CheckItem(nChecked);
    m_pPreviewBox->SetItemText(FEATURE_NO_PREVIEW,
                               m_pPreviewMenu->GetItemText(nChecked).replaceAll(u"~", u""));
    // The table preview stays if it is the one showing; the two share one place.
    m_pPreview->Show(isPreviewShown() && !m_pTablePreview->IsVisible());
    if (!isPreviewShown())
        m_pTablePreview->Hide();
    layoutObjectLists();
    if (!isPreviewShown())
    {
        // What was previewed goes: shown again later it would speak of an old selection.
        clearPreview();
        return;
    }
    // A preview that has just been switched on is empty. Reporting the selection again makes the
    // controller fill it; without a selection there is nothing to show.
    const DBTreeListBox* pList = getVisibleList();
    if (pList && pList->FirstSelected())
        m_rAppController.onSelectionChanged();
}

void OApplicationView::showPreviewLines(std::vector<OUString> aLines)
{
    // The table preview is put away first, which also releases its component, so that the lines do
    // not end up behind it.
    showTablePreview(false);
    m_pPreview->setLines(std::move(aLines));
}

void OApplicationView::showPreviewPicture(const Bitmap& rPicture)
{
    showTablePreview(false);
    m_pPreview->setPicture(rPicture);
}

void OApplicationView::clearPreview()
{
    showPreviewLines({});
}

// The frame is made on first use and then reused, so xCreator counts in the first call alone. The
// view's destructor disposes it.
OPreviewFrame& OApplicationView::tablePreview(const orv::Reference<orv::XInterface>& xCreator)
{
    if (!m_xTablePreviewFrame.is())
        m_xTablePreviewFrame = new OPreviewFrame(getORB(), *m_pTablePreview, xCreator);
    return *m_xTablePreviewFrame;
}

void OApplicationView::showTablePreview(bool bShown)
{
    // Putting the table preview away lets go of the component loaded in it, so it is not kept open
    // behind other previews.
    if (!bShown && m_xTablePreviewFrame.is())
        m_xTablePreviewFrame->releaseComponent();
    // An empty setLines drops the picture as well, so no old preview reappears when the table
    // goes.
    if (bShown)
        m_pPreview->setLines({});
    m_pTablePreview->Show(bShown && isPreviewShown());
    m_pPreview->Show(!bShown && isPreviewShown());
}

IMPL_LINK_NOARG(OApplicationView, OnPreviewDropDown)
{
    // Kept in a local variable because this view may be destroyed while the menu is open;
    // afterwards no member may be read until IsAlive has been asked about this pointer.
    OPreviewToolBox* pBox = m_pPreviewBox;
    const Rectangle aItem = pBox->GetItemRect(FEATURE_NO_PREVIEW);
    // The item shows pressed while its menu is open.
    pBox->SetItemDown(FEATURE_NO_PREVIEW, true);
    pBox->MouseMove(MouseEvent(aItem.TopLeft(), 0, MOUSE_SIMPLEMOVE));
    pBox->Update();

    // A fresh menu for each opening: the information mode may be removed from it below, and the
    // kept menu has to retain all three items.
    PopupMenu aMenu(MakeModuleResId(RID_MENU_APP_PREVIEW));
    for (sal_uInt16 nId : {FEATURE_NO_PREVIEW, FEATURE_DOC_PREVIEW, FEATURE_DOC_INFO_PREVIEW})
        aMenu.CheckItem(nId, m_pPreviewMenu->IsItemChecked(nId));
    if (!m_rAppController.isCommandEnabled(FEATURE_DOC_INFO_PREVIEW))
        aMenu.RemoveItem(aMenu.GetItemPos(FEATURE_DOC_INFO_PREVIEW));
    const sal_uInt16 nChosen = aMenu.Execute(pBox, aItem, POPUPMENU_EXECUTE_DOWN);
    // The window may have gone while the menu was open.
    if (!Window::IsAlive(pBox))
        return 0;
    // Takes back the pointer move sent before the menu opened, so that the item does not stay
    // highlighted.
    pBox->MouseMove(MouseEvent(aItem.TopLeft(), 0, MOUSE_LEAVEWINDOW));
    pBox->SetItemDown(FEATURE_NO_PREVIEW, false);
    // Zero means the menu was closed without a choice, and the mode stays as it was.
    if (nChosen)
    {
        pBox->SetItemText(FEATURE_NO_PREVIEW, aMenu.GetItemText(nChosen).replaceAll(u"~", u""));
        layoutObjectLists();
        // The controller switches the mode, as from the View menu.
        m_rAppController.executeChecked(nChosen, {});
    }
    return 0;
}

IMPL_LINK_NOARG(OApplicationView, OnEntryDoubleClick)
{
    m_rAppController.onEntryActivated();
    return 0;
}

IMPL_LINK_NOARG(OApplicationView, OnSelectionChanged)
{
    m_rAppController.onSelectionChanged();
    return 0;
}

IMPL_LINK_NOARG(OApplicationView, OnDeleteEntry)
{
    // Deleting goes through the controller's command, as copying and pasting below do, instead of
    // acting on the list here. The list changes when the controller or a container event reports
    // the result.
    com::tav::quor::util::URL aURL;
    aURL.Complete = OUString(u".orv:Delete");
    m_rAppController.executeChecked(aURL, {});
    return 0;
}

IMPL_LINK_NOARG(OApplicationView, OnCopyEntry)
{
    com::tav::quor::util::URL aURL;
    aURL.Complete = OUString(u".orv:Copy");
    m_rAppController.executeChecked(aURL, {});
    return 0;
}

IMPL_LINK_NOARG(OApplicationView, OnPasteEntry)
{
    com::tav::quor::util::URL aURL;
    aURL.Complete = OUString(u".orv:Paste");
    m_rAppController.executeChecked(aURL, {});
    return 0;
}

} // namespace dared
