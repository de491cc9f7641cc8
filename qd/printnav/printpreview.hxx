// The print preview inside the view's window: what the print options would print (slides,
// handouts of 1 to 9 slides, notes pages or the outline), page by page, zoomed to fit or to a
// percentage. While it shows, the frame's bars are hidden; leaving it writes the choices made
// in it back into the printer's print options.

#pragma once

#include <pres.hxx>

#include <guikit/window.hxx>

#include <memory>

class ComboBox;
class ListBox;
class QdDrawDocument;
class QdPage;
class ScrollBar;
class ToolBox;

namespace qd
{
class PrintPreviewWindow;
class ViewShellBase;

/** What the preview shows. */
enum class PreviewContent : sal_uInt16
{
    Slides = 0,
    Handouts = 1,
    Notes = 2,
    Outline = 3
};

/** The page area of the preview. Sizes are pixels. */
class PreContentWindow : public ::Window
{
public:
    PreContentWindow(::Window* pParent, ViewShellBase& rBase, PrintPreviewWindow& rOwner);
    ~PreContentWindow() override;

    void InitFromOptions();
    void SetContentKind(PreviewContent eKind);
    PreviewContent GetContentKind() const { return meKind; }
    void SetPagesPerHandout(sal_uInt16 n) { mnPagesPerHandout = n; }
    sal_uInt16 GetPagesPerHandout() const { return mnPagesPerHandout; }
    /** The page of the kind the preview shows at the index, none for an excluded slide when
        excluded slides are not shown. */
    QdPage* GetPreviewPage(sal_uInt16 nIndex, PageKind eKind) const;
    /** The steps SetPage takes. */
    enum PageStep : int
    {
        PAGE_LAST = -100,
        PAGE_FIRST = -10,
        PAGE_PREVIOUS = -1,
        PAGE_NEXT = 1
    };
    /** A step, clamped to the preview's pages; any other value stays on the page. */
    void SetPage(int nStep);
    sal_uInt16 GetCurrentPage() const { return mnCurrentPage; }
    sal_uInt16 GetPreviewPageCount() const { return mnPreviewPages; }
    void SetZoom(sal_uInt16 nZoom, bool bFit);
    sal_uInt16 GetZoom() const { return mbFit ? mnFitZoom : mnZoom; }
    bool IsFit() const { return mbFit; }
    void Relayout();
    void UpdateLayout(const Size& rWindow);
    void UpdateContentRect();
    void StoreOptions();
    void ScrollContent(bool bHorizontal, double fFraction);

    const Rectangle& GetPageRect() const { return maPageRect; }
    const Rectangle& GetContentRect() const { return maContentRect; }
    long GetOverflow(bool bHorizontal) const { return bHorizontal ? mnOverflowX : mnOverflowY; }
    void SetQuality(sal_uInt16 n) { mnQuality = n; }
    sal_uInt16 GetQuality() const { return mnQuality; }
    void SetShowExcluded(bool b) { mbShowExcluded = b; }
    bool IsShowExcluded() const { return mbShowExcluded; }
    /** A thin black rectangle around the content. */
    void SetFrame(bool b) { mbFrame = b; }
    bool IsFrame() const { return mbFrame; }
    /** The order of a handout's slides: across (else down). */
    void SetHorizontal(bool b) { mbHorizontal = b; }
    bool IsHorizontal() const { return mbHorizontal; }
    bool HasExcluded() const { return mbHasExcluded; }
    bool IsNoMargin() const { return mbNoMargin; }
    void SetNoMargin(bool b) { mbNoMargin = b; }

    void Paint(const Rectangle& rRect) override;
    void Resize() override {}
    void MouseButtonDown(const MouseEvent& rMEvt) override;

private:
    MapMode contentMap(const Size& rLogic, long nScaleDen) const;
    void paintPage(QdPage& rPage);
    void assignHandoutSheet();
    void paintOutline();
    void drawContent();

    ViewShellBase& mrBase;
    QdDrawDocument& mrDoc;
    PrintPreviewWindow& mrOwner;
    Size maPagePixel;
    Rectangle maPageRect;
    Rectangle maContentRect;
    PreviewContent meKind = PreviewContent::Slides;
    sal_uInt16 mnPagesPerHandout = 0;
    sal_uInt16 mnQuality = 0;
    bool mbNoMargin = true;
    bool mbFrame = false;
    bool mbShowExcluded = true;
    bool mbHorizontal = true;
    sal_uInt16 mnSlideCount;
    sal_uInt16 mnPreviewPages;
    sal_uInt16 mnPrintableSlides;
    sal_uInt16 mnCurrentPage = 0;
    bool mbHasExcluded = false;
    sal_uInt16 mnPrevZoom = 100, mnZoom = 100, mnFitZoom = 100;
    bool mbFit = true;
    long mnOverflowX = 0, mnOverflowY = 0, mnScrollX = 0, mnScrollY = 0;
    bool mbInitialized = false;
};

/** The preview's frame: tool box (pages, print, content, zoom, close), scroll bars and the
    page area. */
class PrintPreviewWindow : public ::Window
{
public:
    enum ToolItem : sal_uInt16
    {
        ITEM_PREVIOUS = 1,
        ITEM_NEXT = 2,
        ITEM_PRINT = 3,
        ITEM_CONTENT = 5,
        ITEM_ZOOM = 6,
        ITEM_OPTIONS = 9,
        ITEM_CLOSE = 11
    };
    /** The items of the options menu. */
    enum OptionItem : sal_uInt16
    {
        OPTION_HEADER_FOOTER = 41,
        OPTION_QUALITY = 42,
        OPTION_COLOUR = 43,
        OPTION_GREYSCALE = 44,
        OPTION_BLACK_WHITE = 45,
        OPTION_NO_MARGIN = 46,
        OPTION_FRAME = 47,
        OPTION_SHOW_EXCLUDED = 48,
        OPTION_ORDER = 50,
        OPTION_HORIZONTAL = 51,
        OPTION_VERTICAL = 52
    };

    PrintPreviewWindow(::Window* pParent, ViewShellBase& rBase);
    ~PrintPreviewWindow() override;

    /** Preview mode on, the frame's bars hidden, the window shown. */
    void Enter();
    void ShowPreview();
    /** The options stored, the windows hidden, the bars back. */
    void Leave();
    bool IsShowing() const { return mbShowing; }

    PreContentWindow& GetContent() { return *mpContent; }
    ToolBox& GetToolBox() { return *mpToolBox; }
    ListBox& GetContentList() { return *mpContentList; }
    ComboBox& GetZoomBox() { return *mpZoomBox; }
    ScrollBar& GetScrollBar(bool bHorizontal) { return bHorizontal ? *mpHScroll : *mpVScroll; }

    void UpdateToolBoxState();
    void SetScrollBars();
    void SetZoomText(sal_uInt16 nZoom);
    /** The zoom a text asks for: the fit entry, or a number (a trailing "%" allowed) clamped
        to 10 .. 400; false for an empty or unreadable text. */
    static bool ParseZoomText(const rtl::OUString& rText, sal_uInt16& rZoom, bool& rFit);
    void SelectContentEntry(sal_uInt16 nEntry);
    /** The options menu below its tool box item, its choice applied. */
    void OnOptionsDropDown();
    /** Applies a choice of the options menu. */
    void OnMenuSelect(sal_uInt16 nItem);

    void KeyInput(const KeyEvent& rKEvt) override;
    void Resize() override;
    void Command(const CommandEvent& rCEvt) override;

private:
    DECL_LINK(ToolBoxSelectHdl, ToolBox*);
    DECL_LINK(ContentSelectHdl, void*);
    DECL_LINK(ZoomSelectHdl, void*);
    DECL_LINK(OptionsDropDownHdl, void*);
    DECL_LINK(ScrollHdl, ScrollBar*);
    void setBarsVisible(bool bVisible);

    ViewShellBase& mrBase;
    std::unique_ptr<ToolBox> mpToolBox;
    std::unique_ptr<ListBox> mpContentList;
    std::unique_ptr<ComboBox> mpZoomBox;
    std::unique_ptr<ScrollBar> mpHScroll;
    std::unique_ptr<ScrollBar> mpVScroll;
    std::unique_ptr<PreContentWindow> mpContent;
    bool mbShowing = false;
};
} // namespace qd
