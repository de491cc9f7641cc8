// The report designer's tool bar item windows and their registration.
#include <dlg/toolbaritems.hxx>

#include <dlg/areadialog.hxx>

#include <guikit/event.hxx>
#include <guikit/toolbox.hxx>
#include <uitools/ctrltool.hxx>

#include <cmath>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace
{
constexpr long ITEM_WINDOW_HEIGHT = 22;
constexpr long FONT_NAME_WIDTH = 160;
constexpr long FONT_HEIGHT_WIDTH = 56;
constexpr long COLOUR_LIST_WIDTH = 110;

orv::Sequence<beans::PropertyValue> oneArgument(const char16_t* pName, const orv::Any& rValue)
{
    return {beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE)};
}

// The window an item shows, deleted with the item unless its tool box took it along.
template <class W> class OwnedItemWindow : public qfx::ToolBarItemWindow
{
public:
    explicit OwnedItemWindow(W* pWindow) : m_pWindow(pWindow) {}
    ~OwnedItemWindow() override
    {
        if (Window::IsAlive(m_pWindow))
            delete m_pWindow;
    }
    Window& GetWindow() override { return *m_pWindow; }

protected:
    W* m_pWindow;
};

class FontNameItem : public OwnedItemWindow<ReportToolBoxComboBox>
{
public:
    FontNameItem(ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
        : OwnedItemWindow(new ReportToolBoxComboBox(
              &rBox,
              [this, aDispatch]
              {
                  const OUString aName = m_pWindow->GetText().trim();
                  if (!aName.isEmpty())
                      aDispatch(oneArgument(u"CharFontName", orv::Any(aName)));
              }))
    {
        const FontList aFonts(nullptr);
        for (sal_uInt16 i = 0; i < aFonts.GetFontNameCount(); ++i)
            m_pWindow->InsertEntry(aFonts.GetFontName(i).GetName());
        m_pWindow->SetSizePixel(Size(FONT_NAME_WIDTH, ITEM_WINDOW_HEIGHT));
        m_pWindow->SetQuickHelpText(u"Font Name");
    }
    void StateChanged(bool, const orv::Any& rValue) override
    {
        OUString aName;
        m_pWindow->SetText((rValue >>= aName) ? aName : OUString());
    }
};

class FontHeightItem : public OwnedItemWindow<ReportToolBoxComboBox>
{
public:
    FontHeightItem(ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
        : OwnedItemWindow(new ReportToolBoxComboBox(
              &rBox,
              [this, aDispatch]
              {
                  // Whole and half points from 1 to 999; other text runs nothing.
                  const double f = m_pWindow->GetText().trim().toDouble();
                  if (f >= 1 && f <= 999)
                      aDispatch(oneArgument(u"FontHeight", orv::Any(float(std::round(f * 2) / 2))));
              }))
    {
        for (long nTenths : FontList::GetStdSizes())
            m_pWindow->InsertEntry(nTenths % 10 ? OUString::number(double(nTenths) / 10)
                                                : OUString::number(sal_Int64(nTenths / 10)));
        m_pWindow->SetSizePixel(Size(FONT_HEIGHT_WIDTH, ITEM_WINDOW_HEIGHT));
        m_pWindow->SetQuickHelpText(u"Font Size");
    }
    void StateChanged(bool, const orv::Any& rValue) override
    {
        float f = 0;
        if (!(rValue >>= f) || !(f > 0))
            m_pWindow->SetText(OUString());
        else if (std::floor(f) == f)
            m_pWindow->SetText(OUString::number(sal_Int64(f)));
        else
            m_pWindow->SetText(OUString::number(double(f)));
    }
};

// The font colour sends "FontColor", the background colour its colour alone (-1: none).
class ColourItem : public OwnedItemWindow<ReportToolBoxColourList>
{
public:
    ColourItem(ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch, bool bFont)
        : OwnedItemWindow(new ReportToolBoxColourList(
              &rBox, bFont ? OUString(u"Automatic") : OUString(u"No Fill"),
              [this, aDispatch, bFont]
              {
                  const sal_Int32 nColor = m_pWindow->colourAt(m_pWindow->GetSelectEntryPos());
                  aDispatch(oneArgument(bFont ? u"FontColor" : u"", orv::Any(nColor)));
              }))
    {
        m_pWindow->SetSizePixel(Size(COLOUR_LIST_WIDTH, ITEM_WINDOW_HEIGHT));
        m_pWindow->SetQuickHelpText(bFont ? u"Font Color" : u"Background Color");
    }
    void StateChanged(bool, const orv::Any& rValue) override
    {
        sal_Int32 nColor = -1;
        rValue >>= nColor;
        m_pWindow->showColour(nColor);
    }
};
} // namespace

ReportToolBoxComboBox::ReportToolBoxComboBox(Window* pParent, std::function<void()> aRun)
    : ComboBox(pParent), m_aRun(std::move(aRun))
{
}

void ReportToolBoxComboBox::KeyInput(const KeyEvent& rEvent)
{
    if (rEvent.GetKeyCode().GetCode() == KEY_RETURN && !rEvent.GetKeyCode().GetModifier())
    {
        m_aRun();
        return;
    }
    ComboBox::KeyInput(rEvent);
}

void ReportToolBoxComboBox::Select()
{
    ComboBox::Select();
    m_aRun();
}

ReportToolBoxColourList::ReportToolBoxColourList(Window* pParent, const OUString& rNone,
                                                 std::function<void()> aRun)
    : ListBox(pParent, WB_DROPDOWN | WB_BORDER | WB_TABSTOP), m_aRun(std::move(aRun))
{
    InsertEntry(rNone);
    for (const NamedColour& r : reportPalette())
        InsertEntry(r.pName);
}

sal_Int32 ReportToolBoxColourList::colourAt(sal_uInt16 nPos) const
{
    const std::vector<NamedColour>& rPalette = reportPalette();
    return nPos >= 1 && nPos <= rPalette.size() ? rPalette[nPos - 1].nColor : -1;
}

void ReportToolBoxColourList::showColour(sal_Int32 nColor)
{
    // Showing the state runs no command.
    m_bShowing = true;
    SetNoSelection();
    for (sal_uInt16 i = 0; i < GetEntryCount(); ++i)
        if (colourAt(i) == nColor)
            SelectEntryPos(i);
    m_bShowing = false;
}

void ReportToolBoxColourList::Select()
{
    ListBox::Select();
    if (!m_bShowing && GetSelectEntryPos() != LISTBOX_ENTRY_NOTFOUND)
        m_aRun();
}

void registerReportToolBarItems()
{
    static const bool s_bRegistered = []
    {
        qfx::RegisterToolBarItemWindow(u".orv:CharFontName",
                                       [](ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
                                       { return std::make_unique<FontNameItem>(rBox, aDispatch); });
        qfx::RegisterToolBarItemWindow(u".orv:FontHeight",
                                       [](ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch) {
                                           return std::make_unique<FontHeightItem>(rBox, aDispatch);
                                       });
        for (const bool bFont : {true, false})
            qfx::RegisterToolBarItemWindow(
                bFont ? u".orv:FontColor" : u".orv:BackgroundColor",
                [bFont](ToolBox& rBox, qfx::ToolBarItemDispatch aDispatch)
                { return std::make_unique<ColourItem>(rBox, aDispatch, bFont); });
        return true;
    }();
    (void)s_bRegistered;
}
} // namespace rptui
