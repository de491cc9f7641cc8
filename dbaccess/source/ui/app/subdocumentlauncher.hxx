// Opens and creates the forms and reports a database document keeps, and starts the wizards
// that make forms, reports, tables and queries; only through the container's loader and
// factory and the wizard services.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

class Window;

namespace dared
{

namespace orv = com::tav::quor::orv;

/** How an existing document is opened. */
enum class SubDocumentOpenMode : sal_Int32
{
    Normal = 0,
    Design = 1,
    DesignHidden = 2
};

/** The kinds of new document, by the numbers the application window uses. */
enum class SubDocumentKind : sal_Int32
{
    Report = 14,
    Form = 15
};

class OSubDocumentLauncher
{
public:
    // "The document "$file$" could not be opened."
    static constexpr sal_uInt16 STR_COULDNOTOPEN_LINKEDDOC = 19358;

    /** pDialogParent parents the error display and shows the wait cursor; it is not owned. */
    OSubDocumentLauncher(Window* pDialogParent,
                         const orv::Reference<com::tav::quor::frame::XFrame>& xParentFrame,
                         const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                         const orv::Reference<com::tav::quor::container::XNameAccess>& xContainer,
                         const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                         const rtl::OUString& rDataSourceName);

    /** Loads the container's document of that name; a failure is shown once, headed by the
        document's name, and gives an empty result. rDefinition gets the container's element of
        that name when the container knows it. rArguments replace the launcher's of equal name. */
    orv::Reference<com::tav::quor::lang::XComponent>
    open(const rtl::OUString& rName, orv::Reference<com::tav::quor::lang::XComponent>& rDefinition,
         sal_Int32 nOpenMode,
         const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments = {});

    /** A new form or report (kind 14 or 15) opened for design; other kinds give nothing. A new
        document bound to an object gets its "CommandType" and "Command". Failures are silent. */
    orv::Reference<com::tav::quor::lang::XComponent>
    newDocument(sal_Int32 nKind, orv::Reference<com::tav::quor::lang::XComponent>& rDefinition,
                sal_Int32 nCommandType, const rtl::OUString& rObjectName);

    orv::Reference<com::tav::quor::lang::XComponent>
    newFormWithPilot(orv::Reference<com::tav::quor::lang::XComponent>& rDefinition,
                     sal_Int32 nCommandType = -1, const rtl::OUString& rObjectName = {});
    orv::Reference<com::tav::quor::lang::XComponent>
    newReportWithPilot(orv::Reference<com::tav::quor::lang::XComponent>& rDefinition,
                       sal_Int32 nCommandType = -1, const rtl::OUString& rObjectName = {});
    orv::Reference<com::tav::quor::lang::XComponent> newTableWithPilot();
    orv::Reference<com::tav::quor::lang::XComponent> newQueryWithPilot();

private:
    orv::Reference<com::tav::quor::lang::XComponent>
    impl_open(const rtl::OUString& rName,
              orv::Reference<com::tav::quor::lang::XComponent>& rDefinition, sal_Int32 nOpenMode,
              const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments);
    orv::Reference<com::tav::quor::lang::XComponent>
    newDocumentWithPilot(const char* pWizardService,
                         orv::Reference<com::tav::quor::lang::XComponent>& rDefinition,
                         sal_Int32 nCommandType, const rtl::OUString& rObjectName);

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    orv::Reference<com::tav::quor::container::XNameAccess> m_xDocumentContainer;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    orv::Reference<com::tav::quor::frame::XFrame> m_xParentFrame;
    Window* m_pDialogParent;
    rtl::OUString m_aDataSourceName;
};

} // namespace dared
