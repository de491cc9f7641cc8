// The report document as the model holds it: its settings, its five sections, its groups and
// its functions. Storage, drawing model and controllers join it where they are built.
#pragma once

#include "propertytable.hxx"

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>

namespace rptui
{
class OReportModel;
}

namespace reportdesign
{
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace util = com::tav::quor::util;
namespace qdbc = com::tav::quor::qdbc;

class OReportDefinition
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<report::XReportDefinition, report::XFunctionsSupplier,
                                           util::XModifiable, lang::XServiceInfo>
{
public:
    explicit OReportDefinition(const orv::Reference<orv::XComponentContext>& xContext);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);

    RPT_FORWARD_PROPERTYSET(m_aProps)

    /** The drawing model that holds a page for each section; none once disposed. */
    std::shared_ptr<rptui::OReportModel> getSdrModel() const { return m_pReportModel; }

    rtl::OUString getCaption() override;
    void setCaption(const rtl::OUString& s) override;
    rtl::OUString getCommand() override;
    void setCommand(const rtl::OUString& s) override;
    rtl::OUString getFilter() override;
    void setFilter(const rtl::OUString& s) override;
    rtl::OUString getDataSourceName() override;
    void setDataSourceName(const rtl::OUString& s) override;
    rtl::OUString getName() override;
    void setName(const rtl::OUString& s) override;
    sal_Int32 getCommandType() override;
    void setCommandType(sal_Int32 n) override;
    sal_Int16 getGroupKeepTogether() override;
    void setGroupKeepTogether(sal_Int16 n) override;
    sal_Int16 getPageHeaderOption() override;
    void setPageHeaderOption(sal_Int16 n) override;
    sal_Int16 getPageFooterOption() override;
    void setPageFooterOption(sal_Int16 n) override;
    bool getEscapeProcessing() override;
    void setEscapeProcessing(bool b) override;
    bool getPrintRepeatedValues() override;
    void setPrintRepeatedValues(bool b) override;
    sal_Int16 getControlBorder() override;
    void setControlBorder(sal_Int16 n) override;
    sal_Int32 getControlBorderColor() override;
    void setControlBorderColor(sal_Int32 n) override;
    orv::Sequence<rtl::OUString> getMasterFields() override;
    void setMasterFields(const orv::Sequence<rtl::OUString>& a) override;
    orv::Sequence<rtl::OUString> getDetailFields() override;
    void setDetailFields(const orv::Sequence<rtl::OUString>& a) override;
    orv::Reference<qdbc::XConnection> getActiveConnection() override;
    void setActiveConnection(const orv::Reference<qdbc::XConnection>& x) override;
    bool getReportHeaderOn() override;
    void setReportHeaderOn(bool b) override;
    bool getReportFooterOn() override;
    void setReportFooterOn(bool b) override;
    bool getPageHeaderOn() override;
    void setPageHeaderOn(bool b) override;
    bool getPageFooterOn() override;
    void setPageFooterOn(bool b) override;
    sal_Int32 getWidth() override;
    void setWidth(sal_Int32 n) override;
    sal_Int32 getHeight() override;
    void setHeight(sal_Int32 n) override;
    sal_Int32 getPositionX() override;
    void setPositionX(sal_Int32 n) override;
    sal_Int32 getPositionY() override;
    void setPositionY(sal_Int32 n) override;
    rtl::OUString getMimeType() override;
    void setMimeType(const rtl::OUString& s) override;
    orv::Reference<report::XGroups> getGroups() override;
    orv::Reference<report::XSection> getReportHeader() override;
    orv::Reference<report::XSection> getPageHeader() override;
    orv::Reference<report::XSection> getDetail() override;
    orv::Reference<report::XSection> getPageFooter() override;
    orv::Reference<report::XSection> getReportFooter() override;
    void initNew() override;
    void lockControllers() override;
    void unlockControllers() override;
    bool hasControllersLocked() override;
    rtl::OUString getURL() override;
    orv::Sequence<rtl::OUString> getAvailableMimeTypes() override;

    orv::Reference<report::XFunctions> getFunctions() override;

    bool isModified() override;
    void setModified(bool b) override;
    void addModifyListener(const orv::Reference<util::XModifyListener>& x) override;
    void removeModifyListener(const orv::Reference<util::XModifyListener>& x) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    void dispose() override;

private:
    void disposing() override;
    template <class T> void set(const char16_t* pName, T& rMember, const T& rValue);
    void switchSection(const char16_t* pName, orv::Reference<report::XSection>& rSection,
                       sal_uInt16 nNameId, bool bPageSection, bool bOn);
    orv::Reference<report::XSection> held(const orv::Reference<report::XSection>& rSection);

    PropertyTable m_aProps;
    std::shared_ptr<rptui::OReportModel> m_pReportModel;
    cppo::OInterfaceContainerHelper m_aModifyListeners;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<report::XSection> m_xReportHeader;
    orv::Reference<report::XSection> m_xReportFooter;
    orv::Reference<report::XSection> m_xPageHeader;
    orv::Reference<report::XSection> m_xPageFooter;
    orv::Reference<report::XSection> m_xDetail;
    orv::Reference<report::XGroups> m_xGroups;
    orv::Reference<report::XFunctions> m_xFunctions;
    orv::Reference<qdbc::XConnection> m_xActiveConnection;
    rtl::OUString m_sCaption;
    rtl::OUString m_sCommand;
    rtl::OUString m_sFilter;
    rtl::OUString m_sDataSourceName;
    rtl::OUString m_sName;
    rtl::OUString m_sMimeType;
    orv::Sequence<rtl::OUString> m_aMasterFields;
    orv::Sequence<rtl::OUString> m_aDetailFields;
    sal_Int32 m_nCommandType = 0;
    sal_Int32 m_nControlBorderColor = 0;
    sal_Int32 m_nWidth = 0;
    sal_Int32 m_nHeight = 0;
    sal_Int32 m_nPositionX = 0;
    sal_Int32 m_nPositionY = 0;
    sal_Int16 m_nGroupKeepTogether = 0;
    sal_Int16 m_nPageHeaderOption = 0;
    sal_Int16 m_nPageFooterOption = 0;
    sal_Int16 m_nControlBorder = 2;
    bool m_bEscapeProcessing = true;
    bool m_bPrintRepeatedValues = true;
    bool m_bControllersLocked = false;
    bool m_bModified = false;
};

} // namespace reportdesign
