// The fill of a page's background as a property set of its own. Made over a document (bound: its
// values live in an item set of the document's pool) or free-standing, as the document's factory
// makes it (unbound: it keeps what it is given, unchecked, until a page takes it and binds it).
#pragma once

#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <itemstore/brdcst.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

#include <map>
#include <memory>

class QdrModel;
class QdrObject;
class QfxItemSet;
struct QfxItemPropertyMap;

class QdOrvPageBackground
    : public cppo::SilentProperties<cppo::WeakImplHelper<
          com::tav::quor::beans::XPropertySet, com::tav::quor::lang::XServiceInfo,
          com::tav::quor::beans::XPropertyState, com::tav::quor::lang::XOrvTunnel>>,
      public QfxListener
{
public:
    /** Unbound without a model; bound to it otherwise, with the object's fill when given. */
    explicit QdOrvPageBackground(QdrModel* pModel = nullptr, const QdrObject* pObj = nullptr);
    /** Bound to the model, with the fill of the set. */
    QdOrvPageBackground(QdrModel& rModel, const QfxItemSet& rSet);
    ~QdOrvPageBackground() override;

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    static QdOrvPageBackground*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

    /** The target's items are replaced by this fill. An unbound object binds to the model first,
        checking the values it kept (IllegalArgumentException for one of the wrong type; the
        target is cleared, nothing else changes). */
    void FillItemSet(QdrModel& rModel, QfxItemSet& rTarget);
    /** The same for any property set: a background object's own values, or, of any other set,
        the values of the fill properties it has. */
    static void
    FillItemSetFrom(const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xSet,
                    QdrModel& rModel, QfxItemSet& rTarget);
    /** The fill properties, ended by an entry without name. */
    static const QfxItemPropertyMap* GetPropertyMap();

    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;

    // XPropertyState
    com::tav::quor::beans::PropertyState getPropertyState(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyState>
    getPropertyStates(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames) override;
    void setPropertyToDefault(const rtl::OUString& rName) override;
    com::tav::quor::orv::Any getPropertyDefault(const rtl::OUString& rName) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XOrvTunnel
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    /** A cleared model lets go of its bound objects: they keep values of their own again. */
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

private:
    void Bind(QdrModel& rModel);
    void Unbind();
    /** UnknownPropertyException for a name of no fill property. */
    const QfxItemPropertyMap& Entry(const rtl::OUString& rName) const;
    void PutValue(const QfxItemPropertyMap& rEntry, const com::tav::quor::orv::Any& rValue);
    com::tav::quor::orv::Any GetValue(const QfxItemPropertyMap& rEntry) const;

    QdrModel* mpModel = nullptr;
    std::unique_ptr<QfxItemSet> mpSet;
    // while unbound: the values given, by property (the entries are the map's)
    std::map<const QfxItemPropertyMap*, com::tav::quor::orv::Any> maKept;
};
