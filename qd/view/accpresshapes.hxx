// The accessible objects of presentation shapes (placeholders of text, graphics and embedded
// objects), their registration with the drawing layer's shape types, and the accessible page
// shape that stands for the current page inside a draw document view.

#pragma once

#include <shapekit/accshape.hxx>

#include <com/tav/quor/drawing/XDrawPage.hxx>

namespace accessibility
{
/** Registers the presentation shape types once; later calls do nothing. */
void RegisterPresentationShapeTypes();

AccessibleShape* CreatePresentationAccessibleShape(const AccessibleShapeInfo& rShapeInfo,
                                                   const AccessibleShapeTreeInfo& rShapeTreeInfo,
                                                   sal_Int32 nId);

class AccessiblePresentationShape : public AccessibleShape
{
public:
    using AccessibleShape::AccessibleShape;
    rtl::OUString SAL_CALL getImplementationName() override;
    rtl::OUString CreateAccessibleBaseName() override;

protected:
    rtl::OUString CreateAccessibleDescription() override;
};

class AccessiblePresentationGraphicShape : public AccessibleGraphicShape
{
public:
    using AccessibleGraphicShape::AccessibleGraphicShape;
    rtl::OUString SAL_CALL getImplementationName() override;
    rtl::OUString CreateAccessibleBaseName() override;

protected:
    rtl::OUString CreateAccessibleDescription() override;
};

class AccessiblePresentationOLEShape : public AccessibleOLEShape
{
public:
    using AccessibleOLEShape::AccessibleOLEShape;
    rtl::OUString SAL_CALL getImplementationName() override;
    rtl::OUString CreateAccessibleBaseName() override;

protected:
    rtl::OUString CreateAccessibleDescription() override;
};

/** The page itself: no children, bounds from its borders and size clipped to the parent,
    colours from its line colour and (its master's) background. */
class AccessiblePageShape : public AccessibleShape
{
public:
    AccessiblePageShape(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& rxPage,
        const XAccessibleRef& rxParent, const AccessibleShapeTreeInfo& rShapeTreeInfo,
        sal_Int32 nIndex = -1);

    sal_Int32 SAL_CALL getAccessibleChildCount() override { return 0; }
    XAccessibleRef SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    com::tav::quor::awt::Rectangle SAL_CALL getBounds() override;
    sal_Int32 SAL_CALL getForeground() override;
    sal_Int32 SAL_CALL getBackground() override;
    rtl::OUString SAL_CALL getImplementationName() override;
    rtl::OUString CreateAccessibleBaseName() override;
    const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& GetPage() const
    {
        return mxPage;
    }

protected:
    rtl::OUString CreateAccessibleName() override;
    rtl::OUString CreateAccessibleDescription() override;
    void disposing() override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> mxPage;
};
} // namespace accessibility
