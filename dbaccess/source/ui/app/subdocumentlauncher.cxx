// The sub-document launcher: loads through the document container's own loader, creates
// through its factory, and runs the wizard services; every argument it passes is named here.
#include <app/subdocumentlauncher.hxx>

#include <cppo/exception.hxx>
#include <misc/dbuitools.hxx>
#include <dlg/extensionnotpresent.hxx>
#include <misc/moduledbu.hxx>

#include <comphelper/embeddedobjectcontainer.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XHierarchicalNameContainer.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/io/WrongFormatException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/task/XJobExecutor.hxx>
#include <com/tav/quor/ucb/Command.hxx>
#include <com/tav/quor/ucb/XCommandProcessor.hxx>
#include <com/tav/quor/ucb/OpenCommandArgument2.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <guikit/window.hxx>
#include <shapekit/dbaexchange.hxx>

#include <cstring>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace task = com::tav::quor::task;
namespace ucb = com::tav::quor::ucb;
using rtl::OUString;

namespace
{

// Only the class ID differs between a new report and a new form. newDocument picks one of these
// texts, and GetSequenceClassID turns it into the bytes of the factory's "ClassID" argument, so a
// further kind needs a text here and a case in that switch.
constexpr char16_t REPORT_CLASS_ID[] = u"D7896D52-B7AF-4820-9DFE-D404D015960F";
constexpr char16_t FORM_CLASS_ID[] = u"8BC6B165-B1B2-4EDD-AA47-DAE2EE689DD6";

/** The wait pointer on a window while the scope lasts. */
class WaitPointer
{
public:
    // A null window is accepted and turns the object into a no-op. Otherwise the present pointer
    // is read before the wait pointer is set, since the destructor puts that value back. With
    // nested scopes on one window the inner one restores the wait pointer and the outer one the
    // original.
    explicit WaitPointer(Window* pWindow) : m_pWindow(pWindow)
    {
        if (m_pWindow)
        {
            m_nOld = m_pWindow->GetPointer();
            m_pWindow->SetPointer(POINTER_WAIT);
        }
    }
    ~WaitPointer()
    {
        // The scope spans calls into loaders and wizards, so the window may be destroyed before it
        // ends. IsAlive is asked first to keep from touching a deleted window.
        if (m_pWindow && Window::IsAlive(m_pWindow))
            m_pWindow->SetPointer(m_nOld);
    }
    // A copy would restore the pointer a second time when its own scope ends, so copying is ruled
    // out.
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    Window* m_pWindow;
    sal_uInt16 m_nOld = POINTER_ARROW;
};

// The factory and the wizards take their arguments as Any values, each wrapping one such pair. The
// handle is 0, so the name is what identifies the entry.
beans::PropertyValue namedValue(const OUString& rName, const orv::Any& rValue)
{
    return beans::PropertyValue(rName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

/** rChain with an SQL exception of that message in front. */
orv::Any prependError(const OUString& rMessage, const orv::Any& rChain)
{
    // The old chain becomes the next exception of the new one, so the message added last stands
    // first. Callers therefore build a chain from the innermost cause outwards.
    return orv::Any(qdbc::SQLException(rMessage, {}, OUString(), 0, rChain));
}

/** The failure under its heading, parted from it by a blank line. */
orv::Any headedError(const OUString& rHeading, const orv::Exception& rError)
{
    // Three links are made back to front and read as heading, blank line, cause. Of rError only
    // the message and the context go into the chain.
    orv::Any aChain(qdbc::SQLException(rError.Message, rError.Context, OUString(), 0, {}));
    aChain = prependError(u" \n", aChain);
    return prependError(rHeading, aChain);
}

} // namespace

// Nothing is checked here: the container's loader and factory interfaces are queried at each use,
// and a container without them leads to an empty result. The window is a plain pointer that is
// used at the start of a load, so it must be null or alive whenever a method is called.
OSubDocumentLauncher::OSubDocumentLauncher(Window* pDialogParent,
                                           const orv::Reference<frame::XFrame>& xParentFrame,
                                           const orv::Reference<lang::XMultiServiceFactory>& xORB,
                                           const orv::Reference<container::XNameAccess>& xContainer,
                                           const orv::Reference<qdbc::XConnection>& xConnection,
                                           const OUString& rDataSourceName)
    : m_xORB(xORB), m_xDocumentContainer(xContainer), m_xConnection(xConnection),
      m_xParentFrame(xParentFrame), m_pDialogParent(pDialogParent),
      m_aDataSourceName(rDataSourceName)
{
}

// Exceptions pass through to open(), which alone turns them into messages. An empty result without
// an exception means that the container is no loader or that the loader returned nothing.
orv::Reference<lang::XComponent>
OSubDocumentLauncher::impl_open(const OUString& rName,
                                orv::Reference<lang::XComponent>& rDefinition, sal_Int32 nOpenMode,
                                const orv::Sequence<beans::PropertyValue>& rArguments)
{
    const orv::Reference<frame::XComponentLoader> xLoader(m_xDocumentContainer, orv::QUERY);
    if (!xLoader.is())
        return {};
    WaitPointer aWait(m_pDialogParent);
    comphelper::NamedValueCollection aArguments;
    // A number outside the three modes matches no case, so no "OpenMode" is put and only
    // rArguments can supply one. Mode 1 gives "openDesign"; mode 2 gives the same plus "Hidden"
    // set to true.
    switch (static_cast<SubDocumentOpenMode>(nOpenMode))
    {
    case SubDocumentOpenMode::Normal:
        aArguments.put(u"OpenMode", OUString(u"open"));
        break;
    case SubDocumentOpenMode::Design:
        aArguments.put(u"OpenMode", OUString(u"openDesign"));
        break;
    case SubDocumentOpenMode::DesignHidden:
        aArguments.put(u"OpenMode", OUString(u"openDesign"));
        aArguments.put(u"Hidden", true);
        break;
    }
    aArguments.put(u"ActiveConnection", m_xConnection);

    const orv::Reference<container::XHierarchicalNameContainer> xHier(m_xDocumentContainer,
                                                                      orv::QUERY);
    // The definition is fetched before the load, so the caller holds it even when loading fails.
    // The name is tested first because asking for an unknown one raises an exception; in that case
    // rDefinition stays as it was passed in.
    if (xHier.is() && xHier->hasByHierarchicalName(rName))
        rDefinition.set(xHier->getByHierarchicalName(rName), orv::QUERY);

    // This loop has to come last, because a later put wins over an earlier one of the same name.
    // With mode 2 and a caller's "Hidden" of false, the document is loaded with "Hidden" false.
    for (const beans::PropertyValue& rArgument : rArguments)
        aArguments.put(rArgument.Name, rArgument.Value);
    return xLoader->loadComponentFromURL(rName, OUString(), 0, aArguments.getPropertyValues());
}

orv::Reference<lang::XComponent>
OSubDocumentLauncher::open(const OUString& rName, orv::Reference<lang::XComponent>& rDefinition,
                           sal_Int32 nOpenMode,
                           const orv::Sequence<beans::PropertyValue>& rArguments)
{
    const OUString aCouldNotOpen =
        ModuleResString(STR_COULDNOTOPEN_LINKEDDOC).replaceAll(u"$file$", rName);
    orv::Reference<lang::XComponent> xComponent;
    orv::Any aChain;
    try
    {
        // A loader that returns nothing without throwing also counts as a failure; its chain is
        // the single "could not be opened" message, as there is no cause to add.
        xComponent = impl_open(rName, rDefinition, nOpenMode, rArguments);
        if (!xComponent.is())
            aChain <<= qdbc::SQLException(aCouldNotOpen, {}, OUString(), 0, {});
    }
    catch (const com::tav::quor::io::WrongFormatException& e)
    {
        // This handler must stand before the one for orv::Exception, as the first match wins. The
        // finished chain reads: could not be opened, the first line of the extension message, then
        // the loader's own message.
        aChain <<= qdbc::SQLException(e.Message, e.Context, OUString(), 0, {});
        // The dialog is built only for its message, whose first line says what is missing.
        OExtensionNotPresentDialog aDialog(m_pDialogParent, m_xORB);
        const OUString aText = aDialog.getMessage().GetText();
        // For a text "A\nB" the line break is at index 1 and copy(0, 1) gives "A". Without a break
        // indexOf gives -1 and the whole text is used.
        const sal_Int32 nLineEnd = aText.indexOf('\n');
        aChain = prependError(nLineEnd < 0 ? aText : aText.copy(0, nLineEnd), aChain);
        aChain = prependError(aCouldNotOpen, aChain);
    }
    catch (const qdbc::SQLException& e)
    {
        // Error code 1: the loader told the user itself.
        if (e.ErrorCode == 1)
            return {};
        aChain = headedError(aCouldNotOpen, e);
    }
    catch (const orv::Exception& e)
    {
        aChain = headedError(aCouldNotOpen, e);
    }
    // The chain is empty after a successful load, so this one place shows whatever went wrong. The
    // result is empty then, though rDefinition may already be set.
    if (aChain.hasValue())
        ShowSQLError(dbtools::SQLExceptionInfo(aChain), m_pDialogParent);
    return xComponent;
}

orv::Reference<lang::XComponent>
OSubDocumentLauncher::newDocument(sal_Int32 nKind, orv::Reference<lang::XComponent>& rDefinition,
                                  sal_Int32 nCommandType, const OUString& rObjectName)
{
    // An unknown kind returns from the switch before the container is touched, so the pointer is
    // set by the time it is used below.
    const char16_t* pClassId = nullptr;
    switch (nKind)
    {
    case sal_Int32(SubDocumentKind::Report):
        pClassId = REPORT_CLASS_ID;
        break;
    case sal_Int32(SubDocumentKind::Form):
        pClassId = FORM_CLASS_ID;
        break;
    default:
        return {};
    }
    const orv::Reference<lang::XMultiServiceFactory> xFactory(m_xDocumentContainer, orv::QUERY);
    if (!xFactory.is())
        return {};
    orv::Reference<lang::XComponent> xNewDocument;
    try
    {
        orv::Sequence<orv::Any> aArguments(2);
        aArguments[0] <<=
            namedValue(u"ClassID", orv::Any(comphelper::GetSequenceClassID(OUString(pClassId))));
        aArguments[1] <<= namedValue(u"ActiveConnection", orv::Any(m_xConnection));
        const orv::Reference<ucb::XCommandProcessor> xContent(
            xFactory->createInstanceWithArguments(u"com.tav.quor.qdb.DocumentDefinition",
                                                  aArguments),
            orv::QUERY);
        if (xContent.is())
        {
            // The definition is handed out before the open command runs; if that command throws,
            // the caller still has the definition while the result is empty.
            rDefinition.set(xContent, orv::QUERY);
            ucb::OpenCommandArgument2 aOpen;
            aOpen.Mode = 2;
            ucb::Command aCommand;
            aCommand.Name = u"openDesign";
            aCommand.Argument <<= aOpen;
            // The wait pointer lasts to the end of this block and covers the command alone, not
            // the property settings below.
            WaitPointer aWait(m_pDialogParent);
            xNewDocument.set(xContent->execute(aCommand, xContent->createCommandIdentifier(), {}),
                             orv::QUERY);
        }
        const orv::Reference<beans::XPropertySet> xProperties(xNewDocument, orv::QUERY);
        // An empty object name leaves both properties alone, whatever nCommandType holds. If
        // setting them throws, the document is still returned, because xNewDocument was assigned
        // before.
        if (xProperties.is() && !rObjectName.isEmpty())
        {
            xProperties->setPropertyValue(u"CommandType", orv::Any(nCommandType));
            xProperties->setPropertyValue(u"Command", orv::Any(rObjectName));
        }
    }
    catch (const orv::Exception&)
    {
        // The caller tells the user that no document was made.
        cppo::logDroppedException();
    }
    return xNewDocument;
}

orv::Reference<lang::XComponent>
OSubDocumentLauncher::newDocumentWithPilot(const char* pWizardService,
                                           orv::Reference<lang::XComponent>& rDefinition,
                                           sal_Int32 nCommandType, const OUString& rObjectName)
{
    orv::Reference<lang::XComponent> xNewDocument;
    try
    {
        qvx::ODataAccessDescriptor aDescriptor;
        using DA = qvx::DataAccessDescriptorProperty;
        // Only entries that carry something are put: -1 stands for no command type, an empty name
        // for no object. The table and query wizards thus get the data source and, where there is
        // one, the connection.
        aDescriptor[DA::DataSource] <<= m_aDataSourceName;
        if (nCommandType != -1)
            aDescriptor[DA::CommandType] <<= nCommandType;
        if (!rObjectName.isEmpty())
            aDescriptor[DA::Command] <<= rObjectName;
        if (m_xConnection.is())
            aDescriptor[DA::Connection] <<= m_xConnection;
        const orv::Sequence<beans::PropertyValue> aValues =
            aDescriptor.createPropertyValueSequence();
        // One place more than the descriptor has entries, for the parent frame. With four entries
        // the length is 5: indexes 0 to 3 hold them and index 4 the frame.
        orv::Sequence<orv::Any> aArguments(aValues.getLength() + 1);
        for (sal_Int32 i = 0; i < aValues.getLength(); ++i)
            aArguments[i] <<= aValues[i];
        aArguments[aValues.getLength()] <<= namedValue(u"ParentFrame", orv::Any(m_xParentFrame));

        orv::Reference<task::XJobExecutor> xWizard;
        {
            // The inner block ends the wait pointer once the wizard exists, so that the user does
            // not work in the wizard under a wait pointer.
            WaitPointer aWait(m_pDialogParent);
            xWizard.set(m_xORB->createInstanceWithArguments(
                            OUString::createFromAscii(pWizardService), aArguments),
                        orv::QUERY);
        }
        if (!xWizard.is())
            return {};
        // The results are read between "start" and "end": before "start" there is nothing to read,
        // and after "end" the wizard is disposed.
        xWizard->trigger(u"start");
        const orv::Reference<beans::XPropertySet> xProperties(xWizard, orv::QUERY);
        // The property is looked up before it is read, so a wizard without "Document" gives an
        // empty result instead of an exception, and is still ended and disposed below.
        if (xProperties.is() && xProperties->getPropertySetInfo().is() &&
            xProperties->getPropertySetInfo()->hasPropertyByName(u"Document"))
        {
            rDefinition.set(xProperties->getPropertyValue(u"DocumentDefinition"), orv::QUERY);
            xNewDocument.set(xProperties->getPropertyValue(u"Document"), orv::QUERY);
        }
        xWizard->trigger(u"end");
        // The wizard can go now, since rDefinition and xNewDocument hold their own references to
        // what it made.
        if (const orv::Reference<lang::XComponent> xComponent(xWizard, orv::QUERY); xComponent.is())
            xComponent->dispose();
    }
    catch (const orv::Exception&)
    {
        // A wizard that failed made nothing; the caller tells the user.
        cppo::logDroppedException();
    }
    return xNewDocument;
}

orv::Reference<lang::XComponent>
OSubDocumentLauncher::newFormWithPilot(orv::Reference<lang::XComponent>& rDefinition,
                                       sal_Int32 nCommandType, const OUString& rObjectName)
{
    return newDocumentWithPilot("com.tav.quor.wizards.form.CallFormWizard", rDefinition,
                                nCommandType, rObjectName);
}

orv::Reference<lang::XComponent>
OSubDocumentLauncher::newReportWithPilot(orv::Reference<lang::XComponent>& rDefinition,
                                         sal_Int32 nCommandType, const OUString& rObjectName)
{
    return newDocumentWithPilot("com.tav.quor.wizards.report.CallReportWizard", rDefinition,
                                nCommandType, rObjectName);
}

orv::Reference<lang::XComponent> OSubDocumentLauncher::newTableWithPilot()
{
    // The callers of these two wizards get no definition, so whatever the wizard reports goes into
    // a local that is dropped on return.
    orv::Reference<lang::XComponent> xDefinition;
    return newDocumentWithPilot("com.tav.quor.wizards.table.CallTableWizard", xDefinition, -1,
                                OUString());
}

orv::Reference<lang::XComponent> OSubDocumentLauncher::newQueryWithPilot()
{
    orv::Reference<lang::XComponent> xDefinition;
    return newDocumentWithPilot("com.tav.quor.wizards.query.CallQueryWizard", xDefinition, -1,
                                OUString());
}

} // namespace dared
