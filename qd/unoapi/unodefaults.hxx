// The defaults of a document's item pool as a property set: what an object shows when nothing
// else is set. The properties are those of the document's graphic styles that the pool keeps;
// changing one of the three default languages also sets the document's script language.
#pragma once

#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

class QdDrawDocument;
class QdXBrevantDocument;
struct QfxItemPropertyMap;

class QdOrvDrawPool
    : public cppo::WeakImplHelper<
          com::tav::quor::beans::XPropertySet, com::tav::quor::beans::XMultiPropertySet,
          com::tav::quor::beans::XPropertyState, com::tav::quor::lang::XServiceInfo>
{
public:
    /** The defaults of the document object's document; a disposed error once it has none. */
    explicit QdOrvDrawPool(QdXBrevantDocument& rModel);

    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    /** A value the default's item refuses raises IllegalArgumentException, the default as it
        was. */
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void addPropertyChangeListener(
        const rtl::OUString&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&)
        override
    {
    }
    void removePropertyChangeListener(
        const rtl::OUString&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&)
        override
    {
    }
    void addVetoableChangeListener(
        const rtl::OUString&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&)
        override
    {
    }
    void removeVetoableChangeListener(
        const rtl::OUString&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&)
        override
    {
    }

    // XMultiPropertySet: every name is checked before the first value is stored
    void setPropertyValues(
        const com::tav::quor::orv::Sequence<rtl::OUString>& rNames,
        const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rValues) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>
    getPropertyValues(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames) override;
    void addPropertiesChangeListener(
        const com::tav::quor::orv::Sequence<rtl::OUString>&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertiesChangeListener>&)
        override
    {
    }
    void removePropertiesChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertiesChangeListener>&)
        override
    {
    }
    void firePropertiesChangeEvent(
        const com::tav::quor::orv::Sequence<rtl::OUString>&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertiesChangeListener>&)
        override
    {
    }

    // XPropertyState: a default the document set is direct, one it never changed is default
    com::tav::quor::beans::PropertyState getPropertyState(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyState>
    getPropertyStates(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames) override;
    void setPropertyToDefault(const rtl::OUString& rName) override;
    com::tav::quor::orv::Any getPropertyDefault(const rtl::OUString& rName) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    /** DisposedException without document. */
    QdDrawDocument& Doc() const;
    /** UnknownPropertyException for a name the pool keeps no default for. */
    const QfxItemPropertyMap& Entry(const rtl::OUString& rName) const;
    /** Stores the value as the pool default; the languages also go to the document. */
    void PutAny(const QfxItemPropertyMap& rEntry, const com::tav::quor::orv::Any& rValue);
    /** The pool default's value; the languages as locales. */
    com::tav::quor::orv::Any GetAny(const QfxItemPropertyMap& rEntry) const;

    rtl::Reference<QdXBrevantDocument> mxModel;
};
