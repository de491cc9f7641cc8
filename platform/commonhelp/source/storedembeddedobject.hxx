// An embedded object: its stored data, a sub-storage (or, for another program's object, one
// stream) copied unchanged wherever the object is stored; an object of a class whose document
// the office can make (a chart, a formula) runs that document, read from and written to its
// sub-storage. A running document that edits itself in place shows its view through the
// object's client site while the object is UI-active; its size and picture are then the
// document's.

#pragma once

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/embed/XComponentSupplier.hxx>
#include <com/tav/quor/embed/XEmbedPersist.hxx>
#include <com/tav/quor/embed/VerbDescriptor.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <com/tav/quor/embed/XInplaceClient.hxx>
#include <com/tav/quor/embed/XInplaceObject.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/VisualRepresentation.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

#include <map>

namespace comphelper
{
class StoredEmbeddedObject
    : public cppo::WeakImplHelper<
          com::tav::quor::embed::XEmbeddedObject, com::tav::quor::embed::XEmbedPersist,
          com::tav::quor::embed::XVisualObject, com::tav::quor::embed::XComponentSupplier,
          com::tav::quor::embed::XInplaceObject>
{
public:
    /** xFactory makes the document of a class that runs; without one the object never runs. */
    explicit StoredEmbeddedObject(
        const com::tav::quor::orv::Sequence<sal_Int8>& rClassId,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory =
            {});

    // XEmbeddedObject
    void changeState(sal_Int32 nNewState) override;
    sal_Int32 getCurrentState() override;
    com::tav::quor::orv::Sequence<sal_Int8> getClassID() override;
    rtl::OUString getClassName() override;
    // The primary verb (0, "Edit") for a class that runs here, else none.
    com::tav::quor::orv::Sequence<com::tav::quor::embed::VerbDescriptor>
    getSupportedVerbs() override;
    void setClientSite(const com::tav::quor::orv::Reference<com::tav::quor::embed::XInplaceClient>&
                           xClient) override;
    com::tav::quor::orv::Reference<com::tav::quor::embed::XInplaceClient> getClientSite() override;

    // XEmbedPersist
    void setPersistentEntry(
        const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
        const rtl::OUString& rEntryName) override;
    void
    storeToEntry(const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
                 const rtl::OUString& rEntryName) override;
    rtl::OUString getEntryName() override;
    bool hasEntry() override;

    // XVisualObject: kept per aspect, in 1/100 mm; a running document with a visual area of its
    // own answers for the content aspect
    void setVisualAreaSize(sal_Int64 nAspect, const com::tav::quor::awt::Size& rSize) override;
    com::tav::quor::awt::Size getVisualAreaSize(sal_Int64 nAspect) override;
    com::tav::quor::embed::VisualRepresentation
        getPreferredVisualRepresentation(sal_Int64) override;
    sal_Int32 getMapUnit(sal_Int64) override { return 0; }

    // XInplaceObject: the view follows the area (WrongStateException when none is shown)
    void setObjectRectangles(const com::tav::quor::awt::Rectangle& rPosRect,
                             const com::tav::quor::awt::Rectangle& rClipRect) override;

    // XComponentSupplier: the running document, made and read on first request; empty for a
    // class that does not run here
    com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> getComponent() override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> openEntry(sal_Int32 nMode);
    /** The bytes of a one-stream entry, up to a bound. */
    com::tav::quor::orv::Sequence<sal_Int8> readStreamEntry();
    /** The running document, made and read from the entry when the class has one. */
    com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> run();
    /** UI-active: the document's view in the client's window. */
    void activateInplace(sal_Int32 nNewState);
    /** Back to running: the view goes and the client hears of it. */
    void deactivateInplace();
    com::tav::quor::orv::Reference<com::tav::quor::embed::XVisualObject> documentVisual();
    /** A running document writes itself into the entry; false when none runs. */
    bool
    storeRunning(const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
                 const rtl::OUString& rEntryName);

    osl::Mutex m_aMutex;
    com::tav::quor::orv::Sequence<sal_Int8> m_aClassId;
    com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> m_xParent;
    rtl::OUString m_aEntryName;
    bool m_bStreamEntry = false;
    std::map<sal_Int64, com::tav::quor::awt::Size> m_aVisualAreas;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xFactory;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> m_xComponent;
    com::tav::quor::orv::Reference<com::tav::quor::embed::XInplaceClient> m_xClient;
    sal_Int32 m_nState = 0;
};

} // namespace comphelper
