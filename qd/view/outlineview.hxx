#pragma once

// The outline view: every slide of a presentation as paragraphs of one outliner, the slide's
// title at depth 0 (a paragraph that begins a page) and its outline text at depths 1 to 9. The
// outliner is filled from the slides and written back into them, so that an outline made or
// read here is the slides' titles and outline text.

#include <view/view.hxx>

#include <view/outliner.hxx>

#include <memory>

class QdPage;
class QfxStyleSheet;
class Window;

namespace qd
{
class DrawDocShell;
class OutlineViewShell;

class OutlineView : public View
{
public:
    OutlineView(DrawDocShell& rDocShell, ::Window* pWindow, OutlineViewShell* pShell);
    ~OutlineView() override;

    qd::Outliner& GetOutliner() const { return *mpOutliner; }

    /** Refills the outliner from the slides: titles and outline text with their styles. */
    void FillOutliner();
    /** Writes the outline into the slides: one slide per title paragraph (slides are added
        after the last or removed from the end to match), each slide's title and outline
        placeholders taking the text. The first paragraph always begins a page. */
    void UpdateDocument();
    /** Gives every paragraph the style of its page and level: the title style for titles,
        the outline style of the depth for the rest. */
    void AssignStyles();
    /** Writes the outline back into the slides and makes the selected page current. */
    bool PrepareClose(bool bUI = true);

    /** Selects the page's title paragraph; nothing without a page or when the page is no
        slide of the outline. */
    void SelectPageTitle(QdPage* pPage);
    /** The page of the selected paragraph, else the first slide. */
    QdPage* GetActualPage() const;
    /** The title paragraph of the slide of that index, or EE_PARA_NOT_FOUND. */
    sal_uInt16 GetTitleParagraph(sal_uInt16 nSlide) const;
    /** The index of the slide a paragraph belongs to (titles before it, less one). */
    sal_uInt16 GetSlideOfParagraph(sal_uInt16 nPara) const;
    const ESelection& GetSelection() const { return maSelection; }

private:
    bool isTitle(sal_uInt16 nPara) const;
    QfxStyleSheet* styleFor(const QdPage& rSlide, sal_Int16 nDepth) const;
    void writeSlide(QdPage& rSlide, sal_uInt16 nTitle, sal_uInt16 nEnd);
    void matchSlideCount(sal_uInt16 nTitles);

    DrawDocShell& mrDocShell;
    std::unique_ptr<qd::Outliner> mpOutliner;
    ESelection maSelection;
};
} // namespace qd
