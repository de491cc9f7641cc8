#pragma once

// The slide sorter view shell, as far as the drawing framework makes, shows and ends it: the
// sorter's model, view and controller are not here.

#include <viewshell/viewshell.hxx>

#include <memory>

namespace qd::slidesorter
{
class SlideSorterViewShell : public ViewShell
{
public:
    TYPEINFO_OVERRIDE();
    /** The creation function the view factory calls. */
    static std::shared_ptr<SlideSorterViewShell> Create(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                                        ::Window* pParentWindow,
                                                        FrameView* pFrameView);
    SlideSorterViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                         FrameView* pFrameView);
    ~SlideSorterViewShell() override;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    QdPage* GetActualPage() const override;
    QdPage* GetCurrentPage() const override { return GetActualPage(); }

private:
    static QfxInterface* pInterface;
};
} // namespace qd::slidesorter
