// The master of a shape of a presentation or drawing document: attached to the drawing layer's
// shape, it adds what a slide's shape has beyond it, the presentation properties (effects,
// click action, bookmark, sound, dimming, the placeholder state, style, navigation order), the
// click event (XEventsSupplier, presentation documents only) and the presentation services.
// The shape owns it; everything else is the shape's own.
#pragma once

#include <uitools/unoimap.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/document/XEventsSupplier.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ref.hxx>

class QdDrawDocument;
class QdrObject;
class QdXBrevantDocument;

/** A click target as the automation interface names it: a page of the document (or the page
    part after "#" of "file#page") by its automation name instead of its display name. Other
    bookmarks, and every bookmark without document, stay as they are. */
rtl::OUString QdBookmarkToApiName(QdDrawDocument* pDoc, const rtl::OUString& rBookmark);
/** The reverse: automation page names ("page3") become the display names of those pages. */
rtl::OUString QdBookmarkFromApiName(QdDrawDocument* pDoc, const rtl::OUString& rBookmark);

/** The events an image-map area of the module offers: mouse over and mouse out. */
QvEventDescriptions QdImageMapEvents();

class QdXShape : public QvxShapeMaster, public com::tav::quor::document::XEventsSupplier
{
public:
    /** Attaches itself as the shape's master; the shape owns it from here on. The model is the
        shape's document's (or none) and chooses the properties the shape gets. */
    QdXShape(QvxShape& rShape, QdXBrevantDocument* pModel);

    /** The master of a shape of this module behind an interface, or null. */
    static QdXShape*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

    QvxShape& GetShape() const { return *mpShape; }
    /** The drawing object the shape shows, or null while it is on no page. */
    QdrObject* GetQdrObject() const { return mpShape->GetQdrObject(); }
    /** The document model, or null. */
    rtl::Reference<QdXBrevantDocument> GetModel() const;

    // QvxShapeMaster
    bool QueryAggregation(const com::tav::quor::orv::Type& rType,
                          com::tav::quor::orv::Any& rAny) override;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    GetPropertySetInfo() override;
    void SetPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any GetPropertyValue(const rtl::OUString& rName) override;
    com::tav::quor::beans::PropertyState GetPropertyState(const rtl::OUString& rName) override;
    void SetPropertyToDefault(const rtl::OUString& rName) override;
    com::tav::quor::orv::Any GetPropertyDefault(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> GetTypes() override;
    com::tav::quor::orv::Sequence<rtl::OUString> GetSupportedServiceNames() override;
    void dispose() override;
    /** The model becomes the document model behind the new drawing model, or none; the set of
        properties chosen at construction stays. */
    void ModelChanged(QdrModel* pNewModel) override;

    // XEventsSupplier, counted and queried through the shape: a new access on every call
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override;
    void release() noexcept override;
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameReplace> getEvents() override;

    // the presentation-object state of the shape's drawing object
    bool IsPresObj() const;
    bool IsEmptyPresObj() const;
    void SetEmptyPresObj(bool bEmpty);
    bool IsMasterDepend() const;
    void SetMasterDepend(bool bDepend);

    struct PropertyEntry;

protected:
    virtual ~QdXShape();

private:
    const PropertyEntry* FindEntry(const rtl::OUString& rName) const;
    bool IsImpress() const;
    com::tav::quor::orv::Any GetOwnValue(const PropertyEntry& rEntry);
    void SetOwnValue(const PropertyEntry& rEntry, const com::tav::quor::orv::Any& rValue);
    void SetStyleSheet(const com::tav::quor::orv::Any& rValue);
    /** Refuses a value no image map can be filled from before anything changes; stored only
        while the shape has a document. */
    void SetImageMap(QdrObject* pObj, bool bHasDocument, const com::tav::quor::orv::Any& rValue);

    QvxShape* mpShape;
    com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface> mxModel;
    // chosen once, at construction: the presentation map, the drawing map or none
    const PropertyEntry* mpMapBegin = nullptr;
    const PropertyEntry* mpMapEnd = nullptr;
    bool mbImpressMap = false;
};
