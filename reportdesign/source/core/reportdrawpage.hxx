// The shape container of a section's drawing page: what the section hands its components to.
#pragma once

#include <com/tav/quor/report/XSection.hxx>
#include <orv/WeakReference.hxx>
#include <shapekit/unopage.hxx>

namespace reportdesign
{
/** A report page's shape container. A report component becomes the report drawing object of
    its kind, and that object's shape is the component itself; other shapes are the drawing
    layer's. */
class OReportDrawPage : public QvxDrawPage
{
public:
    OReportDrawPage(
        QdrPage* pPage,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection);

    QdrObject* _CreateQdrObject(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>
    _CreateShape(QdrObject* pObj) override;

    /** A component that aggregates no drawing shape (one the service manager made) still gets
        its drawing object; every other shape goes the drawing layer's way. A component's
        parent is the section, which answers for this container. */
    void
    add(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;
    /** A component's object leaves the page; the component keeps its place and size. */
    void
    remove(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;

private:
    com::tav::quor::orv::WeakReference<com::tav::quor::report::XSection> m_xSection;
};

} // namespace reportdesign
