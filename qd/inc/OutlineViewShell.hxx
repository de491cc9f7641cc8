#pragma once

// The outline view shell, as far as the drawing framework makes, shows and ends it: the
// outline text view itself is not here.

#include <ViewShell.hxx>

namespace qd
{
class OutlineViewShell : public ViewShell
{
public:
    TYPEINFO_OVERRIDE();
    OutlineViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                     FrameView* pFrameView);
    ~OutlineViewShell() override;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    /** The outline shows every slide; the page is the document's first slide. */
    QdPage* GetActualPage() const override;
    QdPage* GetCurrentPage() const override { return GetActualPage(); }

private:
    static QfxInterface* pInterface;
};
} // namespace qd
