#pragma once

// The draw view shell: its page kind, its edit mode, the page it shows in its drawing view, and
// the commands that edit that page through the editing functions (the drawing tools, delete,
// select all, arrangement, attributes, undo).

#include <viewshell/viewshell.hxx>
#include <pres.hxx>

#include <memory>

namespace qd
{
enum EditMode : sal_Int32
{
    EM_PAGE = 0,
    EM_MASTERPAGE = 1
};

class DrawViewShell : public ViewShell
{
public:
    TYPEINFO_OVERRIDE();

    DrawViewShell(ViewShellBase& rBase, PageKind ePageKind);
    /** A shell in a pane window of the frame. */
    DrawViewShell(QfxViewFrame* pFrame, ::Window* pParentWindow, ViewShellBase& rBase,
                  PageKind ePageKind);
    /** A shell in a pane window with the given frame view, or a new one without. */
    DrawViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                  PageKind ePageKind, FrameView* pFrameView);
    ~DrawViewShell() override;

    /** The class's command interface, created with the first call; registered with the
        module by RegisterInterface. */
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    static void RegisterInterface(QfxModule* pModule);
    static QfxInterfaceId GetInterfaceId();

    PageKind GetPageKind() const { return mePageKind; }
    /** A handout view always edits master pages. */
    EditMode GetEditMode() const { return mePageKind == PK_HANDOUT ? EM_MASTERPAGE : meEditMode; }
    void ChangeEditMode(EditMode eMode)
    {
        meEditMode = eMode;
        showCurrentPage();
    }
    /** Tab ids count pages from 1. The drawing view shows the tab's page; a text edit on the
        page left is ended first. */
    void SetCurrentPageTabId(sal_uInt16 nTabId);

    // ---- commands of the drawing view ---------------------------------------------------------
    /** A drawing tool: the editing function of the slot becomes current (the same tool again
        stays on for more than one object). Tools not built are ignored. */
    void ExecuteDrawingTool(QfxRequest& rReq);
    /** Delete, select all, bring to front, send to back. */
    void ExecuteEditCommand(QfxRequest& rReq);
    /** Cut, copy and paste through the current function, or the view without one. */
    void ExecuteClipboard(QfxRequest& rReq);
    static bool IsClipboardCommand(sal_uInt16 nSlot);
    /** The line and fill attributes of the request for the marked objects, one undo step. */
    void ExecuteAttributes(QfxRequest& rReq);
    /** The states of the drawing tools, of the edit commands and of the clipboard: cut and
        copy need marks or an open text, paste a clipboard with contents. */
    void GetDrawingToolState(QfxItemSet& rSet);
    /** The marked objects' line and fill attributes; disabled without marks. */
    void GetAttributeState(QfxItemSet& rSet);
    static bool IsDrawingToolBuilt(sal_uInt16 nSlot);
    static bool IsEditCommandBuilt(sal_uInt16 nSlot);
    static bool IsAttributeCommandBuilt(sal_uInt16 nSlot);

    /** The page of the current tab among the pages (or master pages, in master mode) of the
        shell's kind; the first one when the tab lies beyond them; null without such pages. */
    QdPage* GetCurrentPage() const override;
    QdPage* GetActualPage() const override { return GetCurrentPage(); }
    sal_uInt16 GetCurrentPageTabId() const { return mnCurrentTabId; }
    /** The frame controller's draw sub-controller over this shell, while it is the main view
        shell of its base; none otherwise. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateSubController() override;

protected:
    /** Page scroll mode: the thumb moved to another page. */
    void SwitchPageByIndex(sal_uInt16 nIndex) override
    {
        SetCurrentPageTabId(sal_uInt16(nIndex + 1));
    }

private:
    static void InitInterface_Impl();
    /** The drawing view over the document, the current page shown, the selection tool on. */
    void constructDrawView();
    void showCurrentPage();
    FunctionReference createFunction(QfxRequest& rReq, bool bPermanent);
    void invalidateDrawingTools();

    static QfxInterface* pInterface;
    std::unique_ptr<View> mpDrawView;
    PageKind mePageKind;
    EditMode meEditMode = EM_PAGE;
    sal_uInt16 mnCurrentTabId = 1;
};
} // namespace qd
