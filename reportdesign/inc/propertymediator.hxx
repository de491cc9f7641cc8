// Keeps a report control and the control model of its drawing object in step.
#pragma once

#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <rtl/ustring.hxx>

#include <map>

namespace rptui
{
/** Property names of the report component mapped to the control model's names for the same
    thing, by drawing object kind; empty for kinds whose names agree. Made once, kept until the
    process ends. */
using TPropertyNamePair = std::map<rtl::OUString, rtl::OUString>;
const TPropertyNamePair& getPropertyNameMap(sal_uInt16 nObjectType);

/** Forwards every change of one set to the other, under the other set's name for it where the
    names differ. A change that comes back while one is being forwarded is not forwarded again. */
class OPropertyMediator
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper1<com::tav::quor::beans::XPropertyChangeListener>
{
public:
    /** bReverse copies the destination's values into the source first (a control the designer
        made), else the source's into the destination. */
    OPropertyMediator(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xSource,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xDest,
        const TPropertyNamePair& rPropertyMap, bool bReverse);

    void startListening();
    void stopListening();

    void propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

protected:
    ~OPropertyMediator() override;
    void disposing() override;

private:
    TPropertyNamePair m_aNameMap;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xSource;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo> m_xSourceInfo;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xDest;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo> m_xDestInfo;
    bool m_bInChange = false;
};

} // namespace rptui
