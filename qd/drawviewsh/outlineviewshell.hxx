// The outline view shell: the outline view of a presentation in a pane, as the drawing
// framework makes, shows and ends it. Keys typed into its window edit the outline, each one a
// change of the slides that undo takes back whole; reading an outline into it.
#pragma once

#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>

#include <basetools/link.hxx>
#include <rtl/ref.hxx>
#include <shapekit/editeng.hxx>

#include <memory>
#include <optional>

class QvStream;
class TransferableClipboardListener;
class TransferableDataHelper;

class QvxHyperlinkItem;

namespace qd
{
class OutlineView;

class OutlineViewShell : public ViewShell, public OutlineShellAccess
{
public:
    TYPEINFO_OVERRIDE();
    OutlineViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                     FrameView* pFrameView);
    ~OutlineViewShell() override;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    OutlineView* GetOutlineView() const override { return mpOutlineView.get(); }

    /** The outliner's notifications become this view's again (another outline view of the
        document may have had them) and its window takes the focus. */
    void Activate(bool bIsMDIActivate) override;
    /** The slides of the selection are remembered for the view that comes next; then the
        outline is written into the slides. */
    void Shutdown() override;
    /** Keys the shell's frame does not take edit the outline: one change bracket each. */
    bool KeyInput(const KeyEvent& rKEvt, qd::Window* pWin) override;
    /** A click that put the caret into another slide makes that slide the current one. */
    void MouseButtonUp(const MouseEvent& rMEvt, qd::Window* pWin) override;
    void Paint(const Rectangle& rRect, qd::Window* pWin) override;
    /** Text dragged over the outline's text is taken there (other drags as the base takes
        them); a drop puts it in at that place as a paste does: one change of the slides. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget, ::Window* pWindow,
                        sal_uInt16 nPage, sal_uInt8 nLayer) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget, ::Window* pWindow,
                         sal_uInt16 nPage, sal_uInt8 nLayer) override;
    /** The base's zoom; the outline's text area follows the window's new units. */
    void SetZoom(long nZoom) override;
    void SetZoomRect(const Rectangle& rZoomRect) override;
    /** The base's arrangement; the window then shows the outline's text area from its top
        left, not centred in it. */
    void ArrangeWindows() override;

    /** Save and save as commit the outline to the slides first; the rest is the document's. */
    void ExecuteDocumentCommands(QfxRequest& rReq);
    /** Select all, zoom, the outline's display and the presentation. */
    void ExecuteCommands(QfxRequest& rReq);
    /** Undo and redo of the document's steps (the outline follows the slides after each), the
        clipboard, the zoom history, online spelling and the view mode switches. */
    void ExecuteSupportCommands(QfxRequest& rReq);
    /** Page-down scrolling and the locale change. */
    void ExecuteControlCommands(QfxRequest& rReq);
    /** The commands on the text: of them only the thesaurus is built. */
    void ExecuteTextCommands(QfxRequest& rReq);
    void GetMenuState(QfxItemSet& rSet);
    void GetControlState(QfxItemSet& rSet);
    void GetAttributeState(QfxItemSet& rSet);
    /** The zoom, and the slide and layout of a selection that lies within one slide. */
    void GetStatusBarState(QfxItemSet& rSet) override;
    void GetSearchState(QfxItemSet& rSet);

    /** The 1-based numbers of the slides from the first to the last selected paragraph,
        each followed by a comma ("2,3,4,"). */
    rtl::OUString GetSelectedSlideList() const;
    /** With bText, whether the active outliner view has selected text. */
    bool HasSelection(bool bText = true) const;
    /** The selected text, or with bCompleteWords the word at the selection's end. */
    rtl::OUString GetSelectionText(bool bCompleteWords = false) const;
    /** The pixel size that shows the outline's text: at least 200 each way, no taller than
        4:3 of its width, with room for the scroll bars. */
    Size GetPreferredSizePixel() const;

    /** The page of the outline's selection, else the document's first slide. */
    QdPage* GetActualPage() const override;
    QdPage* GetCurrentPage() const override { return GetActualPage(); }
    /** The slide becomes the only selected one and the outline's selection moves to its
        title; the frame controller hears of the new selection and page. */
    void SetCurrentPage(QdPage* pPage);
    /** The outline sub-controller of the frame controller, while this is the main view
        shell of its base. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateSubController() override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    CreateAccessibleDocumentView(qd::Window* pWindow) override;

    /** Replaces the outline with what the stream holds in the edit engine's format and makes
        the slides follow it: every paragraph of level 0 (the first one always) begins a slide
        with that title, deeper ones are its outline text one level up, and each paragraph
        takes its page's title or outline style of its depth; slides past the outline's last
        title go. The read's error code; on an error the outline and the slides stay as they
        were. */
    ErrCode ReadOutline(QvStream& rInput, const rtl::OUString& rBaseURL, EETextFormat eFormat);

    /** The slide the caret is in, once it changed (with bForce even when not): it becomes
        the current and only selected slide, which the other views show. */
    void UpdatePreview(QdPage* pPage, bool bForce = false) override;
    /** From the frame view: the outline flat without attributes, without colours, and the
        caret on the title of the selected slide when it is in another one. */
    void ReadFrameViewData(FrameView* pView) override;
    /** Into the frame view: the flat and colourless display, and the caret's slide as the
        selected one, for the next view of the window and the saved view data. */
    void WriteFrameViewData() override;
    QdPage* GetPreviewPage() const { return mpPreviewPage; }
    sal_uInt32 GetPreviewUpdateCount() const { return mnPreviewUpdates; }

    /** Writes the outline back into the slides before the shell goes. */
    sal_uInt16 PrepareClose(bool bUI = true, bool bForBrowse = false) override;

private:
    /** The first shell below this one on the dispatcher's stack that knows the command. */
    QfxShell* shellBelowFor(sal_uInt16 nSlot);
    /** Whether ModifyPresentationObject has a style to edit for the selection. */
    /** Whether the status bar's layout field names the selection's layout. */
    bool hasLayoutStatus();
    /** The presentation style of the caret's paragraph, or empty. */
    rtl::OUString caretPseudoStyleName() const;
    bool isPresentationObjectEditable();
    /** The content window's view area is the outline's text area: the layout width and the
        text's height with a window's height below it, so that the last line can scroll up. */
    void updateTextArea();
    void zoomTo(long nZoom);
    void queryPasteState();
    /** Where in the window's outline text a drop at the pixel lands; none outside the text or
        for a document that cannot change. */
    std::optional<EPosition> dropPosition(const ::Window* pWin, const Point& rPosPixel) const;
    DECL_LINK(OnClipboardChanged, TransferableDataHelper*);

    void matchSlideCount(sal_uInt16 nTitles);
    /** The slides a slide view left selected: the outline's selection runs from the first
        one's title to the end of the last one's text, once. */
    void takeUpSlideSelection();
    /** Page Up and Page Down: the caret a window's lines up or down, the text along with it. */
    bool pageCaret(const KeyEvent& rKEvt, qd::Window* pWin);
    /** Refills the outline from the slides after an undo, the caret where it was. */
    void reloadOutline();
    /** Expand page and summary page as temporary functions over the outline. */
    void executeSlideFunction(QfxRequest& rReq);
    void insertField(QfxRequest& rReq);
    void insertHyperlink(QfxRequest& rReq);
    QvxHyperlinkItem selectedHyperlink() const;
    /** One slide chosen in the slide sorter, with outline text to make slides of. */
    bool canExpandSlide();
    /** A slide of the selected titles has a title to list. */
    bool canSummarizeSlides();

    static QfxInterface* pInterface;
    std::unique_ptr<OutlineView> mpOutlineView;
    rtl::Reference<TransferableClipboardListener> mxClipListener;
    bool mbPastePossible = false;
    QdPage* mpPreviewPage = nullptr;
    sal_uInt32 mnPreviewUpdates = 0;
};
} // namespace qd
