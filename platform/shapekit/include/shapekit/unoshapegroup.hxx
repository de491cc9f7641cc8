// Groups through the API: the group shape (its members as XShapes), the grouping of a page's
// shapes, and a plain collection of shapes to hand to group.

#pragma once

#include <shapekit/unoshape.hxx>

#include <com/tav/quor/drawing/XShapeGroup.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>

#include <functional>
#include <vector>

class QdrObjList;

/** The shape of a group object; adding a shape moves its object into the group. */
class QvxShapeGroup : public QvxShape,
                      public com::tav::quor::drawing::XShapeGroup,
                      public com::tav::quor::drawing::XShapes
{
public:
    QvxShapeGroup(const rtl::OUString& rShapeType, QdrObject* pObject);

    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override
    {
        return QvxShape::queryInterface(rType);
    }
    void acquire() noexcept override { QvxShape::acquire(); }
    void release() noexcept override { QvxShape::release(); }
    com::tav::quor::orv::Any _queryAggregation(const com::tav::quor::orv::Type& rType) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> _getTypes() override;

    // XShape, for both of its bases
    rtl::OUString getShapeType() override { return QvxShape::getShapeType(); }
    com::tav::quor::awt::Point getPosition() override { return QvxShape::getPosition(); }
    void setPosition(const com::tav::quor::awt::Point& r) override { QvxShape::setPosition(r); }
    com::tav::quor::awt::Size getSize() override { return QvxShape::getSize(); }
    void setSize(const com::tav::quor::awt::Size& r) override { QvxShape::setSize(r); }

    // XShapes
    /** The shape's object moves into the group: one on no page (a shape without object gets
        one); a shape of another model, or already on a page or in a group, is refused. */
    void
    add(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;
    /** A member's object leaves the group and is destroyed. */
    void
    remove(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;

private:
    QdrObjList& members();
};

/** Shapes gathered to be handed on (to XShapeGrouper::group); holds them, nothing more. */
class QvxShapeCollection : public cppo::WeakImplHelper<com::tav::quor::drawing::XShapes,
                                                       com::tav::quor::lang::XServiceInfo>
{
public:
    void
    add(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;
    void
    remove(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>> maShapes;
};

/** The object a shape brings to be inserted into a list of pModel (which may be null): its own
    object, or one rMake makes when it has none (then in pModel, and not yet shown by the shape).
    IllegalArgumentException, with nothing changed, for a shape of another implementation, of
    another model, or whose object is placed already, and when rMake makes nothing. */
QdrObject* QvxPrepareShapeForList(
    const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape, QdrModel* pModel,
    const std::function<QdrObject*()>& rMake, com::tav::quor::orv::XInterface* pSource);

/** After rObject went into its list: the shape shows it (what was kept on the shape is applied)
    and is the object's own shape. */
void QvxShapePlaced(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape,
                    QdrObject& rObject);
