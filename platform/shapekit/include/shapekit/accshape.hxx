// The accessible objects of a page's shapes: the shape object (name, description, states,
// bounds in screen pixels through the view forwarder), the registry that maps shape types to
// the functions making their objects, the description generator, and the children manager
// that keeps one object per shape of a shape list in z-order and tells the parent's listeners
// as shapes come, go, move or change their selection.

#pragma once

#include <itemstore/brdcst.hxx>
#include <shapekit/acccontextbase.hxx>
#include <shapekit/accshapeinfo.hxx>

#include <com/tav/quor/drawing/XShapes.hxx>

#include <map>
#include <vector>

class QdrModel;

namespace accessibility
{
class AccessibleShape : public AccessibleContextBase, public AccessibleComponentBase
{
public:
    AccessibleShape(const AccessibleShapeInfo& rShapeInfo,
                    const AccessibleShapeTreeInfo& rShapeTreeInfo);
    ~AccessibleShape() override;

    /** Sets the states a shown shape starts with. */
    virtual void Init();
    /** Brings the visibility states up to date with the bounds. */
    virtual void UpdateStates();

    const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& GetXShape() const
    {
        return mxShape;
    }
    /** The shape object behind an accessible, or none. */
    static AccessibleShape*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& rx);
    void SetIndexInParent(sal_Int32 n) { mnIndex = n; }
    /** Whether two shape interfaces stand for one shape (or one drawing object). */
    static bool
    IsSameShape(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& a,
                const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& b);
    void ViewForwarderChanged();

    com::tav::quor::orv::Any SAL_CALL
    queryInterface(const com::tav::quor::orv::Type& rType) override;
    void SAL_CALL acquire() noexcept override { AccessibleContextBase::acquire(); }
    void SAL_CALL release() noexcept override { AccessibleContextBase::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> SAL_CALL getTypes() override;

    sal_Int32 SAL_CALL getAccessibleIndexInParent() override;
    // XAccessibleComponent: relative to the parent's place on the screen
    com::tav::quor::awt::Rectangle SAL_CALL getBounds() override;
    com::tav::quor::awt::Point SAL_CALL getLocationOnScreen() override;
    bool SAL_CALL containsPoint(const com::tav::quor::awt::Point& rPoint) override;
    rtl::OUString SAL_CALL getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    /** The shape's name without its number: its type for the plain shape. */
    virtual rtl::OUString CreateAccessibleBaseName();

protected:
    rtl::OUString CreateAccessibleName() override;
    rtl::OUString CreateAccessibleDescription() override;
    void disposing() override;
    const AccessibleShapeTreeInfo& TreeInfo() const { return maTreeInfo; }

private:
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape> mxShape;
    AccessibleShapeTreeInfo maTreeInfo;
    sal_Int32 mnIndex;
};

/** A graphic object's shape. */
class AccessibleGraphicShape : public AccessibleShape
{
public:
    using AccessibleShape::AccessibleShape;
    rtl::OUString SAL_CALL getImplementationName() override;
};

/** An embedded object's shape. */
class AccessibleOLEShape : public AccessibleShape
{
public:
    using AccessibleShape::AccessibleShape;
    rtl::OUString SAL_CALL getImplementationName() override;
};

/** Builds a description from a prefix and the shape's properties. */
class DescriptionGenerator
{
public:
    enum PropertyType
    {
        COLOR = 0,
        INTEGER = 1,
        STRING = 2,
        FILL_STYLE = 3
    };
    explicit DescriptionGenerator(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& rxShape);
    void Initialize(const rtl::OUString& rPrefix);
    void AppendString(const rtl::OUString& rText) { maDescription += rText; }
    /** Appends "name=value" of the shape's property, when it has one. */
    void AddProperty(const rtl::OUString& rName, PropertyType eType,
                     const rtl::OUString& rLocalizedName, sal_Int32 nWhichId);
    const rtl::OUString& operator()() const { return maDescription; }

private:
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape> mxShape;
    rtl::OUString maDescription;
    bool mbFirstProperty = true;
};

using tCreateFunction = AccessibleShape* (*)(const AccessibleShapeInfo& rShapeInfo,
                                             const AccessibleShapeTreeInfo& rShapeTreeInfo,
                                             sal_Int32 nId);
struct ShapeTypeDescriptor
{
    sal_Int32 mnShapeTypeId;
    rtl::OUString msServiceName;
    tCreateFunction maCreateFunction;
};

/** The registry of shape types: a module registers its types with the function that makes
    their accessible objects. */
class ShapeTypeHandler
{
public:
    static ShapeTypeHandler& Instance();
    void AddShapeTypeList(const std::vector<ShapeTypeDescriptor>& rList);
    /** -1 for a type nobody registered. */
    sal_Int32 GetTypeId(const rtl::OUString& rServiceName) const;
    sal_Int32
    GetTypeId(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& rx) const;
    /** The registered type's object, else a plain shape object. */
    AccessibleShape* CreateAccessibleObject(const AccessibleShapeInfo& rShapeInfo,
                                            const AccessibleShapeTreeInfo& rShapeTreeInfo) const;

private:
    std::map<rtl::OUString, ShapeTypeDescriptor> maTypes;
};

/** One accessible object per shape of a shape list, in the list's order (z-order), after the
    objects handed in with AddAccessibleShape. It follows the drawing model (shapes inserted
    and removed) and the controller's selection; every change reaches the parent's listeners
    as CHILD events of the context. */
class ChildrenManager : private QfxListener
{
public:
    ChildrenManager(
        const com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>& rxParent,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShapes>& rxShapes,
        const AccessibleShapeTreeInfo& rShapeTreeInfo, AccessibleContextBase& rContext);
    ~ChildrenManager() override;

    sal_Int32 GetChildCount() const;
    /** IndexOutOfBoundsException for an index that is no child's. */
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>
    GetChild(sal_Int32 nIndex);
    /** Brings the children in line with the shape list, with their events. */
    void Update(bool bCreateNewObjectsOnDemand = true);
    void SetShapeList(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShapes>& rx);
    /** Takes over the object; it stays a child until ClearAccessibleShapeList. */
    void AddAccessibleShape(const rtl::Reference<AccessibleShape>& rxShape);
    /** Every child goes, with its events, and is disposed. */
    void ClearAccessibleShapeList();
    void ViewForwarderChanged(IAccessibleViewForwarderListener::ChangeType eKind,
                              const IAccessibleViewForwarder* pForwarder);
    /** The SELECTED states follow the controller's selection; FOCUSED is on the first selected
        shape while the parent has the focus. */
    void UpdateSelection();
    bool HasFocus() const;
    void RemoveFocus();

private:
    class SelectionListener;
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;
    void listenToModel(QdrModel* pModel);
    void disposeChild(const rtl::Reference<AccessibleShape>& rxChild);

    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible> mxParent;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShapes> mxShapes;
    AccessibleShapeTreeInfo maTreeInfo;
    AccessibleContextBase& mrContext;
    std::vector<rtl::Reference<AccessibleShape>> maAccessibleShapes; // handed in
    std::vector<rtl::Reference<AccessibleShape>> maChildren;         // one per listed shape
    rtl::Reference<SelectionListener> mxSelectionListener;
    QdrModel* mpModel = nullptr;
};
} // namespace accessibility
