// The outline view: every slide of a presentation as paragraphs of the document's outliner, the
// slide's title as a page paragraph (depth -1, the page flag) followed by its outline text at
// depths 0 to 9. The view keeps outline and slides in step both ways: the outliner's
// notifications make and delete slides as titles come and go, and each change ends by writing
// the paragraphs back into the slides' title and outline objects under one undo bracket.
#pragma once

#include <view/view.hxx>

#include <view/outliner.hxx>

#include <basetools/link.hxx>
#include <basetools/weakbase.hxx>
#include <guikit/image.hxx>
#include <shapekit/editeng.hxx>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class OutlinerView;
struct PaintFirstLineInfo;
struct PasteOrDropInfos;
class Paragraph;
class QdPage;
class QdrTextObj;
class QfxStyleSheet;
class Window;

class QfxProgress;
class QfxUndoAction;

namespace qd
{
namespace tools
{
class EventMultiplexer;
}
class DrawDocShell;
class OutlineChangeBracket;
class ViewShell;

class OutlineView : public View
{
public:
    static constexpr std::size_t MAX_OUTLINERVIEWS = 4;

    OutlineView(DrawDocShell& rDocShell, ::Window* pWindow, ViewShell* pShell);
    ~OutlineView() override;

    qd::Outliner& GetOutliner() const { return *mpOutliner; }
    /** The outliner view shown in that window, or null. */
    OutlinerView* GetViewByWindow(const ::Window* pWin) const;
    /** The outliner view of the shell's active window, else the first one. */
    OutlinerView* GetActiveOutlinerView() const;
    /** Marks every window for painting, its text and the slide numbers: what the outliner
        changed quietly (attributes set or undone, text dropped) shows at once. */
    void InvalidateTextViews();
    /** The text attributes of the active outliner view's selection. */
    bool GetAttributes(QfxItemSet& rTargetSet, bool bOnlyHardAttr = false) const override;
    /** Text attributes go to the active outliner view's selection; others have no place here. */
    bool SetAttributes(const QfxItemSet& rSet, bool bReplaceAll = false) override;
    /** A view for one more window; none past four windows. */
    void AddWindowToPaintView(::Window* pWin);
    void DeleteWindowFromPaintView(::Window* pWin);
    /** Each outliner view's output area becomes its window's logical rectangle, less the left
        margin where the slide numbers go (after a zoom changed the window's units). */
    void UpdateOutputAreas();

    static bool IsTitle(const ::Outliner& rOutliner, const Paragraph* pPara);
    Paragraph* FindPreviousTitle(Paragraph* pPara) const;
    Paragraph* FindNextTitle(Paragraph* pPara) const;
    /** The slide a paragraph belongs to: a title's own, an outline paragraph's title's; slide
        0 before the first title; null when there are more titles than slides. */
    QdPage* FindSlideForParagraph(Paragraph* pPara) const;
    Paragraph* FindTitleOfSlide(const QdPage* pPage) const;
    /** The slide of the first selected paragraph; slide 0 when it has none. */
    QdPage* GetCurrentSlide() const;
    /** Selects the slide's title paragraph; nothing while page changes are suppressed or for
        a page that is no slide. */
    void SelectSlideTitle(QdPage* pPage);
    /** Marks each slide selected when its title paragraph is in the selection. */
    void SyncPageSelectionFromTitles();
    /** The slides, in slide order, whose title paragraphs the selection covers; the page
        selection of the document is left as it is. */
    std::vector<QdPage*> GetSlidesOfSelectedTitles() const;

    /** Inserts a slide and its notes page for a title paragraph, after the slide of the title
        before it (a first title gets the second place); null when no page could be made. */
    QdPage* CreateSlideForTitle(Paragraph* pTitle);
    /** Fills the outliner from the slides, links off and undo off meanwhile. */
    void LoadSlidesIntoOutliner();
    /** Writes every title and outline into its slide; surplus titles get new slides, surplus
        slides stay. */
    void WriteBackToSlides();
    /** Ends outline editing in favour of the document: one undo step of writing back. */
    bool CommitToDocument();

    void OpenChangeBracket();
    void CloseChangeBracket();
    /** After the change bracket of a key: a character typed where the typing before ended
        (rFrom) joins that typing's undo step, so that one undo takes back the word; any other
        key starts afresh. rTo is where the typing now ends. */
    void NoteTyping(bool bTyped, const ESelection& rFrom, const ESelection& rTo);
    bool IsRecordingUndo() const;

    static QdrTextObj* FindTitleObject(QdPage& rPage);
    static QdrTextObj* FindOutlineObject(QdPage& rPage);
    QdrTextObj* CreateTitleObject(QdPage& rPage);
    QdrTextObj* CreateOutlineObject(QdPage& rPage);
    /** The page's title (outline) object made to show the paragraph (the paragraphs after the
        title); true when the object had to be created here, or its creation failed. */
    bool SyncTitleObject(QdPage* pPage, Paragraph* pTitle);
    bool SyncOutlineObject(QdPage* pPage, Paragraph* pTitle);

    void ConnectOutlinerLinks();
    void DisconnectOutlinerLinks();

    /** The paragraph's style after its depth: its slide's title or outline sheet. */
    QfxStyleSheet* StyleSheetFor(const QdPage& rSlide, Paragraph* pPara) const;

    DECL_LINK(OnParagraphInserted, ::Outliner*);
    DECL_LINK(OnParagraphRemoving, ::Outliner*);
    DECL_LINK(OnDepthChanged, ::Outliner*);
    /** Many titles about to go (deleted, or made text by Tab) show a progress until the last
        of their slides is gone; 1 lets them go. */
    DECL_LINK(OnRemovingPages, ::Outliner*);
    /** A move of title paragraphs moves their slides with their notes pages. */
    DECL_LINK(OnBeginMoving, ::Outliner*);
    DECL_LINK(OnEndMoving, ::Outliner*);
    /** The slide icon and number in front of each title. */
    DECL_LINK(OnPaintingFirstLine, PaintFirstLineInfo*);
    /** Slides reordered, added or removed by another view: the outline is read again once the
        change is over. */
    DECL_LINK(OnEventMultiplexerEvent, void*);
    DECL_LINK(OnPageOrderChanged, void*);
    /** Pasted paragraphs are sorted into slides: each title but the first pasted one (a page
        paragraph or one with the title style) makes a slide, the others take their slide's
        styles. */
    DECL_LINK(OnBeginPasteOrDrop, PasteOrDropInfos*);
    DECL_LINK(OnEndPasteOrDrop, PasteOrDropInfos*);
    /** A drop of text within the outline is one change of the slides. */
    DECL_LINK(OnBeginDrop, ::Outliner*);
    DECL_LINK(OnEndDrop, ::Outliner*);

private:
    static void setTextMargin(OutlinerView& rView);
    sal_uInt16 titlesBefore(Paragraph* pPara) const;
    void removeSlideOfTitle(sal_uInt16 nTitles);
    /** One more slide of a bulk operation done; the progress goes after the last. */
    void countPageProcessed();
    void startProgress(sal_uInt16 nResource);
    /** The selected paragraphs that are outline text at the first level: what Shift+Tab makes
        titles along with the one it told of. */
    sal_uInt16 promotableInSelection() const;
    /** The wait cursor of the shell's window, on or off once however often asked. */
    void setWaitCursor(bool bWait);
    bool syncObject(QdrTextObj* pObj, bool bCreated, bool bUnchanged,
                    std::unique_ptr<OutlinerParaObject> pText);
    /** The object's text unless it is an empty presentation object. */
    static const OutlinerParaObject* userText(const QdrObject* pObj);
    /** The slide's subtitle, else its outline object. */
    static QdrTextObj* textObjectOf(QdPage& rSlide);
    std::unique_ptr<::Outliner> scratchOutliner() const;
    /** What the outline shows of a title object's text: one title paragraph with the text's
        attributes (its paragraphs joined by line breaks). */
    std::unique_ptr<OutlinerParaObject> shownTitle(const OutlinerParaObject& rText,
                                                   QdPage& rSlide) const;
    /** What the outline shows of an outline or subtitle object's text: its paragraphs with
        their attributes, at outline depths, each with a style. */
    std::unique_ptr<OutlinerParaObject> shownOutline(const OutlinerParaObject& rText,
                                                     QdPage& rSlide, bool bSubtitle) const;
    /** The outline's paragraphs nStart .. nStart+nCount-1 as the shown forms have them. */
    std::unique_ptr<OutlinerParaObject> outlineText(sal_uInt16 nStart, sal_uInt16 nCount) const;
    void clearObject(QdPage& rPage, QdrTextObj* pObj);
    /** The image of the slide command, as the module's user interface shows it. */
    Image slideIcon() const;
    /** Each slide that has a title paragraph, with whether the selection covers it. */
    void forEachTitledSlide(const std::function<void(QdPage&, bool)>& rVisit) const;

    DrawDocShell& mrDocShell;
    ViewShell* mpOutlineViewShell;
    std::shared_ptr<tools::EventMultiplexer> mpEventMultiplexer;
    sal_uInt32 mnPageOrderEvent = 0;
    qd::Outliner* mpOutliner;
    std::array<std::unique_ptr<OutlinerView>, MAX_OUTLINERVIEWS> maOutlinerViews;
    sal_Int32 mnBracketLevel = 0;
    // The undo step of the typing going on and where it ends, for the next character to join.
    ::tools::WeakReference<QfxUndoAction> maTypingStep;
    ESelection maTypingEnd;
    // Only from the begin of a move of paragraphs to its end.
    std::vector<Paragraph*> maOldTitleOrder;
    std::vector<Paragraph*> maMovedTitles;
    // While the outliner performs a drop.
    std::unique_ptr<OutlineChangeBracket> mpDropBracket;
    // Fetched again at the first paint when it was empty.
    Image maSlideIcon;
    bool mbIconAskedAgain = false;
    // A bulk operation's slides (made or deleted) to do and done; 0 when none runs.
    sal_uInt16 mnPagesToProcess = 0;
    sal_uInt16 mnPagesProcessed = 0;
    // Only above five slides.
    std::unique_ptr<QfxProgress> mpProgress;
    bool mbWaiting = false;
};

/** While it lives, the outline view's own page changes do not reselect or refill it. */
class PageChangeSuppressor
{
public:
    explicit PageChangeSuppressor(OutlineView& rView) : mrOutliner(rView.GetOutliner())
    {
        mrOutliner.IncreIgnoreCurrentPageChangesLevel();
    }
    ~PageChangeSuppressor() { mrOutliner.DecreIgnoreCurrentPageChangesLevel(); }
    PageChangeSuppressor(const PageChangeSuppressor&) = delete;
    PageChangeSuppressor& operator=(const PageChangeSuppressor&) = delete;

private:
    qd::Outliner& mrOutliner;
};

/** One change of the model from the outline: opened on construction, written back into the
    slides and closed as one undo step on destruction. */
class OutlineChangeBracket
{
public:
    explicit OutlineChangeBracket(OutlineView& rView) : mrView(rView)
    {
        mrView.OpenChangeBracket();
    }
    ~OutlineChangeBracket() { mrView.CloseChangeBracket(); }
    OutlineChangeBracket(const OutlineChangeBracket&) = delete;
    OutlineChangeBracket& operator=(const OutlineChangeBracket&) = delete;

private:
    OutlineView& mrView;
};
} // namespace qd
