#pragma once

// The outline view shell: the outline view of a presentation in a pane, as the drawing
// framework makes, shows and ends it, and reading an outline into it.

#include <viewshell/viewshell.hxx>

#include <shapekit/editeng.hxx>

#include <memory>

class QvStream;

namespace qd
{
class OutlineView;

class OutlineViewShell : public ViewShell
{
public:
    TYPEINFO_OVERRIDE();
    OutlineViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                     FrameView* pFrameView);
    ~OutlineViewShell() override;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    OutlineView* GetOutlineView() const { return mpOutlineView.get(); }

    /** The page of the outline's selection, else the document's first slide. */
    QdPage* GetActualPage() const override;
    QdPage* GetCurrentPage() const override { return GetActualPage(); }

    /** Replaces the outline with what the stream holds in the edit engine's format and makes
        the slides follow it: every paragraph of depth 0 (the first one always) begins a slide
        with that title, deeper ones are its outline text, and each paragraph takes its page's
        title or outline style of its depth. The read's error code; on an error the outline
        and the slides stay as they were. */
    ErrCode ReadOutline(QvStream& rInput, const rtl::OUString& rBaseURL, EETextFormat eFormat);

    /** The preview of a page: no preview window is here, so the shell only remembers the page
        it would show (a slide of this document); with bForce even when it is shown already. */
    void UpdatePreview(QdPage* pPage, bool bForce = false) override;
    QdPage* GetPreviewPage() const { return mpPreviewPage; }
    sal_uInt32 GetPreviewUpdateCount() const { return mnPreviewUpdates; }

    /** Writes the outline back into the slides before the shell goes. */
    sal_uInt16 PrepareClose(bool bUI = true, bool bForBrowse = false) override;

private:
    static QfxInterface* pInterface;
    std::unique_ptr<OutlineView> mpOutlineView;
    QdPage* mpPreviewPage = nullptr;
    sal_uInt32 mnPreviewUpdates = 0;
};
} // namespace qd
