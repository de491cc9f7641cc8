// The views window: the stack of section windows, one per switched-on section in report
// order, and every edit that spans sections (marks, moving, alignment, deletion, insertion).
#pragma once

#include <report/designhost.hxx>
#include <report/sectiongeometry.hxx>

#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <guikit/window.hxx>
#include <itemstore/brdcst.hxx>
#include <uitools/colorcfg.hxx>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum class QvxDistributeHorizontal : sal_uInt16;
enum class QvxDistributeVertical : sal_uInt16;

namespace rptui
{
class OSectionWindow;
class OReportSection;

// How marked objects are aligned: to each other's edges or centres, or to their section.
enum class AlignKind
{
    Left,
    Center,
    Right,
    Top,
    Middle,
    Bottom,
};

// How marked objects are sized to each other.
enum class ResizeKind
{
    SmallestWidth,
    SmallestHeight,
    GreatestWidth,
    GreatestHeight,
};

class OViewsWindow : public Window, public QfxListener
{
public:
    OViewsWindow(Window* pParent, IDesignHost& rHost);
    ~OViewsWindow() override;
    /** The office's colours changed: what the sections leave shows the new background. */
    void Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint) override;

    IDesignHost& getHost() const { return m_rHost; }
    /** Where the views announce their scrolling and their marks' changes (the design view's
        broadcaster, which the controller listens to); null: nobody hears them. */
    void setDesignBroadcaster(QfxBroadcaster* pBroadcaster) { m_pDesignBroadcaster = pBroadcaster; }
    const SectionGeometry& geometry() const { return m_aGeometry; }
    void setZoom(sal_Int16 nPercent);
    /** The sections are shown from this point (pixels) of the report area on. */
    void setScrollOffset(const Point& rOffset);
    const Point& getScrollOffset() const { return m_aScrollOffset; }
    /** Told after the sections were laid out again (their sizes may have changed). */
    void setLayoutHdl(std::function<void()> aHdl) { m_aLayoutHdl = std::move(aHdl); }
    /** Who scrolls a rectangle (pixels of this window) into view. */
    void setMakeVisibleHdl(std::function<void(const Rectangle&)> aHdl)
    {
        m_aMakeVisibleHdl = std::move(aHdl);
    }
    /** Who scrolls the view by lines (-1, 0 or 1 across and down); false when it did not move. */
    void setScrollStepHdl(std::function<bool(int, int)> aHdl)
    {
        m_aScrollStepHdl = std::move(aHdl);
    }
    /** Scrolls the marked objects into view, as far as they fit. */
    void makeMarkedVisible();
    /** While a drag goes past the view's edge (a point in the section's pixels), the view
        scrolls a line that way; false when it did not move. */
    bool scrollAtEdge(const OReportSection& rSection, const Point& rPixel);

    /** The section windows again from the report's switched-on sections, in report order:
        page header, report header, group headers, detail, group footers in reverse group
        order, report footer, page footer. Marks of sections that stay are kept. */
    void rebuildSections();
    /** After the page changed: every component that no longer fits between its margins
        moves inside them (narrowed where it is wider than the space), down past the controls
        it would cover there; a section grows to hold what moved down. */
    void fitComponentsIntoPage();
    size_t getSectionCount() const { return m_aSections.size(); }
    /** A chart of a section is shown in place. */
    bool isEmbeddedObjectActive() const;
    /** Every section's in-place activation ends; the chart that was active is marked. */
    void deactivateEmbeddedObjects();
    OSectionWindow* getSectionWindow(size_t nPos) const;
    OSectionWindow* getSectionWindow(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& x) const;
    /** The section the person works in: the last one clicked; the detail section at first. */
    OReportSection* getMarkedSection() const;
    void setMarkedSection(OReportSection* pSection);
    /** The report itself is what the person works on (a click beside the sections, the
        navigator's report entry): no object and no section shows marked, and the property
        browser shows the report. Marking a section or an object ends it. */
    void markReport();
    bool isReportMarked() const { return m_bReportMarked; }

    DesignMode getDesignMode() const { return m_eMode; }
    void setDesignMode(DesignMode eMode);
    InsertKind getInsertKind() const { return m_eInsertKind; }
    void setInsertKind(InsertKind eKind);
    /** Custom shapes of the type ("smiley", "rectangle" ...) are inserted next. */
    void setInsertShape(const rtl::OUString& rShapeType);
    const rtl::OUString& getInsertShapeType() const { return m_sShapeType; }

    bool isGridVisible() const { return m_bGridVisible; }
    void setGridVisible(bool bVisible);
    /** Whether a drag shows help lines along the dragged outline's edges across its section. */
    bool dragStripesShown() const { return m_bDragStripes; }
    void setDragStripes(bool bShown) { m_bDragStripes = bShown; }
    /** Whether objects placed by the mouse (moved, resized, inserted) land on the grid. */
    bool isSnapToGrid() const { return m_bSnapToGrid; }
    void setSnapToGrid(bool bOn) { m_bSnapToGrid = bOn; }
    /** The grid point nearest the point (1/100 mm, across from the left margin, down from the
        section's top) while snapping is on; else the point itself. */
    Point snapped(const Point& rLogic) const;
    /** The offset that takes the point from where it is to the grid point nearest where the
        offset would take it. */
    Size snappedOffset(const Point& rFrom, const Size& rOffset) const;
    /** The vertical rulers beside the sections. */
    bool areRulersVisible() const { return m_bRulersVisible; }
    void setRulersVisible(bool bVisible);

    // The page's width and margins (1/100 mm), from the report's page style.
    sal_Int32 pageWidth() const { return m_nPageWidth; }
    sal_Int32 leftMargin() const { return m_nLeftMargin; }
    sal_Int32 rightMargin() const { return m_nRightMargin; }
    /** The page style's background (-1 for none): a section without one of its own shows it. */
    sal_Int32 pageBackColor() const { return m_nPageBackColor; }

    // ---- marks across sections -----------------------------------------------------------
    void unmarkAllExcept(const OReportSection* pKeep);
    /** Every section marks all its objects, or all of the drawing object kind. */
    void markAll(sal_uInt16 nKind = 0);
    bool hasUnmarked() const;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>>
    markedComponents() const;
    bool areObjectsMarked() const { return !markedComponents().empty(); }
    void markComponents(
        const std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>>&
            rComponents);
    void marksChanged();
    /** A double click on an object: its properties, while the report may be changed. */
    void showPropertiesOfMarked();
    /** Tab: the object after the one marked in the section (before it, backwards) becomes
        the only one marked; past the last it starts again from the first. */
    void markNextInSection(OReportSection& rSection, bool bBackwards);

    // ---- edits, each one undo step -----------------------------------------------------------
    /** Moves every marked object by the offset (1/100 mm), shortened for all alike where one
        would leave its section; nothing moves when one would land on a control that is not
        marked. */
    void moveMarked(const Size& rOffset);
    // ---- the clipboard ----------------------------------------------------------------------
    /** Copies of the marked objects, one entry per section that has any, onto the clipboard;
        with bCut the marked objects go (one undo step). */
    void copyMarked(bool bCut);
    bool canPaste();
    /** The clipboard's report objects into the sections: one entry into the marked section,
        several each into the section of its name; the pasted objects are marked. */
    void paste();

    /** The section window under a point given in pixels of the section window rFrom, with
        the point in its pixels; null when the point lies in no section. */
    OReportSection* sectionAt(const OReportSection& rFrom, const Point& rPixel,
                              Point& rTargetPixel) const;
    /** The shown section window under a point of the screen, with the point in its pixels;
        null when the point lies in none. */
    OReportSection* sectionAtScreen(const Point& rScreen, Point& rTargetPixel) const;
    /** The rubber band from rStart to rEnd (pixels of rFrom; either may lie beyond it) is
        shown in every section it crosses. */
    void showRubberBand(const OReportSection& rFrom, const Point& rStart, const Point& rEnd);
    /** The band goes; every object of every section that lies wholly inside it is marked
        (the marks there were stay). */
    void endRubberBand(const OReportSection& rFrom, const Point& rStart, const Point& rEnd);
    /** No section shows a band or a dragged outline any more. */
    void clearTracking();
    /** Moves the marked objects of rSource into rTarget: each keeps its place relative to
        the mouse, which went from rDownPixel in rSource to rUpPixel in rTarget, inside the
        target section; one undo step. */
    void moveMarkedToSection(OReportSection& rSource, OReportSection& rTarget,
                             const Point& rDownPixel, const Point& rUpPixel);
    /** Sets one object's place and size (1/100 mm), at least one unit wide and high, kept
        inside its section; refused where it would cover another. One undo step. */
    void resizeComponent(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x,
        const Rectangle& rBounds);
    /** The section's height (1/100 mm), never above the lowest of its objects' bottoms nor
        below 0; one undo step. Nothing changes while the report cannot be edited. */
    void changeSectionHeight(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
        sal_Int32 nHeight);
    void alignMarked(AlignKind eKind, bool bToSection);
    void resizeMarked(ResizeKind eKind);
    /** Spreads the marked section's three or more marked objects evenly between its two
        outermost, per direction as the distribution dialog chose; one undo step, refused
        where objects would come to lie on each other. */
    void distributeMarked(QvxDistributeHorizontal eHor, QvxDistributeVertical eVer);
    void deleteMarked();
    /** Whether the marked section's one marked object is a report shape that can go further
        up (bToTop) or down its section's order; shapes alone take a place there, as the
        controls never lie on each other. */
    bool canReorderMarked(bool bToTop) const;
    /** That shape to the top or the bottom of its section's order; one undo step. */
    void reorderMarked(bool bToTop);
    /** A new object of the current insertion kind in the section at the rectangle (its size
        a default one when it is smaller than a handle), marked alone; the view returns to
        selecting. Empty when nothing could be made. */
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent> insertObject(
        OReportSection& rSection, const Rectangle& rLogic,
        const std::function<
            void(const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>&)>&
            rSetUp = {});
    /** An image control linked to the picture file (a URL) in the marked section at its top
        left, placed as an insertion by a click is. */
    void insertImage(const rtl::OUString& rURL);

    /** A label with the field's name and a formatted field (an image control for a binary
        field) bound to it, side by side from the left margin in the section (from the
        position, within the margins, when one is given), moved down below the controls they
        would overlap; one undo step. With a label section other than the field's, the label
        goes there above the field: at that section's bottom (bLabelAtBottom), else its top. */
    void insertLabelFieldPair(OReportSection& rSection, const rtl::OUString& rField, bool bImage,
                              const std::optional<Point>& rPosition = std::nullopt,
                              OReportSection* pLabelSection = nullptr, bool bLabelAtBottom = false);
    /** A formatted field of the expression in the section, at the position (moved right of
        the left margin and left of the right one) or below what it would cover; one undo
        step. A format key of 0 keeps the field's own format. */
    void insertFormattedField(OReportSection& rSection, const rtl::OUString& rExpression,
                              sal_Int32 nFormatKey, const Point& rPosition, sal_Int32 nWidth);

    void Resize() override;
    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rEvent) override;
    /** The height in pixels the stack of sections needs. */
    long totalHeightPixel() const;
    /** Stacks the section windows again: a height or a collapse changed. */
    void layoutSections();

private:
    void showReportMarked();
    /** The band in each section's 1/100 mm, as far as it reaches. */
    std::vector<std::pair<OReportSection*, Rectangle>>
    bandInSections(const OReportSection& rFrom, const Point& rStart, const Point& rEnd) const;
    void readPageGeometry();
    using Changes = std::vector<std::pair<
        com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>, Rectangle>>;
    /** Whether the new rectangles (1/100 mm) would cover each other or a control that keeps
        its place, in each component's section, or all in pTarget's when it is given. */
    bool wouldOverlap(const Changes& rChanges, const OReportSection* pTarget) const;
    /** The rectangle moved down until it overlaps no control of the section (other than
        xSkip, the one being placed). */
    Rectangle placeWithoutOverlap(
        const OReportSection& rSection, Rectangle aRect,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& xSkip = {})
        const;
    /** The pair with its label in another section (insertLabelFieldPair). */
    void insertLabelApart(OReportSection& rSection, const rtl::OUString& rField, bool bImage,
                          const std::optional<Point>& rPosition, OReportSection& rLabelSection,
                          bool bLabelAtBottom);
    /** The undo action of a component entering (bInserted) or leaving its section; for a
        leaving one it is recorded before it goes. */
    void recordSectionAction(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x,
        bool bInserted);
    /** Applies each change to each component inside one undo list action. */
    template <typename F> void undoStep(const char16_t* pComment, F&& fChange);

    IDesignHost& m_rHost;
    QfxBroadcaster* m_pDesignBroadcaster = nullptr;
    SectionGeometry m_aGeometry;
    Point m_aScrollOffset;
    std::function<void()> m_aLayoutHdl;
    std::function<void(const Rectangle&)> m_aMakeVisibleHdl;
    std::function<bool(int, int)> m_aScrollStepHdl;
    std::vector<std::unique_ptr<OSectionWindow>> m_aSections;
    // The application background around the sections comes from here.
    qvtools::ColorConfig m_aColours;
    OReportSection* m_pMarkedSection = nullptr;
    bool m_bReportMarked = false;
    DesignMode m_eMode = DesignMode::Select;
    InsertKind m_eInsertKind = InsertKind::None;
    rtl::OUString m_sShapeType;
    bool m_bGridVisible = true;
    bool m_bDragStripes = true;
    bool m_bSnapToGrid = true;
    bool m_bRulersVisible = true;
    sal_Int32 m_nPageWidth = DEFAULT_PAGE_WIDTH;
    sal_Int32 m_nLeftMargin = DEFAULT_PAGE_MARGIN;
    sal_Int32 m_nRightMargin = DEFAULT_PAGE_MARGIN;
    sal_Int32 m_nPageBackColor = -1;
};
} // namespace rptui
