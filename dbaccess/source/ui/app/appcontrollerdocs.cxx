// The application window's forms and reports: the document's two containers with their folders
// listed, new folders, renaming and deleting after a question, reports designed in the report
// designer and run by the report engine; forms are listed and kept, never opened.
#include <app/appcontroller.hxx>
#include <app/databaseobjectview.hxx>
#include <app/subdocumentlauncher.hxx>
#include <dlg/collectionview.hxx>
#include <dlg/saveas.hxx>
#include <misc/moduledbu.hxx>
#include <misc/objectnamecheck.hxx>
#include <misc/objecttools.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/container/XHierarchicalNameContainer.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactionBroadcaster.hxx>
#include <com/tav/quor/embed/XTransactionListener.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XTitle.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XReportEngine.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/documentcontainer.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>

#include <memory>
#include <set>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace report = com::tav::quor::report;
using dataaccess::DefinitionContainer;
using dataaccess::DocumentDefinitions;
using rtl::OUString;

namespace
{
enum DocumentString : sal_uInt32
{
    STR_DOCS_DELETE_TITLE = 19565,
    STR_DOCS_ALL = 19574,
    STR_DELETE_FORM = 19591,
    STR_DELETE_REPORT = 19592,
    STR_DELETE_FOLDER = 19593,
    STR_FORM_LABEL = 19594,
    STR_REPORT_LABEL = 19595,
    STR_FORM_NOT_HERE = 19596,
    STR_REPORT_NOT_OPENED = 19598,
    STR_FOLDER_LABEL = 19599,
};
// The answer of the extra button of the delete question that covers the rest.
constexpr short RET_DOCS_ALL = 10;

DefinitionContainer containerOf(ElementCategory eCategory)
{
    return eCategory == Forms ? DefinitionContainer::Forms : DefinitionContainer::Reports;
}

OUString resWith(sal_uInt32 nId, const OUString& r1, const OUString& r2 = OUString())
{
    return ModuleResString(nId).replaceAll(u"%1", r1).replaceAll(u"%2", r2);
}

} // namespace

namespace
{
/** Stores the database document once the report designer has saved a report into its
    sub-storage, so a saved report is in the file as a saved query is. */
class ReportSaveWatcher : public cppo::WeakImplHelper<embed::XTransactionListener>
{
public:
    explicit ReportSaveWatcher(std::shared_ptr<OApplicationController*> pTarget)
        : m_pTarget(std::move(pTarget))
    {
    }
    void preCommit(const lang::EventObject&) override {}
    void commited(const lang::EventObject&) override
    {
        if (*m_pTarget)
            (*m_pTarget)->storeAfterReportSaved();
    }
    void preRevert(const lang::EventObject&) override {}
    void reverted(const lang::EventObject&) override {}
    void disposing(const lang::EventObject&) override {}

private:
    std::shared_ptr<OApplicationController*> m_pTarget;
};
} // namespace

OApplicationController::~OApplicationController()
{
    forgetReportWatchers();
}

DocumentDefinitions* OApplicationController::definitionsOf(ElementCategory eCategory) const
{
    if (!m_xDocument.is() || (eCategory != Forms && eCategory != Reports))
        return nullptr;
    return &m_xDocument->getDefinitions(containerOf(eCategory));
}

void OApplicationController::showDocumentContent(ElementCategory eCategory)
{
    std::vector<OApplicationView::DocumentEntry> aEntries;
    if (const DocumentDefinitions* pTree = definitionsOf(eCategory))
        for (const OUString& rPath : pTree->allPaths())
            aEntries.push_back({rPath, pTree->find(rPath)->IsFolder});
    m_pAppView->showDocumentList(eCategory, aEntries);
}

OUString OApplicationController::selectedFolder() const
{
    const std::vector<OUString> aNames = getSelectedNames();
    const DocumentDefinitions* pTree = definitionsOf(m_pAppView->getActiveCategory());
    if (aNames.size() != 1 || !pTree)
        return OUString();
    const dataaccess::DocumentDefinition* pElement = pTree->find(aNames.front());
    if (!pElement)
        return OUString();
    return pElement->IsFolder ? aNames.front() : DocumentDefinitions::folderOf(aNames.front());
}

OUString OApplicationController::askDocumentName(ElementCategory eCategory, const OUString& rFolder,
                                                 const OUString& rOld, bool bFolder, bool bPaste)
{
    if (m_aNameAsker)
        return m_aNameAsker(eCategory, DocumentDefinitions::pathIn(rFolder, rOld));
    const DocumentDefinitions* pTree = definitionsOf(eCategory);
    if (!pTree)
        return OUString();
    // A pasted copy proposes a free name, which is no name of its own.
    const FolderNameCheck aCheck(*pTree, rFolder, bPaste ? OUString() : rOld);
    const sal_Int32 nFlags =
        bPaste ? sal_Int32(OSaveAsDlg::SAVEAS_DESCRIPTION | OSaveAsDlg::SAVEAS_TITLE_PASTE)
        : rOld.isEmpty() ? 0
                         : sal_Int32(OSaveAsDlg::SAVEAS_TITLE_RENAME);
    OSaveAsDlg aDialog(getView(), getORB(), rOld,
                       ModuleResString(bFolder              ? STR_FOLDER_LABEL
                                       : eCategory == Forms ? STR_FORM_LABEL
                                                            : STR_REPORT_LABEL),
                       aCheck, nFlags);
    return aDialog.Execute() == RET_OK ? aDialog.GetName() : OUString();
}

bool OApplicationController::canChangeDocuments(ElementCategory eCategory) const
{
    return definitionsOf(eCategory) != nullptr && !isDocumentReadOnly();
}

OUString OApplicationController::insertDocumentElement(
    ElementCategory eCategory, const OUString& rFolder, bool bFolder,
    const orv::Reference<com::tav::quor::ucb::XContent>& xContent, bool bMove)
{
    const orv::Reference<container::XHierarchicalNameAccess> xNames(documentContainerOf(eCategory),
                                                                    orv::QUERY);
    const DocumentNameAsker aDialog = pasteNameAsker(getView(), getORB());
    // Without asking, the element keeps the name of the content.
    OUString aName;
    if (const orv::Reference<beans::XPropertySet> xProperties(xContent, orv::QUERY);
        xProperties.is())
        xProperties->getPropertyValue(u"Name") >>= aName;
    const DocumentNameAsker aAsk =
        [&](const OUString& rProposal, const OUString& rLabel, const IObjectNameCheck& rCheck)
    {
        if (!m_aNameAsker)
            return aName = aDialog(rProposal, rLabel, rCheck);
        // A given answer passes the check the dialog makes, and is asked again when refused.
        for (aName = rProposal;;)
        {
            aName = m_aNameAsker(eCategory, DocumentDefinitions::pathIn(rFolder, aName));
            dbtools::SQLExceptionInfo aError;
            if (aName.isEmpty() || rCheck.validateName(aName, aError))
                return aName;
            showError(aError);
        }
    };
    if (!InsertDocumentElement(xNames, rFolder, eCategory == Forms, bFolder, xContent, bMove, aAsk))
        return OUString();
    return DocumentDefinitions::pathIn(rFolder, aName);
}

void OApplicationController::createNewFolder()
{
    const ElementCategory eCategory = m_pAppView->getActiveCategory();
    DocumentDefinitions* pTree = definitionsOf(eCategory);
    if (!pTree || isDocumentReadOnly())
        return;
    try
    {
        const OUString aPath = insertDocumentElement(eCategory, selectedFolder(), true, {});
        if (aPath.isEmpty())
            return;
        if (!storeDocument())
        {
            pTree->remove(aPath);
            return;
        }
        showDocumentContent(eCategory);
        m_pAppView->selectEntriesByName({aPath});
    }
    catch (const qdbc::SQLException& e)
    {
        showError(dbtools::SQLExceptionInfo(e));
    }
}

void OApplicationController::renameDocument(ElementCategory eCategory, const OUString& rPath)
{
    DocumentDefinitions* pTree = definitionsOf(eCategory);
    if (!pTree || !pTree->has(rPath))
        return;
    const OUString aFolder = DocumentDefinitions::folderOf(rPath);
    const OUString aOld = DocumentDefinitions::nameOf(rPath);
    OUString aAsked = aOld;
    for (;;)
    {
        aAsked = askDocumentName(eCategory, aFolder, aAsked, pTree->find(rPath)->IsFolder);
        if (aAsked.isEmpty() || aAsked == aOld)
            return;
        dbtools::SQLExceptionInfo aError;
        if (FolderNameCheck(*pTree, aFolder, aOld).validateName(aAsked, aError))
            break;
        showError(aError);
    }
    // Renamed as the object it is, whose listeners hear of it.
    const orv::Reference<container::XHierarchicalNameAccess> xNames(documentContainerOf(eCategory),
                                                                    orv::QUERY_THROW);
    const orv::Reference<qdbcx::XRename> xElement(xNames->getByHierarchicalName(rPath),
                                                  orv::QUERY_THROW);
    xElement->rename(aAsked);
    if (!storeDocument())
    {
        xElement->rename(aOld);
        return;
    }
    m_xSubComponents->renameObject(eCategory, rPath, DocumentDefinitions::pathIn(aFolder, aAsked));
    showDocumentContent(eCategory);
    m_pAppView->selectEntriesByName({DocumentDefinitions::pathIn(aFolder, aAsked)});
}

void OApplicationController::deleteDocuments(ElementCategory eCategory,
                                             const std::vector<OUString>& rPaths)
{
    DocumentDefinitions* pTree = definitionsOf(eCategory);
    if (!pTree || isDocumentReadOnly())
        return;
    // A folder comes before its content in this order; its content goes with it, and only a
    // path below it ("A/..."), never a sibling that merely starts alike ("A b").
    std::vector<OUString> aPaths;
    for (const OUString& rPath : std::set<OUString>(rPaths.begin(), rPaths.end()))
        if (std::none_of(aPaths.begin(), aPaths.end(),
                         [&](const OUString& rKept) { return rPath.startsWith(rKept + u"/"); }))
            aPaths.push_back(rPath);
    bool bAsk = true;
    bool bRemoved = false;
    for (size_t i = 0; i < aPaths.size(); ++i)
    {
        const dataaccess::DocumentDefinition* pElement = pTree->find(aPaths[i]);
        if (!pElement)
            continue;
        short nAnswer = RET_YES;
        if (bAsk)
        {
            const sal_uInt32 nQuestion = pElement->IsFolder   ? STR_DELETE_FOLDER
                                         : eCategory == Forms ? STR_DELETE_FORM
                                                              : STR_DELETE_REPORT;
            QueryBox aQuestion(getView(), WB_YES_NO | WB_DEF_NO,
                               resWith(nQuestion, pElement->Name));
            aQuestion.SetText(ModuleResString(STR_DOCS_DELETE_TITLE));
            if (i + 1 < aPaths.size())
                aQuestion.AddButton(ModuleResString(STR_DOCS_ALL).replaceAll(u"~", u""),
                                    RET_DOCS_ALL);
            nAnswer = aQuestion.Execute();
            if (nAnswer != RET_YES && nAnswer != RET_DOCS_ALL)
                break;
        }
        if (nAnswer == RET_DOCS_ALL)
            bAsk = false;
        // The documents of a folder close with it; one that refuses keeps the folder.
        bool bClosed = m_xSubComponents->closeByName(aPaths[i], eCategory);
        for (const OUString& rInside : pTree->allPaths())
            if (bClosed && rInside.startsWith(aPaths[i] + u"/"))
                bClosed = m_xSubComponents->closeByName(rInside, eCategory);
        if (!bClosed)
            continue;
        m_xDocument->removeDefinitionStorages(containerOf(eCategory), pTree->remove(aPaths[i]));
        bRemoved = true;
    }
    if (bRemoved)
        storeDocument();
    showDocumentContent(eCategory);
}

orv::Reference<report::XReportDefinition>
OApplicationController::loadReportDefinition(const OUString& rPath, bool bNew)
{
    DocumentDefinitions* pTree = definitionsOf(Reports);
    const dataaccess::DocumentDefinition* pElement = pTree ? pTree->find(rPath) : nullptr;
    if (!pElement || pElement->IsFolder)
        return {};
    const sal_Int32 nMode = isDocumentReadOnly() ? sal_Int32(embed::ElementModes::READ)
                                                 : sal_Int32(embed::ElementModes::READWRITE);
    // A stored report's files are opened, never made: one the file lacks stays missing.
    const orv::Reference<embed::XStorage> xStorage =
        bNew || m_xDocument
                    ->getDefinitionStorage(DefinitionContainer::Reports, pElement->PersistentName,
                                           embed::ElementModes::READ)
                    .is()
            ? m_xDocument->getDefinitionStorage(DefinitionContainer::Reports,
                                                pElement->PersistentName, nMode)
            : orv::Reference<embed::XStorage>();
    if (!xStorage.is())
        throw orv::Exception(u"the document keeps no files of the report",
                             static_cast<cppo::OWeakObject*>(this));
    const orv::Reference<report::XReportDefinition> xReport(
        getORB()->createInstance(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
    const orv::Reference<com::tav::quor::document::XStorageBasedDocument> xStored(xReport,
                                                                                  orv::QUERY_THROW);
    if (bNew)
    {
        orv::Reference<frame::XLoadable>(xReport, orv::QUERY_THROW)->initNew();
        xStored->switchToStorage(xStorage);
        xStored->storeToStorage(xStorage, {});
    }
    else
        xStored->loadFromStorage(xStorage, {});
    if (const orv::Reference<qdbc::XConnection> xConnection = obtainConnection(); xConnection.is())
        xReport->setActiveConnection(xConnection);
    // A copy of the document (the recovery's) takes the design as the designer shows it.
    m_xDocument->addOpenDesign(DefinitionContainer::Reports, pElement->PersistentName, xStored);
    if (!isDocumentReadOnly())
        if (const orv::Reference<embed::XTransactionBroadcaster> xCommits(xStorage, orv::QUERY);
            xCommits.is())
        {
            if (!m_pCallbackTarget)
                m_pCallbackTarget = std::make_shared<OApplicationController*>(this);
            xCommits->addTransactionListener(new ReportSaveWatcher(m_pCallbackTarget));
        }
    return xReport;
}

void OApplicationController::storeAfterReportSaved()
{
    if (!isDisposed())
        storeDocument();
}

void OApplicationController::forgetReportWatchers()
{
    if (m_pCallbackTarget)
        *m_pCallbackTarget = nullptr;
    m_pCallbackTarget.reset();
}

void OApplicationController::titleReport(const orv::Reference<report::XReportDefinition>& xReport,
                                         const OUString& rPath)
{
    // The designer's window names the document and the report, as every designer's does.
    if (const orv::Reference<frame::XTitle> xTitle(xReport, orv::QUERY); xTitle.is())
        xTitle->setTitle(getPrivateTitle() + u" : " + rPath);
}

void OApplicationController::retitleReportDesign(const SubComponentManager::Opened& rOpened)
{
    if (rOpened.eCategory != Reports || rOpened.eMode != ElementOpenMode::Design ||
        !rOpened.xController.is())
        return;
    titleReport(
        orv::Reference<report::XReportDefinition>(rOpened.xController->getModel(), orv::QUERY),
        rOpened.sName);
}

orv::Reference<lang::XComponent> OApplicationController::designReport(const OUString& rPath,
                                                                      bool bNew, OUString* pFailure)
{
    if (!bNew && m_xSubComponents->activateOpened(rPath, Reports, ElementOpenMode::Design))
        return {};
    const orv::Reference<report::XReportDefinition> xReport = loadReportDefinition(rPath, bNew);
    if (!xReport.is())
        return {};
    titleReport(xReport, rPath);
    ReportDesigner aDesigner(getORB(), this, getFrame());
    const orv::Reference<lang::XComponent> xComponent = aDesigner.openNamedObject(
        orv::Any(getDataSourceName()), OUString(),
        {beans::PropertyValue(u"Model", 0, orv::Any(xReport), beans::PropertyState_DIRECT_VALUE)});
    if (!xComponent.is() && pFailure)
    {
        *pFailure = aDesigner.lastFailure();
        return {};
    }
    if (!xComponent.is())
    {
        showError(dbtools::SQLExceptionInfo(orv::Any(
            qdbc::SQLException(resWith(STR_REPORT_NOT_OPENED, rPath, aDesigner.lastFailure()),
                               *this, u"S1000", 0, orv::Any()))));
        return {};
    }
    // The report's object, whose renames by anyone the window follows.
    orv::Reference<beans::XPropertySet> xDefinition;
    try
    {
        const orv::Reference<container::XHierarchicalNameAccess> xNames(
            documentContainerOf(Reports), orv::QUERY);
        if (xNames.is() && xNames->hasByHierarchicalName(rPath))
            xNames->getByHierarchicalName(rPath) >>= xDefinition;
    }
    catch (const orv::Exception&)
    {
        // The designer works all the same; the window only learns renames from its tree.
        cppo::logDroppedException();
    }
    onObjectOpened(rPath, Reports, ElementOpenMode::Design, xComponent, xDefinition);
    return xComponent;
}

orv::Reference<lang::XComponent> OApplicationController::runReport(const OUString& rPath)
{
    const OUString aURL = produceReport(rPath);
    // The produced document is shown by the desktop in a frame of its own.
    const orv::Reference<frame::XComponentLoader> xDesktop(
        getORB()->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY);
    if (!xDesktop.is() || aURL.isEmpty())
        return {};
    return xDesktop->loadComponentFromURL(aURL, u"_blank", 0, {});
}

orv::Reference<container::XNameAccess>
OApplicationController::documentContainerOf(ElementCategory eCategory)
{
    if (!definitionsOf(eCategory))
        return {};
    if (!m_pCallbackTarget)
        m_pCallbackTarget = std::make_shared<OApplicationController*>(this);
    dataaccess::SubDocumentOpener aOpener;
    if (eCategory == Reports)
        aOpener = [pTarget = m_pCallbackTarget](const OUString& rPath,
                                                const orv::Sequence<beans::PropertyValue>& rArgs)
        { return *pTarget ? (*pTarget)->openReport(rPath, rArgs) : nullptr; };
    return dataaccess::createDocumentContainer(m_xDocument, containerOf(eCategory),
                                               std::move(aOpener));
}

orv::Reference<lang::XComponent>
OApplicationController::openReport(const OUString& rPath,
                                   const orv::Sequence<beans::PropertyValue>& rArguments)
{
    const comphelper::NamedValueCollection aArguments(rArguments);
    if (const orv::Reference<com::tav::quor::ucb::XContent> xNew(aArguments.get(u"NewDefinition"),
                                                                 orv::QUERY);
        rPath.isEmpty() && xNew.is())
        return designNewReport(xNew);
    if (aArguments.getOrDefault(u"OpenMode", OUString()) != u"openDesign")
        return runReport(rPath);
    if (m_xSubComponents->activateOpened(rPath, Reports, ElementOpenMode::Design))
    {
        for (const SubComponentManager::Opened& rOpened : m_xSubComponents->getOpened())
            if (rOpened.sName == rPath && rOpened.eCategory == Reports &&
                rOpened.eMode == ElementOpenMode::Design)
                return rOpened.xComponent;
    }
    OUString aFailure;
    const orv::Reference<lang::XComponent> xComponent = designReport(rPath, false, &aFailure);
    if (!xComponent.is())
        throw orv::Exception(aFailure, static_cast<cppo::OWeakObject*>(this));
    return xComponent;
}

OUString OApplicationController::produceReport(const OUString& rPath)
{
    const orv::Reference<report::XReportDefinition> xReport = loadReportDefinition(rPath, false);
    if (!xReport.is())
        return OUString();
    if (!xReport->getActiveConnection().is())
        return OUString();
    const orv::Reference<report::XReportEngine> xEngine(
        getORB()->createInstance(u"com.tav.quor.report.ReportEngine"), orv::QUERY_THROW);
    xEngine->setReportDefinition(xReport);
    xEngine->setActiveConnection(xReport->getActiveConnection());
    const OUString aURL = xEngine->createReportURL().Complete;
    if (const orv::Reference<lang::XComponent> xGone(xEngine, orv::QUERY); xGone.is())
        xGone->dispose();
    m_sLastReportOutput = aURL;
    return aURL;
}

void OApplicationController::createNewReport()
{
    if (!definitionsOf(Reports) || isDocumentReadOnly())
        return;
    const orv::Reference<qdbc::XConnection> xConnection = obtainConnection();
    if (!xConnection.is())
        return;
    // The launcher makes the definition through the container's factory and opens it for
    // design; its loader asks for the folder and name first (designNewReport).
    OSubDocumentLauncher aLauncher(getView(), getFrame(), getORB(), documentContainerOf(Reports),
                                   xConnection, getDataSourceName());
    orv::Reference<lang::XComponent> xDefinition;
    sal_Int32 nCommandType = -1;
    const OUString aSource = getSelectedSource(nCommandType);
    aLauncher.newDocument(sal_Int32(SubDocumentKind::Report), xDefinition, nCommandType, aSource);
}

orv::Reference<lang::XComponent>
OApplicationController::designNewReport(const orv::Reference<com::tav::quor::ucb::XContent>& xNew)
{
    DocumentDefinitions* pTree = definitionsOf(Reports);
    if (!pTree || isDocumentReadOnly())
        return {};
    OUString aFolder = m_pAppView->getActiveCategory() == Reports ? selectedFolder() : OUString();
    OUString aName;
    bool bReplace = false;
    if (!chooseNewDocument(Reports, aFolder, aName, bReplace))
        return {};
    const OUString aPath = DocumentDefinitions::pathIn(aFolder, aName);
    // A replaced report stays, under a name of its own, until the new one stands: its storage
    // keeps the new one from taking its persistent name.
    OUString aAside;
    if (bReplace)
    {
        for (sal_Int32 n = 1;
             aAside.isEmpty() || pTree->has(DocumentDefinitions::pathIn(aFolder, aAside)); ++n)
            aAside = aName + u"~" + OUString::number(n);
        pTree->rename(aPath, aAside);
    }
    const auto giveUp = [&]
    {
        m_xDocument->removeDefinitionStorages(DefinitionContainer::Reports, pTree->remove(aPath));
        if (bReplace)
            pTree->rename(DocumentDefinitions::pathIn(aFolder, aAside), aName);
    };
    // The definition the container's factory made becomes the report itself, so what its
    // maker holds names the report from now on.
    orv::Reference<container::XHierarchicalNameContainer>(documentContainerOf(Reports),
                                                          orv::QUERY_THROW)
        ->insertByHierarchicalName(aPath, orv::Any(xNew));
    orv::Reference<lang::XComponent> xComponent;
    try
    {
        // A designer that does not open has said so.
        xComponent = designReport(aPath, true);
        if (!xComponent.is())
        {
            giveUp();
            return {};
        }
    }
    catch (const orv::Exception& e)
    {
        giveUp();
        showError(dbtools::SQLExceptionInfo(orv::Any(qdbc::SQLException(
            resWith(STR_REPORT_NOT_OPENED, aPath, e.Message), *this, u"S1000", 0, orv::Any()))));
        return {};
    }
    if (bReplace)
        m_xDocument->removeDefinitionStorages(
            DefinitionContainer::Reports,
            pTree->remove(DocumentDefinitions::pathIn(aFolder, aAside)));
    // The new report is in the file at once, empty until the designer saves it.
    storeDocument();
    if (m_pAppView->getActiveCategory() == Reports)
    {
        showDocumentContent(Reports);
        m_pAppView->selectEntriesByName({aPath});
    }
    return xComponent;
}

bool OApplicationController::chooseNewDocument(ElementCategory eCategory, OUString& rFolder,
                                               OUString& rName, bool& rReplace)
{
    rReplace = false;
    DocumentDefinitions* pTree = definitionsOf(eCategory);
    if (m_aNameAsker)
    {
        for (;;)
        {
            rName = askDocumentName(eCategory, rFolder, OUString());
            if (rName.isEmpty())
                return false;
            dbtools::SQLExceptionInfo aError;
            if (FolderNameCheck(*pTree, rFolder, OUString()).validateName(rName, aError))
                return true;
            showError(aError);
        }
    }
    OCollectionView aChooser(getView(), *pTree, eCategory == Forms, rFolder, OUString(), getORB());
    const bool bChosen = aChooser.Execute() == RET_OK;
    if (aChooser.foldersCreated())
    {
        storeDocument();
        showDocumentContent(eCategory);
    }
    if (!bChosen)
        return false;
    rFolder = aChooser.selectedFolder();
    rName = aChooser.chosenName();
    const OUString aPath = DocumentDefinitions::pathIn(rFolder, rName);
    if (!pTree->has(aPath))
        return true;
    // The chooser asked: the old document is replaced, once whatever shows it is closed.
    if (!m_xSubComponents->closeByName(aPath, eCategory))
        return false;
    rReplace = true;
    return true;
}

void OApplicationController::openDocuments(ElementCategory eCategory, ElementOpenMode eMode)
{
    const DocumentDefinitions* pTree = definitionsOf(eCategory);
    if (!pTree)
        return;
    for (const OUString& rPath : getSelectedNames())
    {
        const dataaccess::DocumentDefinition* pElement = pTree->find(rPath);
        if (!pElement || pElement->IsFolder)
            continue;
        if (eCategory == Forms)
        {
            InfoBox aBox(getView(), resWith(STR_FORM_NOT_HERE, pElement->Name));
            aBox.Execute();
            continue;
        }
        if (!obtainConnection().is())
            return;
        launchDocument(eCategory, rPath, eMode, {});
    }
}

orv::Reference<lang::XComponent>
OApplicationController::launchDocument(ElementCategory eCategory, const OUString& rPath,
                                       ElementOpenMode eMode,
                                       const orv::Sequence<beans::PropertyValue>& rArguments)
{
    const orv::Reference<qdbc::XConnection> xConnection = obtainConnection();
    if (!xConnection.is())
        return {};
    OSubDocumentLauncher aLauncher(getView(), getFrame(), getORB(), documentContainerOf(eCategory),
                                   xConnection, getDataSourceName());
    orv::Reference<lang::XComponent> xDefinition;
    return aLauncher.open(rPath, xDefinition,
                          sal_Int32(eMode == ElementOpenMode::Design ? SubDocumentOpenMode::Design
                                                                     : SubDocumentOpenMode::Normal),
                          rArguments);
}

} // namespace dared
