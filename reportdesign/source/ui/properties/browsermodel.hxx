// The report inspector's model: which property handlers the inspector uses, its two
// categories, the order of its lines and its help section.
#pragma once

#include <properties/metadata.hxx>

#include <com/tav/quor/inspection/XObjectInspectorModel.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

namespace rptui
{
// Holds the state behind the report inspector's layout: a read-only flag, the help section's
// limits and a property table that supplies the line order. The object is reference counted and
// made through create. After construction, initialize can be given the help limits once, and the
// inspector then reads everything through the XObjectInspectorModel methods.
class DefaultComponentInspectorModel
    : public cppo::WeakAggImplHelper<com::tav::quor::inspection::XObjectInspectorModel,
                                     com::tav::quor::lang::XServiceInfo,
                                     com::tav::quor::lang::XInitialization>
{
public:
    explicit DefaultComponentInspectorModel(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);

    static rtl::OUString getImplementationName_Static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    create(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& x);

    // XObjectInspectorModel
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Any> getHandlerFactories() override;
    bool getHasHelpSection() override;
    sal_Int32 getMinHelpTextLines() override;
    sal_Int32 getMaxHelpTextLines() override;
    bool getIsReadOnly() override;
    void setIsReadOnly(bool bReadOnly) override;
    com::tav::quor::orv::Sequence<com::tav::quor::inspection::PropertyCategoryDescriptor>
    describeCategories() override;
    // Known properties are ordered by their id, others by the form inspector's model, or 0 when
    // there is none.
    sal_Int32 getPropertyOrderIndex(const rtl::OUString& rName) override;

    // XInitialization: nothing, or the minimum and maximum help text lines.
    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_static();
    }

private:
    // Guards the members below, also against two threads creating the form model at once.
    osl::Mutex m_aMutex;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> m_xContext;
    // Empty until getPropertyOrderIndex first meets a name missing from m_aPropertyInfo, and still
    // empty if the creation fails.
    com::tav::quor::orv::Reference<com::tav::quor::inspection::XObjectInspectorModel>
        m_xFormInspectorModel;
    // Set only by a successful initialize, whose later calls then throw.
    bool m_bConstructed = false;
    bool m_bHasHelpSection = false;
    bool m_bIsReadOnly = false;
    // Initial limits, replaced when initialize gets a valid pair. They can be read even while
    // m_bHasHelpSection is false.
    sal_Int32 m_nMinHelpTextLines = 3;
    sal_Int32 m_nMaxHelpTextLines = 8;
    OPropertyInfoService m_aPropertyInfo;
};
} // namespace rptui
