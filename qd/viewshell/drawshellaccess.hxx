// What the views, the framework, the show and the functions ask of the concrete view shells
// above them: the draw view shell's page kind and edit mode, page switching, the page and
// layer tabs, its answers to the drawing view's changes and the mouse; the outline view
// shell's outline view and status. `DrawViewShell` and `OutlineViewShell` (drawviewsh/)
// implement these; a lower layer finds them with a `dynamic_cast` on a view shell.
#pragma once

#include <pres.hxx>

#include <rtl/ustring.hxx>
#include <sal/types.h>

class Point;
class QfxItemSet;

namespace qd
{
class OutlineView;

enum EditMode : sal_Int32
{
    EM_PAGE = 0,
    EM_MASTERPAGE = 1
};

class DrawShellAccess
{
public:
    virtual PageKind GetPageKind() const = 0;
    /** A handout view always edits master pages. */
    virtual EditMode GetEditMode() const = 0;
    virtual bool IsLayerModeActive() const = 0;
    /** Page or master mode, page or layer tabs; see DrawViewShell. */
    virtual void ChangeEditMode(EditMode eMode, bool bLayerMode) = 0;
    /** Tab ids count pages from 1. */
    virtual sal_uInt16 GetCurrentPageTabId() const = 0;
    /** Shows the page with the index among those of the kind; false when nothing was done. */
    virtual bool SwitchPage(sal_uInt16 nIndex) = 0;
    virtual void RebuildPageTabs() = 0;
    virtual void RebuildLayerTabs() = 0;
    /** The drawing view's marks changed. */
    virtual void OnMarkListChanged() = 0;
    /** The drawing view's model changed. */
    virtual void OnModelChanged() = 0;
    /** The drawing view hides its page. */
    virtual void OnPageHidden() = 0;
    virtual void InsertURLField(const rtl::OUString& rURL, const rtl::OUString& rText,
                                const rtl::OUString& rTarget, const Point* pPos) = 0;
    virtual void InsertURLButton(const rtl::OUString& rURL, const rtl::OUString& rText,
                                 const rtl::OUString& rTarget, const Point* pPos) = 0;
    /** The layer tab that far from the current one (within the tabs) becomes current, as a
        click on it makes it; nothing without layer tabs. */
    virtual void SwitchLayerTabBy(long nOffset) = 0;
    /** The zoom follows the whole page until an explicit zoom. */
    virtual bool IsZoomOnPage() const = 0;
    /** The last mouse position in the window, in logic units. */
    virtual const Point& GetMousePos() const = 0;
    /** A frozen mouse position stays while the mouse moves. */
    virtual void SetMousePosFreezed(bool bFreeze) = 0;
    /** The command's tool box group shows it from now on. */
    virtual void RememberToolBoxCommand(sal_uInt16 nCommand) = 0;

protected:
    ~DrawShellAccess() = default;
};

class OutlineShellAccess
{
public:
    virtual OutlineView* GetOutlineView() const = 0;
    /** The page and layout status fields. */
    virtual void GetStatusBarState(QfxItemSet& rSet) = 0;

protected:
    ~OutlineShellAccess() = default;
};
} // namespace qd
