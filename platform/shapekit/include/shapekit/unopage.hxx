// A drawing page as an automation object: the page's objects as shapes. The page keeps its
// object (QdrPage::getOrvPage) and disposes it when it ends; a disposed page object answers
// every shape call with DisposedException.

#pragma once

#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShapeBinder.hxx>
#include <com/tav/quor/drawing/XShapeCombiner.hxx>
#include <com/tav/quor/drawing/XShapeGrouper.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>

class QdrObject;
class QdrPage;

class QvxDrawPage
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<
          com::tav::quor::drawing::XDrawPage, com::tav::quor::drawing::XShapeGrouper,
          com::tav::quor::drawing::XShapeCombiner, com::tav::quor::drawing::XShapeBinder,
          com::tav::quor::lang::XOrvTunnel, com::tav::quor::lang::XServiceInfo>
{
public:
    explicit QvxDrawPage(QdrPage* pPage);
    ~QvxDrawPage() override;

    /** The page shown; null once disposed. */
    QdrPage* GetQdrPage() const { return mpPage; }

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    /** The page object behind an interface, or null. */
    static QvxDrawPage*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

    /** The one shape of an object while it lives. */
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape> GetShape(QdrObject& rObj);

    /** The drawing object for a shape being added that has none yet, made from the shape's
        type in the page's model; null when the type names no drawing object. A module's page
        overrides it for kinds of its own (placeholders) and calls this for the rest. */
    virtual QdrObject*
    _CreateQdrObject(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape);
    /** The API shape for an object of this page that has none yet. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>
    _CreateShape(QdrObject* pObj);

    // XShapes
    /** The shape's object goes onto this page: its own object when it is on no page (and of
        this page's model), else one _CreateQdrObject makes; what was set on the shape before
        is applied to it. Anything else is refused with IllegalArgumentException. */
    void
    add(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;
    /** A shape of this page: its object leaves the page and is destroyed. */
    void
    remove(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;

    // XShapeGrouper
    /** The shapes, all on this page directly, become one group where the lowest of them was;
        they keep their order. IllegalArgumentException for an empty collection or a shape
        elsewhere. */
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShapeGroup>
    group(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShapes>& xShapes) override;
    /** The group's members take its place on the page, in their order; the group goes. */
    void ungroup(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShapeGroup>& xGroup)
        override;

    // XShapeCombiner, XShapeBinder: through a drawing view over this page. The shapes of
    // the collection that are on this page are marked and combined (bound) by the view, which
    // leaves shapes without an outline as they are; the result is the one shape marked after
    // it, else empty. Split (unbind) takes a path shape of this page apart. Shapes elsewhere
    // change nothing; an empty collection or an empty shape does nothing at all. Every call
    // that ran reports ShapesCombined, whether or not the page changed.
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape> combine(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShapes>& xShapes) override;
    void
    split(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xGroup) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>
    bind(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShapes>& xShapes) override;
    void
    unbind(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;

    // XIndexAccess
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    // XElementAccess
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;

    // XOrvTunnel
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    /** After a combine, split, bind or unbind ran over the page; a module marks its document
        modified. */
    virtual void ShapesCombined() {}
    /** The page is forgotten. */
    void disposing() override;
    /** DisposedException when the page is gone. */
    QdrPage& CheckedPage() const;

private:
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>
    joinShapes(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShapes>& xShapes,
               bool bNoPolyPoly);
    void takeApart(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape,
                   bool bMakeLines);

    QdrPage* mpPage;
};
