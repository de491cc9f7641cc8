// The template scanner's steps: the templates service's root, its folders ordered by priority,
// and per step one row of a folder's documents.

#include <tools/templatescanner.hxx>

#include <com/tav/quor/frame/XDocumentTemplates.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/ucb/XContentAccess.hxx>
#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>
#include <office/context.hxx>
#include <odfio/package.hxx>
#include <odfio/sax.hxx>
#include <osl/file.hxx>
#include <storagekit/zipstorage.hxx>

#include <algorithm>
#include <array>
#include <map>

namespace frame = com::tav::quor::frame;
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace ucb = com::tav::quor::ucb;
using rtl::OUString;

namespace qd
{
namespace
{
// The media types of the documents kept, tested in this order.
constexpr std::array<const char16_t*, 5> PRESENTATION_TYPES = {
    u"application/vnd.oasis.opendocument.presentation-template",
    u"application/vnd.oasis.opendocument.presentation", u"application/vnd.quordivision.brevant",
    u"application/vnd.tav.xml.brevant", u"Brevant 2.0"};

bool isPresentationType(const OUString& rsType)
{
    return std::any_of(PRESENTATION_TYPES.begin(), PRESENTATION_TYPES.end(),
                       [&rsType](const char16_t* pType) { return rsType == pType; });
}
/** The first dc:title of office:meta, with the text it holds. */
class MetaTitleReader : public odfio::SaxDocumentHandler
{
public:
    void startElement(std::string_view aNamespace, std::string_view aLocal,
                      const odfio::SaxAttributes&) override
    {
        if (aNamespace == OFFICE_NS && aLocal == "meta")
            mbInMeta = true;
        else if (mbInMeta && !mbFound && aNamespace == DC_NS && aLocal == "title")
            mbInTitle = mbFound = true;
    }
    void endElement(std::string_view aNamespace, std::string_view aLocal) override
    {
        if (aNamespace == DC_NS && aLocal == "title")
            mbInTitle = false;
        else if (aNamespace == OFFICE_NS && aLocal == "meta")
            mbInMeta = false;
    }
    void characters(std::string_view aChars) override
    {
        if (mbInTitle)
            maTitle += aChars;
    }
    const std::string& GetTitle() const { return maTitle; }

private:
    static constexpr std::string_view OFFICE_NS =
        "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
    static constexpr std::string_view DC_NS = "http://purl.org/dc/elements/1.1/";
    bool mbInMeta = false;
    bool mbInTitle = false;
    bool mbFound = false;
    std::string maTitle;
};

/** The title a document package gives itself; empty when it gives none or cannot be read. */
OUString documentTitle(const OUString& rUrl)
{
    // The package is held to the bounds of any document opened (the template's preview opens
    // it so); its meta stream is small, or it is no template to list by its title.
    constexpr sal_uInt64 MAX_META = sal_uInt64(1) << 20;
    const QotZipLimits aLimits = odfio::DefaultPackageLimits();
    OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(rUrl, aPath) != osl::FileBase::E_None)
        return OUString();
    try
    {
        const std::unique_ptr<QotZipStorage> pPackage =
            QotZipStorage::OpenFile(aPath, QotElementMode::READ, aLimits);
        const OUString aMeta(u"meta.xml");
        if (!pPackage->HasByName(aMeta) || !pPackage->IsStreamElement(aMeta))
            return OUString();
        const QotZipStream* pStream = pPackage->OpenStreamElement(aMeta, QotElementMode::READ);
        if (!pStream || pStream->GetLength() > MAX_META)
            return OUString();
        MetaTitleReader aReader;
        odfio::SaxParser aParser;
        aParser.setDocumentHandler(&aReader);
        aParser.parseStream(pStream->GetData().data(), pStream->GetData().size(), "meta.xml");
        return OUString::fromUtf8(aReader.GetTitle()).trim();
    }
    catch (const std::exception&)
    {
        // A damaged package is listed by its file name.
        return OUString();
    }
}
} // namespace

struct TemplateScanner::FolderCandidate
{
    OUString msTitle;
    OUString msTargetDir;
    OUString msContentIdentifier;
    orv::Reference<ucb::XCommandEnvironment> mxFolderEnvironment;
};

// A multimap keeps candidates of equal priority in the order they were inserted.
struct TemplateScanner::FolderCandidates : std::multimap<sal_Int32, FolderCandidate>
{
};

TemplateDir::~TemplateDir()
{
    for (TemplateEntry* pEntry : maEntries)
        delete pEntry;
}

TemplateScanner::TemplateScanner() : mpFolderDescriptors(std::make_unique<FolderCandidates>()) {}

TemplateScanner::~TemplateScanner()
{
    mpFolderDescriptors.reset();
    delete mpTemplateDirectory;
    for (TemplateDir* pDir : maFolderList)
        delete pDir;
}

sal_Int32 TemplateScanner::ClassifyFolder(const OUString&, const OUString& rsUrl)
{
    if (rsUrl.isEmpty())
        return 100;
    if (rsUrl.indexOf(u"presnt") >= 0)
        return 30;
    if (rsUrl.indexOf(u"layout") >= 0)
        return 20;
    if (rsUrl.indexOf(u"educate") >= 0 || rsUrl.indexOf(u"finance") >= 0)
        return 40;
    return 10;
}

TemplateScanner::State TemplateScanner::GetTemplateRoot()
{
    const orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    const orv::Reference<com::tav::quor::lang::XMultiComponentFactory> xFactory =
        xContext.is() ? xContext->getServiceManager()
                      : orv::Reference<com::tav::quor::lang::XMultiComponentFactory>();
    if (!xFactory.is())
        return ERROR;
    const orv::Reference<frame::XDocumentTemplates> xTemplates(
        xFactory->createInstanceWithContext(u"com.tav.quor.frame.DocumentTemplates", xContext),
        orv::QUERY);
    if (!xTemplates.is())
        return ERROR;
    mxTemplateRoot = xTemplates->getContent();
    return INITIALIZE_FOLDER_SCANNING;
}

TemplateScanner::State TemplateScanner::InitializeFolderScanning()
{
    mxFolderResultSet.clear();
    mxFolderEnvironment.clear();
    try
    {
        ucbhelper::Content aTemplateDir(mxTemplateRoot, mxFolderEnvironment);
        mxFolderResultSet = aTemplateDir.createCursor(
            {OUString(u"Title"), OUString(u"TargetDirURL")}, ucbhelper::INCLUDE_FOLDERS_ONLY);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return ERROR;
    }
    return mxFolderResultSet.is() ? GATHER_FOLDER_LIST : ERROR;
}

TemplateScanner::State TemplateScanner::GatherFolderList()
{
    const orv::Reference<ucb::XContentAccess> xAccess(mxFolderResultSet, orv::QUERY);
    if (!xAccess.is())
        return ERROR;
    while (mxFolderResultSet->next())
    {
        const orv::Reference<qdbc::XRow> xRow(mxFolderResultSet, orv::QUERY);
        if (!xRow.is())
            continue;
        const OUString sTitle = xRow->getString(1);
        const OUString sTargetDir = xRow->getString(2);
        mpFolderDescriptors->emplace(ClassifyFolder(sTitle, sTargetDir),
                                     FolderCandidate{sTitle, sTargetDir,
                                                     xAccess->queryContentIdentifierString(),
                                                     mxFolderEnvironment});
    }
    return SCAN_FOLDER;
}

TemplateScanner::State TemplateScanner::ScanFolder()
{
    if (mpFolderDescriptors->empty())
        return DONE;
    const FolderCandidate aCandidate = mpFolderDescriptors->begin()->second;
    mpFolderDescriptors->erase(mpFolderDescriptors->begin());
    maFolderContent = ucbhelper::Content();
    ucbhelper::Content::create(aCandidate.msContentIdentifier, aCandidate.mxFolderEnvironment,
                               maFolderContent);
    if (!maFolderContent.get().is() || !maFolderContent.isFolder())
        return ERROR;
    delete mpTemplateDirectory;
    mpTemplateDirectory = new TemplateDir(aCandidate.msTitle, aCandidate.msTargetDir);
    return INITIALIZE_ENTRY_SCANNING;
}

TemplateScanner::State TemplateScanner::InitializeEntryScanning()
{
    if (!maFolderContent.get().is() || !maFolderContent.isFolder())
        return ERROR;
    mxEntryEnvironment.clear();
    mxEntryResultSet = maFolderContent.createCursor(
        {OUString(u"Title"), OUString(u"TargetURL"), OUString(u"TypeDescription")},
        ucbhelper::INCLUDE_DOCUMENTS_ONLY);
    return SCAN_ENTRY;
}

TemplateScanner::State TemplateScanner::ScanEntry()
{
    const orv::Reference<ucb::XContentAccess> xAccess(mxEntryResultSet, orv::QUERY);
    const orv::Reference<qdbc::XRow> xRow(mxEntryResultSet, orv::QUERY);
    if (!xAccess.is() || !xRow.is())
        return ERROR;
    if (mxEntryResultSet->next())
    {
        const OUString sTitle = xRow->getString(1);
        const OUString sTargetURL = xRow->getString(2);
        const OUString sType = xRow->getString(3);
        ucbhelper::Content aContent;
        if (ucbhelper::Content::create(xAccess->queryContentIdentifierString(), mxEntryEnvironment,
                                       aContent) &&
            aContent.isDocument() && isPresentationType(sType))
        {
            // a template is known by the title it gives itself, else by its file name
            const OUString sDocumentTitle = documentTitle(sTargetURL);
            mpLastAddedEntry =
                new TemplateEntry(sDocumentTitle.isEmpty() ? sTitle : sDocumentTitle, sTargetURL);
            mpTemplateDirectory->maEntries.push_back(mpLastAddedEntry);
        }
        return SCAN_ENTRY;
    }
    if (mpTemplateDirectory->maEntries.empty())
        delete mpTemplateDirectory;
    else
    {
        SolarMutexGuard aGuard;
        maFolderList.push_back(mpTemplateDirectory);
    }
    mpTemplateDirectory = nullptr;
    return SCAN_FOLDER;
}

void TemplateScanner::RunNextStep()
{
    switch (meState)
    {
    case INITIALIZE_SCANNING:
        meState = GetTemplateRoot();
        break;
    case INITIALIZE_FOLDER_SCANNING:
        meState = InitializeFolderScanning();
        break;
    case GATHER_FOLDER_LIST:
        meState = GatherFolderList();
        break;
    case SCAN_FOLDER:
        meState = ScanFolder();
        break;
    case INITIALIZE_ENTRY_SCANNING:
        meState = InitializeEntryScanning();
        break;
    case SCAN_ENTRY:
        meState = ScanEntry();
        break;
    case DONE:
    case ERROR:
        break;
    }
    if (meState == DONE || meState == ERROR)
        ReleaseResources();
}

void TemplateScanner::ReleaseResources()
{
    mxTemplateRoot.clear();
    mxFolderEnvironment.clear();
    mxEntryEnvironment.clear();
    mxFolderResultSet.clear();
    mxEntryResultSet.clear();
    mpLastAddedEntry = nullptr;
}

bool TemplateScanner::HasNextStep()
{
    return meState != DONE && meState != ERROR;
}

void TemplateScanner::Scan()
{
    while (HasNextStep())
        RunNextStep();
}
} // namespace qd
