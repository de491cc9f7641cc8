// The XML package filter: chooses the XML services for the document's kind and vocabulary,
// prepares the package, the streams and the argument lists, drives the progress indicator,
// turns failures into error codes, and repairs the numbering of documents of older versions.
//
// The services fill a description of the document first; the model takes it over only once
// every stream that must be read was read, so a damaged package loads nothing half.

#include <filter/xml/qdxmlwrp.hxx>

#include "numtransform.hxx"
#include "odfmodel.hxx"
#include "odfobjects.hxx"

#include <docmodel/apiobjects.hxx>
#include <viewshell/frameview.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <itemstore/items.hxx>
#include <odfio/services.hxx>
#include <odfio/xmlmeta.hxx>
#include <modulebase/qdresid.hxx>
#include <storagekit/zipstorage.hxx>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace task = com::tav::quor::task;
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;

namespace qd
{
namespace
{
// The static lives inside the function, so it is built at the first call, and a handler can be
// installed while other units still run their static initialisers. It starts as an empty
// std::function, which is why each use in this filter tests the handler before calling it.
FilterErrorHandler& errorHandler()
{
    static FilterErrorHandler s_aHandler;
    return s_aHandler;
}
} // namespace

// Gives the live object and not a copy: a reference kept across SetFilterErrorHandler sees the new
// handler. With none installed it converts to false.
const FilterErrorHandler& GetFilterErrorHandler()
{
    return errorHandler();
}

FilterErrorHandler SetFilterErrorHandler(FilterErrorHandler aHandler)
{
    // The old handler has to be moved out before the assignment below, which would otherwise
    // destroy it. The caller gets it back and can install it again later; passing an empty handler
    // switches the reporting off.
    FilterErrorHandler aOld = std::move(errorHandler());
    errorHandler() = std::move(aHandler);
    return aOld;
}

} // namespace qd

namespace
{

constexpr sal_uInt16 STR_LOAD_DOC = 20849;
constexpr sal_uInt16 STR_SAVE_DOC = 20850;
// Goes both to the indicator's start and to the services as "ProgressRange", so that both count on
// the same scale; the two uses must stay equal.
constexpr sal_Int32 PROGRESS_RANGE = 1000000;

// By index = 4 for the older vocabulary + 2 for import + 1 for a drawing.
const QdXMLFilter::ServiceNames SERVICE_NAMES[8] = {
    {"com.tav.quor.comp.Brevant.XMLOasisMetaExporter",
     "com.tav.quor.comp.Brevant.XMLOasisStylesExporter",
     "com.tav.quor.comp.Brevant.XMLOasisContentExporter",
     "com.tav.quor.comp.Brevant.XMLOasisSettingsExporter"},
    {"com.tav.quor.comp.Draw.XMLOasisMetaExporter", "com.tav.quor.comp.Draw.XMLOasisStylesExporter",
     "com.tav.quor.comp.Draw.XMLOasisContentExporter",
     "com.tav.quor.comp.Draw.XMLOasisSettingsExporter"},
    {"com.tav.quor.comp.Brevant.XMLOasisMetaImporter",
     "com.tav.quor.comp.Brevant.XMLOasisStylesImporter",
     "com.tav.quor.comp.Brevant.XMLOasisContentImporter",
     "com.tav.quor.comp.Brevant.XMLOasisSettingsImporter"},
    {"com.tav.quor.comp.Draw.XMLOasisMetaImporter", "com.tav.quor.comp.Draw.XMLOasisStylesImporter",
     "com.tav.quor.comp.Draw.XMLOasisContentImporter",
     "com.tav.quor.comp.Draw.XMLOasisSettingsImporter"},
    {"com.tav.quor.comp.Brevant.XMLMetaExporter", "com.tav.quor.comp.Brevant.XMLStylesExporter",
     "com.tav.quor.comp.Brevant.XMLContentExporter",
     "com.tav.quor.comp.Brevant.XMLSettingsExporter"},
    {"com.tav.quor.comp.Draw.XMLMetaExporter", "com.tav.quor.comp.Draw.XMLStylesExporter",
     "com.tav.quor.comp.Draw.XMLContentExporter", "com.tav.quor.comp.Draw.XMLSettingsExporter"},
    {"com.tav.quor.comp.Brevant.XMLMetaImporter", "com.tav.quor.comp.Brevant.XMLStylesImporter",
     "com.tav.quor.comp.Brevant.XMLContentImporter",
     "com.tav.quor.comp.Brevant.XMLSettingsImporter"},
    {"com.tav.quor.comp.Draw.XMLMetaImporter", "com.tav.quor.comp.Draw.XMLStylesImporter",
     "com.tav.quor.comp.Draw.XMLContentImporter", "com.tav.quor.comp.Draw.XMLSettingsImporter"},
};

// Meant for the ASCII literals of this code, such as stream names and media types. Text out of a
// package or the model goes through fromUtf8 instead, since it may hold other characters.
rtl::OUString u(const char* p)
{
    return rtl::OUString::createFromAscii(p);
}

// Tells three cases apart: a medium without an item set gives the placeholder name, a set without
// the item gives an empty string, and otherwise the item's value is taken. ImportDocument leaves
// "StreamRelPath" unset for the empty string. The false in the look-up asks for an item the set
// holds itself.
std::string objectName(const QfxMedium& rMedium)
{
    const QfxItemSet* pSet = rMedium.GetItemSet();
    if (!pSet)
        return "dummyObjectName";
    if (const auto* pItem = pSet->GetItem<QfxStringItem>(QID_DOC_HIERARCHICALNAME, false))
        return std::string(pItem->GetValue().toUtf8().view());
    return {};
}

// A decimal number that makes up all of the text, or -1.
long decimal(const std::string& r)
{
    // Nine digits give at most 999999999, which fits a 32-bit long, so atol cannot overflow. The
    // digit check also turns away signs and spaces, so "-5", "68a" and an empty text all give -1,
    // a value no accepted text can produce.
    if (r.empty() || r.size() > 9 || r.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atol(r.c_str());
}

// Serves as the folder's name and as the first part of each picture's path: readPictures puts it
// in front, writePictures cuts it off again.
constexpr const char* PICTURES = "Pictures";

// The pictures the package keeps in its picture folder; a package without one has none.
void readPictures(QotZipStorage& rStorage, std::vector<odfio::PackagePicture>& rPictures)
{
    if (!rStorage.IsStorageElement(u(PICTURES)))
        return;
    QotZipStorage* pFolder = rStorage.OpenStorageElement(u(PICTURES), QotElementMode::READ);
    for (const rtl::OUString& rName : pFolder->GetElementNames())
    {
        // Only streams directly in the folder are taken. A folder nested in it is passed over, so
        // a path has a single level below "Pictures".
        if (!pFolder->IsStreamElement(rName))
            continue;
        const QotZipStream* pStream = pFolder->OpenStreamElement(rName, QotElementMode::READ);
        odfio::PackagePicture& r = rPictures.emplace_back();
        // The path is the one within the package, as in "Pictures/1.png" for the stream "1.png".
        r.aPath = std::string(PICTURES) + "/" + std::string(rName.toUtf8().view());
        r.aMediaType = std::string(pStream->GetMediaType().toUtf8().view());
        // The bytes are copied, so the description does not depend on the storage's stream staying
        // open.
        r.aData.assign(pStream->GetData().begin(), pStream->GetData().end());
    }
}

void writePictures(QotZipStorage& rStorage, const std::vector<odfio::PackagePicture>& rPictures)
{
    // Leaves before the folder is opened for writing, so a document without pictures makes no
    // folder here; readPictures accepts a package without one.
    if (rPictures.empty())
        return;
    const std::string aPrefix = std::string(PICTURES) + "/";
    QotZipStorage* pFolder = rStorage.OpenStorageElement(u(PICTURES), QotElementMode::READWRITE |
                                                                          QotElementMode::TRUNCATE);
    for (const odfio::PackagePicture& r : rPictures)
    {
        // The prefix is nine characters long, so "Pictures/1.png" becomes the stream "1.png". Each
        // path must therefore begin with the prefix: it is cut by length, not compared.
        QotZipStream* pStream =
            pFolder->OpenStreamElement(rtl::OUString::fromUtf8(r.aPath.substr(aPrefix.size())),
                                       QotElementMode::READWRITE | QotElementMode::TRUNCATE);
        pStream->SetMediaType(rtl::OUString::fromUtf8(r.aMediaType));
        pStream->SetCompressed(false); // already compressed
        pStream->Write(r.aData.data(), r.aData.size());
    }
}

} // namespace

// Only keeps the settings; the package is first touched in ImportDocument or ExportDocument. A
// store version other than QDXML_VERSION_OLD, the default 0 included, selects the current
// vocabulary.
QdXMLFilter::QdXMLFilter(qd::FilterMedium& rMedium, qd::FilterShell& rDocShell, bool bShowProgress,
                         QdXMLFilterMode eFilterMode, sal_uInt32 nStoreVer)
    : QdFilter(rMedium, rDocShell, bShowProgress), meFilterMode(eFilterMode),
      mnFilterVersion(nStoreVer)
{
}

QdXMLFilter::~QdXMLFilter() = default;

QdXMLFilter::ServiceNames QdXMLFilter::SelectServiceNames(bool bOldVersion, bool bImport,
                                                          bool bDraw)
{
    // A drawing read in the current vocabulary gives 0 + 2 + 1 = 3, the row of the Draw Oasis
    // importers; a presentation written in the older one gives 4 + 0 + 0 = 4. Rows must keep this
    // order, and the names within a row must follow the field order of ServiceNames: meta, styles,
    // content, settings.
    return SERVICE_NAMES[(bOldVersion ? 4 : 0) + (bImport ? 2 : 0) + (bDraw ? 1 : 0)];
}

// Compares the whole media type, case included, so a type with a parameter appended is not
// recognised. ImportDocument refuses the package on false, before any stream is read.
bool QdXMLFilter::IsPackageOfOurKind(const rtl::OUString& rMediaType)
{
    // Packages of the older vocabulary carry their own media types, or none.
    static const char* const TYPES[] = {
        "",
        "application/vnd.sun.xml.impress",
        "application/vnd.sun.xml.impress.template",
        "application/vnd.sun.xml.draw",
        "application/vnd.sun.xml.draw.template",
        "application/vnd.oasis.opendocument.presentation",
        "application/vnd.oasis.opendocument.presentation-template",
        "application/vnd.oasis.opendocument.graphics",
        "application/vnd.oasis.opendocument.graphics-template",
    };
    for (const char* p : TYPES)
        if (rMediaType.equalsAscii(p))
            return true;
    return false;
}

bool QdXMLFilter::NeedsNumberingTransform(const std::string& rBuildId,
                                          const rtl::OUString& rFilterTypeName)
{
    // Without a build id the only hint left is the filter type the document was read with, and its
    // beginning decides.
    if (rBuildId.empty())
        return rFilterTypeName.startsWith(u"brevant_QuorBrevant") ||
               rFilterTypeName.startsWith(u"draw_QuorDraw");
    // The id is read as "version$build". One without a dollar sign names no version that could be
    // compared and gets no transform.
    const std::size_t nDollar = rBuildId.find('$');
    if (nDollar == std::string::npos)
        return false;
    // "680$1" and "645$1" need the transform, "646$1" does not. A version part with anything but
    // digits gives -1 and falls through to false.
    const long nVersion = decimal(rBuildId.substr(0, nDollar));
    if (nVersion == 300)
    {
        // Only version 300 depends on the build: "300$9315" is transformed, "300$9316" is not. The
        // lower bound keeps out the -1 that decimal gives for a build that is no plain number.
        const long nBuild = decimal(rBuildId.substr(nDollar + 1));
        return nBuild > 0 && nBuild < 9316;
    }
    return nVersion == 680 || (nVersion >= 640 && nVersion <= 645);
}

// Has to run before the first service is created, because the services learn the range and the
// start position from rInfo. When no progress is wanted, or no indicator can be had, both
// properties stay unset.
void QdXMLFilter::StartProgress(sal_uInt16 nTextId, odfio::InfoPropertySet& rInfo)
{
    if (!mbShowProgress)
        return;
    FetchStatusIndicator();
    if (!mxStatusIndicator.is())
        return;
    mxStatusIndicator->start(QdResId(nTextId).toString(), PROGRESS_RANGE);
    rInfo.SetPropertyValue("ProgressRange", PROGRESS_RANGE);
    rInfo.SetPropertyValue("ProgressCurrent", sal_Int32(0));
}

void QdXMLFilter::ReportError(const qd::FilterErrorInfo& rInfo)
{
    // Stored before the handler runs, so that GetLastError gives the error whether or not a
    // handler is installed.
    maLastError = rInfo;
    if (const qd::FilterErrorHandler& rHandler = qd::GetFilterErrorHandler())
        rHandler(rInfo);
}

// Runs one stream through a parser that feeds an import service, which fills rContent. Failures
// come back as a code, mostly with details in maLastError; the handler is not called from here,
// since ImportDocument decides what the user gets to see.
ErrCode QdXMLFilter::ParseStream(const std::vector<sal_uInt8>& rData,
                                 const std::string& rStreamName, odfio::ServiceFactory& rFactory,
                                 const char* pServiceName, odfio::InfoPropertySet& rInfo,
                                 odfio::PresentationDocument& rContent, bool bMustSucceed,
                                 bool bEncrypted)
{
    std::unique_ptr<odfio::SaxParser> pParser = rFactory.createParser(odfio::SAX_PARSER_SERVICE);
    if (!pParser)
        return ERRCODE_QD_GENERAL_READ;
    std::unique_ptr<odfio::XmlImportService> pImport =
        rFactory.createImporter(pServiceName, &rInfo);
    if (!pImport)
        return ERRCODE_QD_GENERAL_READ;
    // The parser gets a bare pointer and ownership stays here, so pImport has to live until
    // parseStream returns. Handler and target must both be set before parsing starts, as the
    // events arrive during that call.
    pParser->setDocumentHandler(pImport.get());
    pImport->setTargetDocument(rContent);
    try
    {
        pParser->parseStream(rData.data(), rData.size(),
                             std::string(mrMedium.GetMedium().GetName().toUtf8().view()));
    }
    catch (const odfio::SaxParseException& e)
    {
        // Bytes decrypted with a wrong key are not well-formed XML, so in a decrypted package a
        // parse error is put down to the password. No details are kept: line and column in such
        // data would mean nothing to the user.
        if (bEncrypted)
            return ERRCODE_QD_WRONG_PASSWORD;
        qd::FilterErrorInfo aInfo;
        aInfo.aPosition =
            std::to_string(e.GetLineNumber()) + "," + std::to_string(e.GetColumnNumber());
        aInfo.aStreamName = rStreamName;
        aInfo.aMessage = e.what();
        // For broken XML in content.xml, which must succeed, the code is
        // ERRCODE_QD_FORMAT_IN_STREAM and the load fails. In meta.xml it is the warning code,
        // whose bit 31 lets ImportDocument go on. Without a stream name only the position can be
        // told.
        aInfo.nCode = rStreamName.empty() ? ERRCODE_QD_FORMAT_AT_POSITION
                      : bMustSucceed      ? ERRCODE_QD_FORMAT_IN_STREAM
                                          : ERRCODE_QD_FORMAT_WARNING_IN_STREAM;
        maLastError = aInfo;
        return aInfo.nCode;
    }
    catch (const odfio::SaxException& e)
    {
        if (bEncrypted)
            return ERRCODE_QD_WRONG_PASSWORD;
        // This exception is not asked for a line and column, so the position stays empty.
        // ImportDocument does not pass this code to the handler; the message is found through
        // GetLastError.
        maLastError = {ERRCODE_QD_GENERAL_READ, rStreamName, {}, e.what()};
        return ERRCODE_QD_GENERAL_READ;
    }
    catch (const std::bad_alloc&)
    {
        // Tested apart from the password case, so that a lack of memory is not taken for a wrong
        // password even in a decrypted package. The text is given here because the one in
        // std::bad_alloc differs between libraries.
        maLastError = {ERRCODE_QD_GENERAL_READ, rStreamName, {}, "out of memory"};
        return ERRCODE_QD_GENERAL_READ;
    }
    return ERRCODE_NONE;
}

ErrCode QdXMLFilter::ReadStream(QotZipStorage& rStorage, const char* pStreamName,
                                const char* pOldStreamName, odfio::ServiceFactory& rFactory,
                                const char* pServiceName, odfio::InfoPropertySet& rInfo,
                                odfio::PresentationDocument& rContent, bool bMustSucceed)
{
    // The current name goes first, and the older spelling, such as "Content.xml", counts only when
    // the current one is absent. A null pOldStreamName means that there is no other spelling.
    // bMustSucceed has no part in this: it only chooses the code for malformed XML.
    const char* pName = pStreamName;
    if (!rStorage.IsStreamElement(u(pName)))
    {
        if (!pOldStreamName || !rStorage.IsStreamElement(u(pOldStreamName)))
            return ERRCODE_NONE; // a missing stream is no error
        pName = pOldStreamName;
    }
    // One property set serves all streams in turn, so the name must be set again before each
    // service is created; otherwise the service would see the name of the stream before.
    rInfo.SetPropertyValue("StreamName", std::string(pName));
    try
    {
        QotZipStream* pStream = rStorage.OpenStreamElement(u(pName), QotElementMode::READ);
        if (!pStream)
            return ERRCODE_QD_GENERAL_READ;
        // A stream still holding ciphertext was not opened by the medium's password: parsing
        // it would only call a protected document damaged.
        if (pStream->IsEncrypted())
        {
            maLastError = {ERRCODE_QD_WRONG_PASSWORD,
                           pName,
                           {},
                           std::string(pName) + " is protected by a password"};
            return ERRCODE_QD_WRONG_PASSWORD;
        }
        // The call stands inside the try so that a package error raised while the data is fetched
        // is caught here as well. IsDecrypted lets ParseStream read a parse error as a wrong
        // password.
        return ParseStream(pStream->GetData(), pName, rFactory, pServiceName, rInfo, rContent,
                           bMustSucceed, mrMedium.IsDecrypted());
    }
    catch (const QotPackageError& e)
    {
        // Kept apart from the general read error because ImportDocument hands this code on through
        // rError.
        maLastError = {ERRCODE_QD_BROKEN_PACKAGE, pName, {}, e.what()};
        return ERRCODE_QD_BROKEN_PACKAGE;
    }
}

namespace
{
// The views' settings the file keeps: the model hands them out as its view data, and each
// becomes a frame view of the document, which the window of its place opens with.
void ImportViewSettings(QdDrawDocument& rDoc,
                        std::vector<orv::Sequence<beans::PropertyValue>> aViews)
{
    // The frame views must be made first: the next call moves the list away and leaves nothing
    // dependable in it.
    qd::SetFrameViewsFromViewData(rDoc, aViews);
    qd::api::SetDocumentViewData(rDoc, std::move(aViews));
}
} // namespace

namespace
{
rtl::OUString fromUtf8(const std::string& rText)
{
    return rtl::OUString::fromUtf8(rText);
}

std::string toUtf8(const rtl::OUString& rText)
{
    // The view points into a temporary that lives until the end of this statement, so the text has
    // to be copied into the std::string here and the view must not be returned.
    return std::string(rText.toUtf8().view());
}

// The meta stream's title, subject, description, creator and dates become the document's
// properties, which the next save writes again.
void metaToProperties(const odfio::DocumentMeta& rMeta,
                      const orv::Reference<document::XDocumentProperties>& xProps)
{
    // The shell gives an empty reference when it has no base model; the properties are then left
    // out.
    if (!xProps.is())
        return;
    // The texts are set without a condition. If the package had no meta stream, or it failed and
    // was reset, the defaults of DocumentMeta replace what the document had.
    xProps->setTitle(fromUtf8(rMeta.aTitle));
    xProps->setSubject(fromUtf8(rMeta.aSubject));
    xProps->setDescription(fromUtf8(rMeta.aDescription));
    xProps->setAuthor(fromUtf8(rMeta.aInitialCreator));
    // A date that ImportDateTime cannot turn into a value leaves the property as it was, unlike
    // the texts above.
    if (const auto oDate = odfio::ImportDateTime(rMeta.aCreationDate))
        xProps->setCreationDate(*oDate);
    if (const auto oDate = odfio::ImportDateTime(rMeta.aDate))
        xProps->setModificationDate(*oDate);
}

// What the settings and meta streams said of the views and of the document.
void importDocumentSettings(QdDrawDocument& rDoc, qd::FilterShell& rShell,
                            const odfio::PresentationDocument& rContent)
{
    // ImportDocument calls this only outside the organizer mode, since that mode reads neither of
    // the two streams.
    ImportViewSettings(rDoc, qd::odf::ImportViews(rContent.aViews));
    metaToProperties(rContent.aMeta, rShell.GetDocumentProperties());
}

void propertiesToMeta(const orv::Reference<document::XDocumentProperties>& xProps,
                      odfio::DocumentMeta& rMeta)
{
    // The counterpart of metaToProperties, with the same fields and the same test for a shell
    // without properties; a field added to one belongs in the other too, or it is lost between
    // load and save.
    if (!xProps.is())
        return;
    rMeta.aTitle = toUtf8(xProps->getTitle());
    rMeta.aSubject = toUtf8(xProps->getSubject());
    rMeta.aDescription = toUtf8(xProps->getDescription());
    rMeta.aInitialCreator = toUtf8(xProps->getAuthor());
    rMeta.aCreationDate = odfio::ExportDateTime(xProps->getCreationDate());
    rMeta.aDate = odfio::ExportDateTime(xProps->getModificationDate());
}

// Why the medium gave no package: a password that does not open it, a damaged zip, or else.
ErrCode storageFailure(const qd::FilterMedium& rMedium)
{
    // The password is asked about first, so that a package which merely could not be opened with
    // it is not called damaged.
    if (rMedium.IsPasswordRefused())
        return ERRCODE_QD_WRONG_PASSWORD;
    return rMedium.IsBrokenPackage() ? ERRCODE_QD_BROKEN_PACKAGE : ERRCODE_QD_GENERAL_READ;
}
} // namespace

// Reads a package into the document: only once every stream parsed are its contents mapped
// into the model, so a damaged file leaves nothing half read; rError and the last error
// info say which stream failed and why.
bool QdXMLFilter::ImportDocument(ErrCode& rError)
{
    odfio::ServiceFactory* pFactory = odfio::GetProcessServiceFactory();
    if (!pFactory || !mpDoc)
        return false;
    // Clears what an earlier run left, so that GetLastError speaks of this import only.
    maLastError = {};

    // These calls come before the package is looked at, so they have taken effect even when the
    // import fails further down.
    mpDoc->CompleteNewOrLoad(NEW_DOC);
    mpDoc->CreateFirstPages();
    mpDoc->StopWorkStartupDelay();

    // This one set accompanies all streams and is asked for "BuildId" at the very end, so it must
    // outlive the reading.
    odfio::InfoPropertySet aInfo = odfio::InfoPropertySet::ForImport();
    aInfo.SetPropertyValue("Preview", false);

    StartProgress(STR_LOAD_DOC, aInfo);

    ErrCode nRet = ERRCODE_NONE;
    // Collects everything the streams say. As a local it is simply dropped on failure, before
    // ImportModel has seen it.
    odfio::PresentationDocument aContent;
    QotZipStorage* pStorage = mrMedium.GetStorage();
    if (!pStorage)
    {
        // A file whose zip structure is damaged is told apart from one that cannot be read,
        // so that the shell can say so.
        nRet = storageFailure(mrMedium);
        maLastError = {nRet, {}, {}, mrMedium.GetStorageError()};
    }
    else if (!IsPackageOfOurKind(pStorage->GetMediaType()))
    {
        nRet = ERRCODE_QD_GENERAL_READ;
        maLastError = {nRet,
                       {},
                       {},
                       "the package holds no presentation or drawing but '" +
                           std::string(pStorage->GetMediaType().toUtf8().view()) + "'"};
    }
    else
    {
        aInfo.SetPropertyValue("BaseURI", std::string(mrMedium.GetBaseURL(false).toUtf8().view()));
        if (mrDocShell.IsEmbedded())
        {
            const std::string aName = objectName(mrMedium.GetMedium());
            if (!aName.empty())
                aInfo.SetPropertyValue("StreamRelPath", aName);
        }
        const bool bOld = mnFilterVersion == QDXML_VERSION_OLD;
        const ServiceNames aNames = SelectServiceNames(bOld, true, IsDraw());
        // Meta and settings keep results of their own, so a failure there does not stop the styles
        // and the content from being read.
        ErrCode nMetaRet = ERRCODE_NONE, nSettingsRet = ERRCODE_NONE;
        if (meFilterMode != QDXMLMODE_Organizer)
        {
            nMetaRet = ReadStream(*pStorage, "meta.xml", "Meta.xml", *pFactory, aNames.pMeta, aInfo,
                                  aContent, false);
            if (nMetaRet != ERRCODE_NONE)
                aContent.aMeta = {}; // nothing half read
            nSettingsRet = ReadStream(*pStorage, "settings.xml", nullptr, *pFactory,
                                      aNames.pSettings, aInfo, aContent, false);
            if (nSettingsRet != ERRCODE_NONE)
                aContent.aSettings.clear();
        }
        // The one stream read in both modes. Organizer mode ends its reading here, and otherwise
        // the content follows only if the styles succeeded.
        nRet = ReadStream(*pStorage, "styles.xml", nullptr, *pFactory, aNames.pStyles, aInfo,
                          aContent, true);
        if (nRet == ERRCODE_NONE && meFilterMode != QDXMLMODE_Organizer)
            nRet = ReadStream(*pStorage, "content.xml", "Content.xml", *pFactory, aNames.pContent,
                              aInfo, aContent, true);
        if (nRet == ERRCODE_NONE && meFilterMode != QDXMLMODE_Organizer)
        {
            try
            {
                // Pictures and objects are fetched only after the content succeeded. A package
                // error from either call makes the import fail, so ImportModel is not reached.
                readPictures(*pStorage, aContent.aPictures);
                qd::odf::ReadEmbeddedObjects(*pStorage, aContent, *mpDoc);
            }
            catch (const QotPackageError& e)
            {
                nRet = ERRCODE_QD_BROKEN_PACKAGE;
                maLastError = {nRet, PICTURES, {}, e.what()};
            }
        }
        // Only when the main streams succeeded do the lesser results count, meta before settings.
        // A malformed settings.xml yields the warning code, which is reported and cleared below,
        // while a harder error such as a wrong password still ends the load.
        if (nRet == ERRCODE_NONE)
            nRet = nMetaRet != ERRCODE_NONE ? nMetaRet : nSettingsRet;
    }

    // Ended on success and failure alike, and before an error goes to the handler.
    if (mxStatusIndicator.is())
        mxStatusIndicator->end();

    // Decides who tells the user. A general read error is left to the caller, who finds it through
    // GetLastError; a broken package goes out through rError; all other codes go to the handler.
    switch (nRet)
    {
    case ERRCODE_NONE:
        break;
    case ERRCODE_QD_GENERAL_READ:
        break;
    case ERRCODE_QD_BROKEN_PACKAGE:
        rError = ERRCODE_QD_BROKEN_PACKAGE;
        break;
    default:
        // maLastError may belong to another stream or not be set at all, as when ParseStream
        // blames the password. Its details are used only if the codes agree; otherwise the bare
        // code is reported.
        ReportError(maLastError.nCode == nRet ? maLastError
                                              : qd::FilterErrorInfo{nRet, {}, {}, {}});
        // 0x80050B64 has bit 31 set and becomes success after the report; 0x00050B02 has not, and
        // the import stays failed.
        if (nRet & ERRCODE_QD_WARNING_MASK)
            nRet = ERRCODE_NONE;
    }

    // The model counts pages in 16 bits: a document it cannot hold is refused whole.
    if (nRet == ERRCODE_NONE && meFilterMode != QDXMLMODE_Organizer)
        if (const std::string aWhy = qd::odf::CheckModelLimits(aContent); !aWhy.empty())
        {
            // This comes after the switch, so the handler is not called; the reason reaches the
            // caller through GetLastError.
            nRet = ERRCODE_QD_GENERAL_READ;
            maLastError = {nRet, "content.xml", {}, aWhy};
        }

    if (nRet == ERRCODE_NONE)
    {
        // The first step that maps the contents into the model. Every check that can refuse the
        // file has to stand above, because nRet no longer changes from here on.
        qd::odf::ImportModel(*mpDoc, aContent,
                             meFilterMode == QDXMLMODE_Organizer
                                 ? qd::odf::ImportScope::StylesOnly
                                 : qd::odf::ImportScope::Everything);
        mpDoc->ConnectEmbeddedObjects();
        if (meFilterMode != QDXMLMODE_Organizer)
            importDocumentSettings(*mpDoc, mrDocShell, aContent);
        mpDoc->UpdateAllLinks();
        const QfxFilter* pFilter = mrMedium.GetMedium().GetFilter();
        // The transform is done by creating the object, which is gone again at once. It works on
        // the model and so must follow ImportModel. A medium without a filter gives an empty type
        // name.
        if (NeedsNumberingTransform(aInfo.GetString("BuildId"),
                                    pFilter ? pFilter->GetTypeName() : rtl::OUString()))
            NumberingTransform aTransform(mpDoc);
    }

    // Done after a failed import too, since the model was already prepared above. A load that only
    // raised warnings returns true.
    mrDocShell.ClearUndoBuffer();
    return nRet == ERRCODE_NONE;
}

// Writes the document's styles, content, settings and meta streams into the output package;
// false (with the last error info) when a stream cannot be written.
bool QdXMLFilter::ExportDocument()
{
    if (!mpDoc)
        return false;
    odfio::ServiceFactory* pFactory = odfio::GetProcessServiceFactory();
    if (!pFactory)
        return false;
    bool bDocRet = false;
    try
    {
        odfio::InfoPropertySet aInfo = odfio::InfoPropertySet::ForExport();
        aInfo.SetPropertyValue("UsePrettyPrinting", false);
        // The pointer may be null, so each use of the storage below is guarded.
        QotZipStorage* pStorage = mrMedium.GetOutputStorage();
        aInfo.SetPropertyValue("BaseURI", std::string(mrMedium.GetBaseURL(true).toUtf8().view()));
        aInfo.SetPropertyValue("TargetStorage", static_cast<void*>(pStorage));
        if (mrDocShell.IsEmbedded())
        {
            const QfxItemSet* pSet = mrMedium.GetMedium().GetItemSet();
            const auto* pItem =
                pSet ? pSet->GetItem<QfxStringItem>(QID_DOC_HIERARCHICALNAME, false) : nullptr;
            // Unlike the import, there is no placeholder here: without an item set, an item or a
            // name, the property stays unset.
            if (pItem && !pItem->GetValue().isEmpty())
                aInfo.SetPropertyValue("StreamRelPath",
                                       std::string(pItem->GetValue().toUtf8().view()));
        }

        StartProgress(STR_SAVE_DOC, aInfo);

        // One description is made of the model and serves all exporters. The properties and the
        // view data are added in the next two lines, before the first stream is written.
        odfio::PresentationDocument aContent = qd::odf::ExportModel(*mpDoc);
        propertiesToMeta(mrDocShell.GetDocumentProperties(), aContent.aMeta);
        aContent.aViews = qd::odf::ExportViews(qd::api::GetDocumentViewData(*mpDoc));
        if (pStorage)
            pStorage->SetMediaType(u(IsDraw() ? "application/vnd.oasis.opendocument.graphics"
                                              : "application/vnd.oasis.opendocument.presentation"));
        const bool bOld = mnFilterVersion == QDXML_VERSION_OLD;
        const ServiceNames aNames = SelectServiceNames(bOld, false, IsDraw());
        // The array order is the order of writing. The service names point to string literals, so
        // keeping bare pointers is enough.
        const std::pair<const char*, const char*> STREAMS[] = {
            {"styles.xml", aNames.pStyles},
            {"content.xml", aNames.pContent},
            {"settings.xml", aNames.pSettings},
            {"meta.xml", aNames.pMeta},
        };
        bDocRet = true;
        for (const auto& [pStreamName, pService] : STREAMS)
        {
            if (!bDocRet)
                break;
            const bool bMeta = std::string_view(pStreamName) == "meta.xml";
            // An embedded object gets no meta.xml. Skipping it leaves bDocRet as it stands, so
            // this does not count as a failure.
            if (bMeta && mrDocShell.IsEmbedded())
                continue;
            // Each stream gets a writer of its own, so the output fetched further down holds that
            // stream alone.
            std::unique_ptr<odfio::SaxWriter> pWriter =
                pFactory->createWriter(odfio::SAX_WRITER_SERVICE, false);
            if (!pWriter)
                return false;
            aInfo.SetPropertyValue("StreamName", std::string(pStreamName));
            std::unique_ptr<odfio::XmlExportService> pExport =
                pFactory->createExporter(pService, &aInfo);
            if (!pExport)
            {
                bDocRet = false;
                break;
            }
            pExport->setSourceDocument(aContent);
            // The exporter writes into the writer's memory first. The package's stream is opened
            // only after it succeeded, so a failing exporter does not leave its own stream cut
            // short. Streams from earlier rounds remain in the output storage, which
            // XmlPackageFilter commits only when the whole export returns true.
            bDocRet = pExport->filter(*pWriter);
            if (!bDocRet || !pStorage)
                continue;
            QotZipStream* pStream = pStorage->OpenStreamElement(
                u(pStreamName), QotElementMode::READWRITE | QotElementMode::TRUNCATE);
            if (!pStream)
                return false;
            pStream->SetMediaType(u"text/xml");
            // The other three streams keep whatever compression the storage gives them.
            if (bMeta)
                pStream->SetCompressed(false);
            const std::string& rOut = pWriter->GetOutput();
            pStream->Write(rOut.data(), rOut.size());
        }
        if (bDocRet && pStorage)
        {
            // Pictures and objects follow only when all the XML streams succeeded, and their
            // package errors end in the same catch below.
            writePictures(*pStorage, aContent.aPictures);
            qd::odf::WriteEmbeddedObjects(*mpDoc, aContent, *pStorage);
        }
    }
    catch (const QotPackageError& e)
    {
        // The reason (the system's, for a write) is what the failed save tells the user.
        ReportError({ERRCODE_IO_CANTWRITE, {}, {}, e.what()});
        bDocRet = false;
    }
    catch (const odfio::SaxException& e)
    {
        // A service's failure gets the same code as a failed write; only the message tells them
        // apart.
        ReportError({ERRCODE_IO_CANTWRITE, {}, {}, e.what()});
        bDocRet = false;
    }
    // Stands after the try block, so that the indicator is also ended when an exception was
    // caught.
    if (mbShowProgress && mxStatusIndicator.is())
        mxStatusIndicator->end();
    return bDocRet;
}
