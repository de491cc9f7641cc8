// The report engine front: hands a report definition, its connection and two storages to the
// outside report engine job and opens the document the job wrote.
#pragma once

#include "propertytable.hxx"

#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XReportEngine.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

namespace reportdesign
{
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace frame = com::tav::quor::frame;
namespace qdbc = com::tav::quor::qdbc;
namespace task = com::tav::quor::task;

// Declares the component that turns a report definition and a connection into a finished document.
// Its state is three settings, reachable through typed methods or through the property table, and
// the three producing methods all go through generateDocumentFile. Report and connection have to
// be set before any of those is called, or it throws. BaseMutex must stay the first base, because
// the other base and the property table are built with its mutex.
class OReportEngineJFree
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<report::XReportEngine, lang::XServiceInfo,
                                           beans::XPropertySet>
{
public:
    explicit OReportEngineJFree(const orv::Reference<orv::XComponentContext>& xContext);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);

    RPT_FORWARD_PROPERTYSET(m_aProps)

    orv::Reference<report::XReportDefinition> getReportDefinition() override;
    void setReportDefinition(const orv::Reference<report::XReportDefinition>& x) override;
    orv::Reference<qdbc::XConnection> getActiveConnection() override;
    void setActiveConnection(const orv::Reference<qdbc::XConnection>& x) override;
    orv::Reference<task::XStatusIndicator> getStatusIndicator() override;
    void setStatusIndicator(const orv::Reference<task::XStatusIndicator>& x) override;
    orv::Reference<frame::XModel> createReportModel() override;
    orv::Reference<frame::XModel>
    openReportInFrame(const orv::Reference<frame::XFrame>& x) override;
    // Produces the file without opening it, so it also serves kinds of report that have no
    // document type to load them.
    com::tav::quor::util::URL createReportURL() override;
    void cancelReport() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    void dispose() override;

private:
    /** Runs the report engine job; the URL of the file it wrote. */
    rtl::OUString generateDocumentFile();
    // Produces a new file on each call and loads it read-only. xFrame may be null; the result is
    // null when there is no loader or the loaded component is no model.
    orv::Reference<frame::XModel> openGeneratedDocument(const orv::Reference<frame::XFrame>& xFrame,
                                                        bool bHidden);

    // Holds callbacks bound to this object, so it must not outlive it.
    PropertyTable m_aProps;
    orv::Reference<orv::XComponentContext> m_xContext;
    // Null until the first set; the setter refuses null, so it does not become null again.
    orv::Reference<report::XReportDefinition> m_xReport;
    orv::Reference<task::XStatusIndicator> m_xStatusIndicator;
    // Null before the first set and again after dispose().
    orv::Reference<qdbc::XConnection> m_xActiveConnection;
};

} // namespace reportdesign
