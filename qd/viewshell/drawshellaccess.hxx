// What the views, the framework and the show ask of the draw view shell above them: its page
// kind and edit mode, page switching and the page and layer tabs, and its answers to the
// drawing view's changes. `DrawViewShell` (drawviewsh/drawviewshell.hxx) implements it; a
// lower layer finds it with `dynamic_cast<DrawShellAccess*>` on a view shell.
#pragma once

#include <pres.hxx>

#include <rtl/ustring.hxx>
#include <sal/types.h>

class Point;

namespace qd
{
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

protected:
    ~DrawShellAccess() = default;
};
} // namespace qd
