// The section drawing window: one section's page of the report's drawing model, painted from
// the report components it holds (labels, fields, images, lines, shapes), with the section
// view that keeps the marks and the mouse function that selects, moves, resizes and inserts.
#pragma once

#include <appframe/ipclient.hxx>
#include <guikit/bitmap.hxx>

#include <map>

#include <report/designhost.hxx>
#include <report/sectiongeometry.hxx>

#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <guikit/window.hxx>
#include <shapekit/svdview.hxx>
#include <uitools/transfer.hxx>

#include <memory>
#include <vector>

namespace rptui
{
class OReportPage;
class OViewsWindow;
class DlgEdFunc;

/** The drawing view over one section's page: the marks of that section. */
class OSectionView : public QdrView
{
public:
    OSectionView(QdrModel* pModel, OutputDevice* pOut, OReportPage* pPage);
    QdrPageView* pageView() const { return GetQdrPageView(); }
};

class OReportSection : public Window, public DropTargetHelper
{
public:
    OReportSection(
        Window* pParent, OViewsWindow& rViews,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection);
    ~OReportSection() override;

    const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& getSection() const
    {
        return m_xSection;
    }
    OViewsWindow& getViewsWindow() const { return m_rViews; }
    OSectionView* getSectionView() const { return m_pView.get(); }
    OReportPage* getPage() const { return m_pPage; }

    /** The components on the section, bottom first. */
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>>
    components() const;
    /** The topmost component whose rectangle holds the point (1/100 mm); empty when none. */
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>
    componentAt(const Point& rLogic) const;

    void
    markComponent(const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x,
                  bool bMark = true);
    bool isMarked(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x) const;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>>
    markedComponents() const;
    void unmarkAll();
    /** Marks every object, or with a drawing object kind (`OBJ_DLG_FIXEDTEXT` ...) only the
        objects of that kind, the others unmarked. */
    void markAll(sal_uInt16 nKind = 0);
    /** Whether a component of the section is not marked: what Select All would add. */
    bool hasUnmarked() const;
    /** The handle of the one marked object that the keyboard drags (0 to 7: top left, top,
        top right, left, right, bottom left, bottom, bottom right), or -1. It holds while that
        object stays the one marked. */
    int getFocusHandle() const;
    void setFocusHandle(int nHandle);

    /** The mouse function follows the design mode. */
    void setDesignMode(DesignMode eMode);
    /** Shown while the mouse drags: the marked objects' outline moved by the offset, or the
        new object's rectangle (1/100 mm); none when empty. */
    void setTrackingRect(const std::vector<Rectangle>& rRects);
    const std::vector<Rectangle>& getTrackingRects() const { return m_aTracking; }
    /** Shown in the warning colour while a drag would put the dragged objects on them (the
        release would be refused); the model is not touched. */
    void setInTheWay(
        const std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>>&
            rComponents);
    const std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>>&
    getInTheWay() const
    {
        return m_aInTheWay;
    }

    /** Shows the embedded object of the component (a chart) in place over it, its own view
        taking the keys; false (and nothing shown) for another component or an object that is
        not edited in place. */
    bool activateEmbeddedObject(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x);
    /** Ends the section's in-place activation: the object shows its new picture; with select
        its component is the one marked. */
    void deactivateEmbeddedObjects(bool bSelect);
    /** An embedded object of the section is UI-active. */
    bool isEmbeddedObjectActive() const;
    /** The object active in place went back (by its own view or the section's): the
        property browser it hid comes back. */
    void embeddedObjectDeactivated();

    /** The section's extent in 1/100 mm: the page's width, the section's height. */
    Size logicSize() const;
    const SectionGeometry& geometry() const;

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rEvent) override;
    void MouseMove(const MouseEvent& rEvent) override;
    void MouseButtonUp(const MouseEvent& rEvent) override;
    void KeyInput(const KeyEvent& rEvent) override;
    /** The context menu: the section's commands, its background among them. */
    void Command(const CommandEvent& rEvent) override;
    /** A column (a field of the field list, a column of a row set) is taken while the
        design can be edited; its label and field go in at the drop point. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;

private:
    void paintComponent(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x);
    void paintHandles(const Rectangle& rPixel);
    void
    paintChart(const Rectangle& rPixel,
               const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x);
    QdrObject*
    objectOf(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x) const;

    OViewsWindow& m_rViews;
    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> m_xSection;
    OReportPage* m_pPage = nullptr;
    std::unique_ptr<OSectionView> m_pView;
    std::unique_ptr<DlgEdFunc> m_pFunc;
    // A function replaced while it handled an event lives until the next event.
    std::unique_ptr<DlgEdFunc> m_pRetiredFunc;
    std::vector<Rectangle> m_aTracking;
    int m_nFocusHandle = -1;
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent> m_xFocusHandleOf;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>>
        m_aInTheWay;
    // The client of the component's object shown in place, and the component.
    std::unique_ptr<QfxInPlaceClient> m_pClient;
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent> m_xActive;
    // The property browser was shown when the object went active: it comes back after.
    bool m_bBrowserWasShown = false;
    // The pictures the charts reported when their view went, by component.
    std::map<com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>, Bitmap>
        m_aPictures;
    friend class OSectionClient;
};

/** The logical rectangle of a component. */
Rectangle
componentRect(const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x);
/** A report shape's custom shape type ("smiley", "star5" ...); empty when it names none. */
rtl::OUString
customShapeType(const com::tav::quor::orv::Reference<com::tav::quor::report::XShape>& xShape);
/** The shape's outline as the type's geometry draws it, filled and stroked in its colours. */
void paintCustomShape(OutputDevice& rOut,
                      const com::tav::quor::orv::Reference<com::tav::quor::report::XShape>& xShape,
                      const Rectangle& rPixel);
/** The outline of a custom shape of the type in the rectangle (pixels), filled and stroked. */
void paintCustomShapeOutline(OutputDevice& rOut, const rtl::OUString& rType,
                             const Rectangle& rPixel, const Color& rFill, const Color& rLine);
/** The text the design view shows on a component: a label's text, a field's name or expression
    without its stored prefix. */
rtl::OUString
shownText(const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x);
} // namespace rptui
