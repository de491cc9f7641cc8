// Format conditions: a formula with a whole control format, and the ordered list of them that
// every report control holds.
#pragma once

#include "controlformat.hxx"

#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <vector>

namespace reportdesign
{
namespace container = com::tav::quor::container;

class OFormatCondition
    : public cppo::BaseMutex,
      public FormatAccess<
          cppo::WeakComponentImplHelper<report::XFormatCondition, lang::XServiceInfo>>
{
public:
    explicit OFormatCondition(const orv::Reference<orv::XComponentContext>& xContext);

    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    RPT_FORWARD_PROPERTYSET(m_aProps)

    bool getEnabled() override;
    void setEnabled(bool b) override;
    rtl::OUString getFormula() override;
    void setFormula(const rtl::OUString& s) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    void dispose() override;

protected:
    OReportControlFormat& formatRecord() override { return m_aFormat; }
    osl::Mutex& formatMutex() override { return m_aMutex; }
    PropertyTable& formatProperties() override { return m_aProps; }
    ChangeNotify formatNotify() const override { return ChangeNotify::Always; }
    bool formatChecksAlignment() const override { return false; }

private:
    PropertyTable m_aProps;
    OReportControlFormat m_aFormat;
    rtl::OUString m_sFormula;
    bool m_bEnabled = true;
};

/** The conditions of one control, under the control's mutex; events name the owner. */
class FormatConditionList
{
public:
    FormatConditionList(osl::Mutex& rMutex, orv::XInterface* pOwner);

    orv::Type getElementType() const;
    bool hasElements();
    sal_Int32 getCount();
    orv::Any getByIndex(sal_Int32 nIndex);
    void insertByIndex(sal_Int32 nIndex, const orv::Any& rElement);
    void removeByIndex(sal_Int32 nIndex);
    void replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement);
    void addContainerListener(const orv::Reference<container::XContainerListener>& x);
    void removeContainerListener(const orv::Reference<container::XContainerListener>& x);
    /** Tells the listeners the owner is gone and drops them. */
    void disposeListeners();

    /** The conditions a control's own clone does not reach through the factory. */
    std::vector<orv::Reference<report::XFormatCondition>> snapshot();

    /** What a control and a section never pass on to the object they aggregate. */
    static bool isInterfaceForbidden(const orv::Type& rType);

private:
    void notify(void (container::XContainerListener::*pMethod)(const container::ContainerEvent&),
                const container::ContainerEvent& rEvent);

    osl::Mutex& m_rMutex;
    orv::XInterface* m_pOwner;
    cppo::OInterfaceContainerHelper m_aListeners;
    std::vector<orv::Reference<report::XFormatCondition>> m_aConditions;
};

} // namespace reportdesign
