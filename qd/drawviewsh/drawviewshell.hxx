#pragma once

// The draw view shell, as far as the document model reads it: its page kind, its edit mode and
// the page it shows.

#include <viewshell/viewshell.hxx>
#include <pres.hxx>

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
    void ChangeEditMode(EditMode eMode) { meEditMode = eMode; }
    /** Tab ids count pages from 1. */
    void SetCurrentPageTabId(sal_uInt16 nTabId) { mnCurrentTabId = nTabId; }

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
    static QfxInterface* pInterface;
    PageKind mePageKind;
    EditMode meEditMode = EM_PAGE;
    sal_uInt16 mnCurrentTabId = 1;
};
} // namespace qd
