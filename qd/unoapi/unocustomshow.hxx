// The custom shows as automation objects: QdXCustomPresentation, one show as an index
// container of draw pages with a name, and QdXCustomPresentationAccess, the document's shows by
// name, which also makes new, empty show objects.
#pragma once

#include <itemstore/brdcst.hxx>

#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ref.hxx>

#include <memory>

class QdCustomShow;
class QdCustomShowList;
class QdXBrevantDocument;

class QdXCustomPresentation
    : public QfxListener,
      public cppo::WeakImplHelper<
          com::tav::quor::container::XIndexContainer, com::tav::quor::container::XNamed,
          com::tav::quor::lang::XOrvTunnel, com::tav::quor::lang::XComponent,
          com::tav::quor::lang::XServiceInfo>
{
public:
    /** Without a show the object is empty until its first page or its insertion by name. */
    QdXCustomPresentation(QdCustomShow* pShow, QdXBrevantDocument* pModel);
    ~QdXCustomPresentation() override;

    QdCustomShow* GetShow() const { return mpShow; }
    /** The document model the object belongs to, or null. */
    rtl::Reference<QdXBrevantDocument> GetModel() const;
    /** A show the object made for itself, handed over to the document's list. */
    void HandShowToList();
    /** The object keeps a show it made itself until the document's list takes it. */
    void TakeShow(QdCustomShow* pShow, QdXBrevantDocument* pModel);

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    static QdXCustomPresentation*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

    // XIndexContainer
    void insertByIndex(sal_Int32 nIndex, const com::tav::quor::orv::Any& rElement) override;
    /** Removes the entry at that index, also when its page is in the show more than once. */
    void removeByIndex(sal_Int32 nIndex) override;
    void replaceByIndex(sal_Int32 nIndex, const com::tav::quor::orv::Any& rElement) override;
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;

    // XNamed
    rtl::OUString getName() override;
    void setName(const rtl::OUString& rName) override;

    // XOrvTunnel
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    // XComponent: the show is forgotten; it disposes its object when it ends
    void dispose() override;
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override;
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // QfxListener: a show of its own loses the pages its document removes, and ends with it
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

private:
    void CheckDisposed() const;

    QdCustomShow* mpShow;
    std::unique_ptr<QdCustomShow> mpOwnedShow;
    com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface> mxModel;
    osl::Mutex maMutex;
    cppo::OInterfaceContainerHelper maListeners;
    bool mbDisposing = false;
};

class QdXCustomPresentationAccess
    : public cppo::WeakImplHelper<com::tav::quor::container::XNameContainer,
                                  com::tav::quor::lang::XSingleServiceFactory,
                                  com::tav::quor::lang::XServiceInfo>
{
public:
    explicit QdXCustomPresentationAccess(QdXBrevantDocument& rModel);

    /** The document's list, null without one; created only by insertion. */
    QdCustomShowList* GetCustomShowList(bool bCreate = false) const;
    /** The first show of that name, exactly. */
    QdCustomShow* FindShowByName(const rtl::OUString& rName) const;

    // XNameContainer
    void insertByName(const rtl::OUString& rName,
                      const com::tav::quor::orv::Any& rElement) override;
    void removeByName(const rtl::OUString& rName) override;
    void replaceByName(const rtl::OUString& rName,
                       const com::tav::quor::orv::Any& rElement) override;
    com::tav::quor::orv::Any getByName(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& rName) override;
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;

    // XSingleServiceFactory: a new show object without show and document
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createInstance() override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createInstanceWithArguments(
        const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArguments) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    rtl::Reference<QdXBrevantDocument> GetModel() const;

    // the document holds the collection; a collection that outlives it finds no document
    com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface> mxModel;
};
