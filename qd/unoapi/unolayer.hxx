// The document's layers as automation objects: QdLayerManager lists, finds, inserts and
// removes them and moves shapes between them; QdLayer is one layer with its flags, name, title
// and description. The five standard layers go by fixed names ("background", "layout" ...)
// whatever the user interface calls them.
#pragma once

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/drawing/XLayer.hxx>
#include <com/tav/quor/drawing/XLayerManager.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ref.hxx>

#include <vector>

class QdrLayer;
class QdXBrevantDocument;

class QdLayerManager
    : public cppo::WeakImplHelper<
          com::tav::quor::drawing::XLayerManager, com::tav::quor::container::XNameAccess,
          com::tav::quor::lang::XServiceInfo, com::tav::quor::lang::XOrvTunnel,
          com::tav::quor::lang::XComponent>
{
public:
    /** The model does not keep the manager alive, nor the manager the model. */
    explicit QdLayerManager(QdXBrevantDocument& rModel);
    ~QdLayerManager() override;

    /** The localised name of a standard layer's fixed name; other names stay. */
    static rtl::OUString ApiToLayerName(const rtl::OUString& rName);
    /** The fixed name of a standard layer's localised name; other names stay. */
    static rtl::OUString LayerToApiName(const rtl::OUString& rName);

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    QdXBrevantDocument* GetModel() const { return mpModel; }
    /** The one live object of the layer. */
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XLayer>
    GetLayerObject(QdrLayer* pLayer);
    /** The document's views follow a change of the layers; the document is marked changed. */
    void UpdateLayerView() const;

    // XLayerManager
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XLayer>
    insertNewByIndex(sal_Int32 nIndex) override;
    /** Deleting a layer needs a document view; without one nothing is removed. */
    void remove(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XLayer>& x) override;
    void attachShapeToLayer(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XLayer>& xLayer) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XLayer> getLayerForShape(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) override;

    // XIndexAccess
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    // XNameAccess
    com::tav::quor::orv::Any getByName(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& rName) override;
    // XElementAccess
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    // XComponent: the layer objects handed out are disposed with the manager
    void dispose() override;
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }

private:
    /** DisposedException without a model. */
    QdXBrevantDocument& CheckedModel() const;

    QdXBrevantDocument* mpModel;
    std::vector<com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface>> maLayers;
};

class QdLayer
    : public cppo::SilentProperties<
          cppo::WeakImplHelper<com::tav::quor::drawing::XLayer, com::tav::quor::lang::XServiceInfo,
                               com::tav::quor::container::XChild, com::tav::quor::lang::XOrvTunnel,
                               com::tav::quor::lang::XComponent>>
{
public:
    QdLayer(QdLayerManager& rManager, QdrLayer* pLayer);

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    static QdLayer*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);
    /** Null once disposed or once the layer was deleted. */
    QdrLayer* GetQdrLayer() const;

    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;

    // XChild: the manager; it cannot be changed
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getParent() override;
    void
    setParent(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    // XComponent
    void dispose() override;
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }

private:
    enum class Flag
    {
        Visible,
        Printable,
        Locked
    };
    bool GetFlag(Flag eFlag) const;
    void SetFlag(Flag eFlag, bool bValue);

    QdLayerManager* mpManager;
    rtl::Reference<QdLayerManager> mxManager;
    QdrLayer* mpLayer;
};
