// The connection URL page base: the URL read and shown by kind, browsing for each kind, the
// checks of typed files and folders, folders made on request, and the handler of those checks.
#include <dlg/connectionhelper.hxx>

#include <dlg/odbclist.hxx>
#include <dlg/sqlmessage.hxx>
#include <misc/adodatalink.hxx>
#include <misc/moduledbu.hxx>

#include <appframe/filedlghelper.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/ucb/InteractiveIOException.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/XFolderPicker.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/javavm.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/pathoptions.hxx>
#include <mozprofile/profiles.hxx>
#include <osl/file.hxx>
#include <osl/thread.h>
#include <ucbhelper/commandenvironment.hxx>
#include <ucbhelper/content.hxx>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace dared
{

using dataaccess::DATASOURCE_TYPE;
using rtl::OUString;
namespace dialogs = com::tav::quor::ui::dialogs;
namespace lang = com::tav::quor::lang;
namespace task = com::tav::quor::task;
namespace ucb = com::tav::quor::ucb;

namespace
{

constexpr sal_uInt32 STR_ASK_FOR_DIRECTORY_CREATION = 19285;
constexpr sal_uInt32 STR_COULD_NOT_CREATE_DIRECTORY = 19286;
constexpr sal_uInt32 STR_FILE_DOES_NOT_EXIST = 19363;
constexpr char16_t FOLDER_PICKER_SERVICE[] = u"com.tav.quor.ui.dialogs.FolderPicker";
// The file dialog's style bits for choosing a data source's file.
constexpr sal_Int64 FILE_DIALOG_FLAGS = 0x200540;
constexpr long HELPER_LABEL_WIDTH = 150;
constexpr long HELPER_FIELD_X = 164;
constexpr long HELPER_FIELD_WIDTH = 220;

// A URL that has no system path is returned unchanged, so messages and the field still have
// something to show.
OUString urlSystemPathOf(const OUString& rURL)
{
    OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
        return rURL;
    return aPath;
}

/** A typed system path as a file URL; a URL (a scheme before the first "/") or what is no
    path stays as it is. */
OUString typedFileUrlOf(const OUString& rText)
{
    const sal_Int32 nColon = rText.indexOf(':');
    const sal_Int32 nSlash = rText.indexOf('/');
    if (rText.isEmpty() || (nColon > 0 && (nSlash < 0 || nColon < nSlash)))
        return rText;
    OUString aUrl;
    if (osl::FileBase::getFileURLFromSystemPath(rText, aUrl) != osl::FileBase::E_None)
        return rText;
    return aUrl;
}

/** A file URL shown as its system path, with path variables expanded first. */
OUString urlShownPathOf(const OUString& rURL)
{
    // Variables are expanded before the scheme is tested, because only the expanded text shows
    // whether it is a file URL.
    const OUString aExpanded = QvtPathOptions().SubstituteVariable(rURL);
    return aExpanded.startsWithIgnoreAsciiCase("file:") ? urlSystemPathOf(aExpanded) : aExpanded;
}

OUString urlParentOf(const OUString& rURL)
{
    OUString aUrl = rURL;
    while (aUrl.endsWith("/") && aUrl.getLength() > 1)
        aUrl = aUrl.copy(0, aUrl.getLength() - 1);
    const sal_Int32 nSlash = aUrl.lastIndexOf('/');
    return nSlash < 0 ? OUString() : aUrl.copy(0, nSlash);
}

/** The last segment of a URL as it is written there (escapes kept). */
OUString urlLastSegmentOf(const OUString& rURL)
{
    return rURL.copy(rURL.lastIndexOf('/') + 1);
}

/** Whether the URL still has a segment after "file://" (or after the scheme). */
bool urlHasPathSegment(const OUString& rURL)
{
    const sal_Int32 nScheme = rURL.indexOf(u"://");
    const sal_Int32 nStart = nScheme < 0 ? 0 : rURL.indexOf('/', nScheme + 3);
    if (nStart < 0)
        return false;
    const OUString aPath = rURL.copy(nStart);
    return aPath.getLength() > 1 && aPath != u"/";
}

// Reads a folder from the environment as a file URL. An unset and an empty variable both give an
// empty string, which browseAdabas takes as not set.
OUString adabasEnvironmentUrl(const char* pName)
{
    const char* pValue = std::getenv(pName);
    if (!pValue || !*pValue)
        return OUString();
    OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(
        rtl::OStringToOUString(pValue, osl_getThreadTextEncoding()), aUrl);
    return aUrl;
}

} // namespace

// The type collection comes from the item set and stays unset when the set has none, which is why
// the methods test m_pCollection before they use it.
OConnectionHelper::OConnectionHelper(Window* pParent, const QfxItemSet& rSet)
    : OGenericAdministrationPage(pParent, rSet), m_aFT_Connection(this), m_aConnectionURL(this),
      m_aPB_Connection(this)
{
    if (const auto* pItem =
            PtrCast<VovTypeCollectionItem>(&rSet.Get(AdminItem::TypeCollection, true)))
        m_pCollection = pItem->getCollection();
    place(m_aFT_Connection, 8, 10, HELPER_LABEL_WIDTH, 18);
    // The field ends at 164 + 146 = 310 and the button runs from 314 to 384, so the two together
    // fill the field width of 220 with a gap of 4.
    place(m_aConnectionURL, HELPER_FIELD_X, 8, HELPER_FIELD_WIDTH - 74, 22);
    m_aPB_Connection.SetText(OUString(u"~Browse..."));
    place(m_aPB_Connection, HELPER_FIELD_X + HELPER_FIELD_WIDTH - 70, 7, 70, 24);
    m_aPB_Connection.SetClickHdl(LINK(this, OConnectionHelper, OnBrowseConnections));
}

// These types and those of isFolderType are the ones whose typed text is checked when the field
// loses the focus; a type in neither list is accepted as typed.
bool OConnectionHelper::isFileType(DATASOURCE_TYPE eType)
{
    return eType == dataaccess::DST_MSACCESS || eType == dataaccess::DST_MSACCESS_2007 ||
           eType == dataaccess::DST_CALC;
}

bool OConnectionHelper::isFolderType(DATASOURCE_TYPE eType)
{
    return eType == dataaccess::DST_DBASE || eType == dataaccess::DST_FLAT;
}

// m_eType must be set before this call: the prefix, the browse button and the conversion in
// showURL all depend on it.
void OConnectionHelper::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false, bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    m_aFT_Connection.Show();
    m_aConnectionURL.Show();
    m_aConnectionURL.ShowPrefix(m_eType == dataaccess::DST_JDBC);
    m_aPB_Connection.Show(m_pCollection && m_pCollection->supportsBrowsing(m_eType));
    if (bValid)
    {
        const auto* pUrl = PtrCast<QfxStringItem>(&rSet.Get(AdminItem::ConnectionUrl, true));
        showURL(pUrl ? pUrl->GetValue() : OUString(), true);
        // what the set holds is no typed entry: leaving the field unchanged checks nothing
        m_aConnectionURL.SaveValueNoPrefix();
        updateTestState();
        // Filling the field is no edit by the user, so the modify flag is cleared after the text
        // has been set.
        m_aConnectionURL.ClearModifyFlag();
    }
    OGenericAdministrationPage::initControlsFromSet(rSet, bSaveValue);
}

void OConnectionHelper::collectValueControls(WrapperList& rList)
{
    rList.push_back(valueWrapper(&m_aConnectionURL));
}

void OConnectionHelper::collectDisableOnlyControls(WrapperList& rList)
{
    rList.push_back(disableWrapper(&m_aFT_Connection));
    rList.push_back(disableWrapper(&m_aPB_Connection));
}

// The reverse of showURL: for file based types the system path in the field comes back as a file
// URL, for others the text is returned as it stands. With the prefix asked for, it is cut off
// before the conversion and put back after it, since prefix and path together are no path. A
// prefix with nothing behind it is returned alone.
OUString OConnectionHelper::readURL(bool bWithPrefix) const
{
    const OUString aText =
        bWithPrefix ? m_aConnectionURL.GetText() : m_aConnectionURL.GetTextNoPrefix();
    if (!m_pCollection || aText.isEmpty() || !m_pCollection->isFileSystemBased(m_eType))
        return aText;
    OUString aPrefix;
    OUString aRest = aText;
    if (bWithPrefix)
    {
        aPrefix = m_pCollection->getDatasourcePrefix(m_eType);
        aRest = m_pCollection->cutPrefix(aText);
    }
    return aRest.isEmpty() ? aPrefix : aPrefix + typedFileUrlOf(aRest);
}

// For file based types the field shows a system path while callers pass URLs; the prefix is kept
// out of that conversion as in readURL. An empty URL is shown as empty, without adding a prefix.
void OConnectionHelper::showURL(const OUString& rURL, bool bWithPrefix)
{
    OUString aShown = rURL;
    if (m_pCollection && !rURL.isEmpty() && m_pCollection->isFileSystemBased(m_eType))
    {
        OUString aPrefix;
        OUString aRest = rURL;
        if (bWithPrefix)
        {
            aPrefix = m_pCollection->getDatasourcePrefix(m_eType);
            aRest = m_pCollection->cutPrefix(rURL);
        }
        aShown = aPrefix + urlShownPathOf(aRest);
    }
    if (bWithPrefix)
        m_aConnectionURL.SetText(aShown);
    else
        m_aConnectionURL.SetTextNoPrefix(aShown);
    // A spreadsheet source needs a file, so the settings dialog can be confirmed only while the
    // field holds something. The text just set is read back, so this has to come last.
    if (m_eType == dataaccess::DST_CALC && m_pSettingsDialog)
        m_pSettingsDialog->enableConfirm(!readURL(false).isEmpty());
}

// Getting the focus records the text, losing it checks the text against that record.
// m_bUserGrabFocus is off while this page opens boxes or moves the focus itself, so that those
// focus changes do not start the check again. Returning 1 for a refused text keeps the event from
// the base class.
long OConnectionHelper::PreNotify(NotifyEvent& rNEvt)
{
    const sal_uInt16 nType = rNEvt.GetType();
    const bool bFocus = nType == EVENT_GETFOCUS || nType == EVENT_LOSEFOCUS;
    if (bFocus && m_bUserGrabFocus && (isFileType(m_eType) || isFolderType(m_eType)) &&
        rNEvt.GetWindow() && m_aConnectionURL.IsWindowOrChild(rNEvt.GetWindow()))
    {
        if (nType == EVENT_GETFOCUS)
            m_aConnectionURL.SaveValueNoPrefix();
        else if (!acceptTypedURL())
            return 1;
    }
    return OGenericAdministrationPage::PreNotify(rNEvt);
}

// True means the focus may leave the field. Unchanged and empty texts pass without a check, so
// merely tabbing through never asks anything. An accepted text is shown in its normal form; a
// refused one is either replaced by the saved text or left for correction.
bool OConnectionHelper::acceptTypedURL()
{
    const OUString aText = m_aConnectionURL.GetTextNoPrefix();
    const OUString aOld = m_aConnectionURL.GetSavedValueNoPrefix();
    const bool bFile = isFileType(m_eType);
    if ((!bFile && !isFolderType(m_eType)) || aText == aOld || aText.isEmpty())
        return true;
    const OUString aUrl = typedFileUrlOf(aText);
    if (bFile)
    {
        m_bUserGrabFocus = false;
        const bool bThere = checkFile(this, aUrl, m_xORB);
        m_bUserGrabFocus = true;
        if (!bThere)
        {
            showURL(aOld);
            m_bPageComplete = false;
            urlModified();
            return false;
        }
    }
    else
    {
        switch (confirmFolder(aUrl))
        {
        case FolderAccepted:
            break;
        case FolderCancelled:
            showURL(aOld);
            return false;
        case FolderGaveUp:
            // The typed text stays for correction. With the flag still on, the returning focus
            // would save that refused text as the new record, and the next loss of focus would
            // find it unchanged and let it through.
            m_bUserGrabFocus = false;
            m_aConnectionURL.GrabFocus();
            m_bUserGrabFocus = true;
            return false;
        }
    }
    showURL(aUrl);
    // The accepted text becomes the record for later comparisons. Without this, a user who chose
    // not to have the folder made would be asked again at the next loss of focus.
    m_aConnectionURL.SaveValueNoPrefix();
    return true;
}

// Returns the answer together with what it means for the page: true or false sets its
// completeness, an empty value leaves it as it was. Only a folder known to exist passes without a
// question, so one whose state could not be found out is asked about like a missing one.
OConnectionHelper::FolderCheck
OConnectionHelper::checkFolder(Window* pBoxParent, const OUString& rURL,
                               const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    if (probePath(rURL, false, xORB) == PathState::Exists)
        return {FolderAccepted, true};
    const OUString aPath = urlSystemPathOf(rURL);
    // Cancel too: the user may go back and correct what was typed.
    const short nAnswer =
        QueryBox(pBoxParent, WB_YES_NO_CANCEL | WB_DEF_YES,
                 ModuleResString(STR_ASK_FOR_DIRECTORY_CREATION).replaceAll(u"$path$", aPath))
            .Execute();
    // No keeps the path without making the folder; whether the page is complete is then left
    // undecided here.
    if (nAnswer == RET_NO)
        return {FolderAccepted, std::nullopt};
    if (nAnswer != RET_YES)
        return {FolderCancelled, false};
    // Only after the user's yes; a failure may be retried as often as the user wants.
    while (!makeFolderPath(rURL))
    {
        if (QueryBox(pBoxParent, WB_RETRY_CANCEL | WB_DEF_RETRY,
                     ModuleResString(STR_COULD_NOT_CREATE_DIRECTORY).replaceAll(u"$name$", aPath))
                .Execute() != RET_RETRY)
            return {FolderGaveUp, false};
    }
    return {FolderAccepted, true};
}

bool OConnectionHelper::checkFile(Window* pBoxParent, const OUString& rURL,
                                  const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    // A file probe never yields Unknown, so whatever could not be opened as a document ends in the
    // message below.
    if (probePath(rURL, true, xORB) != PathState::Missing)
        return true;
    OSQLMessageBox(
        pBoxParent, OUString(u"The file could not be found."),
        ModuleResString(STR_FILE_DOES_NOT_EXIST).replaceAll(u"$file$", urlSystemPathOf(rURL)),
        WB_OK | WB_DEF_OK, OSQLMessageBox::KindInfo)
        .Execute();
    return false;
}

// Runs checkFolder for this page. The focus flag is off meanwhile because the boxes take the focus
// from the URL field, which would otherwise start a second check in PreNotify. The page is
// notified after every answer, Cancel included.
OConnectionHelper::FolderAnswer OConnectionHelper::confirmFolder(const OUString& rURL)
{
    m_bUserGrabFocus = false;
    const FolderCheck aCheck = checkFolder(GetParent(), rURL, m_xORB);
    m_bUserGrabFocus = true;
    if (aCheck.oComplete)
        m_bPageComplete = *aCheck.oComplete;
    urlModified();
    return aCheck.eAnswer;
}

bool OConnectionHelper::makeFolderPath(const OUString& rURL)
{
    if (!rURL.startsWithIgnoreAsciiCase("file:"))
        return false;
    std::vector<OUString> aMissing;
    OUString aUrl = rURL;
    // A trailing slash would make the last segment an empty name. The second condition stops the
    // cutting at the root.
    while (aUrl.endsWith("/") && urlHasPathSegment(aUrl))
        aUrl = aUrl.copy(0, aUrl.getLength() - 1);
    for (;;)
    {
        // Reached when the root itself is asked for or when not even the root could be found;
        // there is no name left to make.
        if (!urlHasPathSegment(aUrl))
            return false;
        aMissing.push_back(urlLastSegmentOf(aUrl));
        aUrl = urlParentOf(aUrl);
        osl::DirectoryItem aItem;
        osl::FileStatus aStatus(osl_FileStatus_Mask_Type);
        const OUString aProbe = urlHasPathSegment(aUrl) ? aUrl : aUrl + u"/";
        if (osl::DirectoryItem::get(aProbe, aItem) == osl::FileBase::E_None)
        {
            // An existing parent that is a plain file, or whose type cannot be read, can hold no
            // new folder, so nothing is made.
            if (aItem.getFileStatus(aStatus) != osl::FileBase::E_None ||
                aStatus.getFileType() != osl::FileStatus::Directory)
                return false;
            break;
        }
    }
    // Nearest the existing parent first; each name is made inside the one made before it.
    for (auto it = aMissing.rbegin(); it != aMissing.rend(); ++it)
    {
        aUrl += u"/" + *it;
        // a segment that is there already (as "..") is passed through
        std::error_code aError;
        // The segments still carry the URL's escapes, and the conversion to a system path resolves
        // them. The error code overload reports a failure without throwing, so the caller can
        // offer a retry.
        std::filesystem::create_directory(
            std::filesystem::path(urlSystemPathOf(aUrl).toUtf8().getStr()), aError);
        if (aError)
            return false;
    }
    return true;
}

// Asks the content broker whether rURL is a file or a folder, as bIsFile says. Something of the
// other kind counts as Missing. The handler notes a "not existing" report quietly, so the caller
// can put its own question, and passes other requests to the interaction service. Without a
// service factory there is no such service and those requests go unanswered.
OConnectionHelper::PathState
OConnectionHelper::probePath(const OUString& rURL, bool bIsFile,
                             const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    orv::Reference<task::XInteractionHandler> xMaster;
    if (xORB.is())
        xMaster.set(xORB->createInstance(u"com.tav.quor.task.InteractionHandler"), orv::QUERY);
    // Held by its own reference because its finding is read at the end, after the broker is done
    // with it.
    const rtl::Reference<OFilePickerInteractionHandler> xHandler(
        new OFilePickerInteractionHandler(xMaster));
    const orv::Reference<ucb::XCommandEnvironment> xEnv(
        new ucbhelper::CommandEnvironment(xHandler.get()));
    ucbhelper::Content aContent;
    try
    {
        if (ucbhelper::Content::create(rURL, xEnv, aContent))
        {
            const bool bIs = bIsFile ? aContent.isDocument() : aContent.isFolder();
            return bIs ? PathState::Exists : PathState::Missing;
        }
    }
    catch (const orv::Exception&)
    {
        // the broker has told the handler why it could not answer, where it knew
        cppo::logDroppedException();
    }
    // The condition is (bIsFile || reportedMissing()). A file that cannot be opened is Missing for
    // whatever reason; a folder is Missing only if that was reported and otherwise Unknown.
    return bIsFile || xHandler->reportedMissing() ? PathState::Missing : PathState::Unknown;
}

// Returns the titles sorted and without duplicates. A URL that cannot be opened or is no folder
// gives an empty set, the same as an empty folder.
std::set<OUString> OConnectionHelper::listEntryTitles(const OUString& rFolderURL, EntryKind eKind)
{
    std::set<OUString> aTitles;
    ucbhelper::Content aContent;
    try
    {
        if (!ucbhelper::Content::create(rFolderURL, {}, aContent) || !aContent.isFolder())
            return aTitles;
        const auto xCursor = aContent.createCursor(
            {OUString(u"Title")}, eKind == EntryKind::Folders ? ucbhelper::INCLUDE_FOLDERS_ONLY
                                                              : ucbhelper::INCLUDE_DOCUMENTS_ONLY);
        const orv::Reference<com::tav::quor::qdbc::XRow> xRow(xCursor, orv::QUERY);
        while (xCursor.is() && xRow.is() && xCursor->next())
            aTitles.insert(xRow->getString(1));
    }
    catch (const orv::Exception&)
    {
        // the titles read so far are the list
        cppo::logDroppedException();
    }
    return aTitles;
}

// A database counts only if it has both a folder in "wrk" and a document of the same name in
// "config". With documents A and B and folders B and C, the result is B alone.
std::set<OUString> OConnectionHelper::collectAdabasNames(const OUString& rConfigRoot,
                                                         const OUString& rWorkRoot)
{
    const auto join = [](const OUString& rRoot, const char16_t* pName)
    { return rRoot + (rRoot.endsWith("/") ? u"" : u"/") + pName; };
    const std::set<OUString> aWork = listEntryTitles(join(rWorkRoot, u"wrk"), EntryKind::Folders);
    std::set<OUString> aNames;
    for (const OUString& r : listEntryTitles(join(rConfigRoot, u"config"), EntryKind::Documents))
        if (aWork.count(r))
            aNames.insert(r);
    return aNames;
}

void OConnectionHelper::pickFile(qfx2::FileDialogHelper& rDialog)
{
    OUString aStart = readURL(false);
    if (aStart.isEmpty())
        aStart = QvtPathOptions().GetVariable(OUString(u"work"));
    rDialog.SetDisplayDirectory(aStart);
    if (rDialog.Execute() != ERRCODE_NONE)
        return;
    // The dialog's path goes through the same conversion as typed text, so a path and a URL both
    // end up as a URL. On Cancel the field is not touched.
    showURL(typedFileUrlOf(rDialog.GetPath()));
    m_bPageComplete = updateTestState();
    urlModified();
}

void OConnectionHelper::takeChosenURL(const OUString& rURL)
{
    showURL(rURL);
    m_bPageComplete = true;
    urlModified();
}

// Returns true once a picked folder has been taken over. Cancel in the picker or at the question
// ends with false and leaves the field's text alone. Giving up on making the folder opens the
// picker again at the folder just picked.
bool OConnectionHelper::browseFolder()
{
    orv::Reference<dialogs::XFolderPicker> xPicker;
    try
    {
        if (m_xORB.is())
            xPicker.set(m_xORB->createInstance(OUString(FOLDER_PICKER_SERVICE)), orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
    // A service that threw while being created and one that is not there end the same way, with an
    // empty picker and this message.
    if (!xPicker.is())
    {
        ShowServiceNotAvailableError(GetParent(), OUString(FOLDER_PICKER_SERVICE));
        return false;
    }
    OUString aStart = readURL(false);
    OUString aPicked;
    for (;;)
    {
        if (!aStart.isEmpty())
            xPicker->setStartDirectory(aStart);
        if (xPicker->execute() != dialogs::ExecutableDialogResults::OK)
            return false;
        aPicked = xPicker->getDirectory();
        const FolderAnswer eAnswer = confirmFolder(aPicked);
        if (eAnswer == FolderCancelled)
            return false;
        if (eAnswer == FolderAccepted)
            break;
        aStart = aPicked;
    }
    // shown as its system path, which undoes the URL's escapes
    takeChosenURL(aPicked);
    return true;
}

// rName goes in as the entry to preselect and comes out as the chosen one; it is unchanged when
// the result is false.
bool OConnectionHelper::chooseOdbcDataSource(OUString& rName)
{
    OdbcSourceLister aLister;
    if (!aLister.isLoaded())
    {
        ErrorBox(this, WB_OK,
                 OUString(u"The ODBC library (#lib#) could not be loaded.")
                     .replaceAll(u"#lib#", OdbcSourceLister::libraryName()))
            .Execute();
        return false;
    }
    std::set<OUString> aNames;
    aLister.listDataSourceNames(aNames);
    ODatasourceSelectDialog aDialog(GetParent(), aNames, m_eType);
    if (!rName.isEmpty())
        aDialog.list().SelectEntry(rName);
    if (aDialog.Execute() != RET_OK)
        return false;
    rName = aDialog.selectedName();
    return true;
}

void OConnectionHelper::browseAdabas()
{
    OUString aWork = adabasEnvironmentUrl("DBWORK");
    OUString aConfig = adabasEnvironmentUrl("DBCONFIG");
    const OUString aRoot = adabasEnvironmentUrl("DBROOT");
    // The two variables count only as a pair. If either is missing, both roots come from DBROOT:
    // with DBROOT alone set to /opt/db, the lists are read from /opt/db/wrk and /opt/db/config.
    const bool bOwn = !aWork.isEmpty() && !aConfig.isEmpty();
    if (!bOwn)
        aWork = aConfig = aRoot;
    // This comes down to DBROOT: an own pair is non-empty by definition, and otherwise both values
    // are copies of aRoot. DBROOT is needed even beside an own pair, because the second search
    // below reads it.
    if (aWork.isEmpty() || aConfig.isEmpty() || aRoot.isEmpty())
    {
        ErrorBox(this, WB_OK,
                 OUString(u"Adabas D databases are found through the environment variables "
                          u"DBROOT, DBWORK and DBCONFIG; DBROOT is not set."))
            .Execute();
        return;
    }
    std::set<OUString> aNames = collectAdabasNames(aConfig, aWork);
    if (aNames.empty() && bOwn)
        aNames = collectAdabasNames(aRoot, aRoot);
    // A database created from the list brings its users and cache size into the settings.
    auto* pItems = dynamic_cast<IItemSetHelper*>(m_pSettingsDialog);
    ODatasourceSelectDialog aSelect(
        GetParent(), aNames, dataaccess::DST_ADABAS, pItems ? pItems->writableOutputSet() : nullptr,
        m_pSettingsDialog ? m_pSettingsDialog->serviceFactory()
                          : orv::Reference<lang::XMultiServiceFactory>());
    if (aSelect.Execute() == RET_OK && !aSelect.selectedName().isEmpty())
        takeChosenURL(aSelect.selectedName());
}

void OConnectionHelper::browseProfiles()
{
    const mozprofile::ProductKind eProduct = m_eType == dataaccess::DST_MOZILLA
                                                 ? mozprofile::ProductKind::Mozilla
                                                 : mozprofile::ProductKind::Thunderbird;
    mozprofile::ProfileInventory aProfiles;
    std::vector<std::string> aList;
    aProfiles.listProfiles(eProduct, aList);
    std::set<OUString> aNames;
    for (const std::string& r : aList)
        aNames.insert(OUString::fromUtf8(r));
    ODatasourceSelectDialog aSelect(GetParent(), aNames, m_eType);
    const OUString aCurrent = readURL(false);
    // The current entry is preselected, and the product's default profile when the field is empty.
    aSelect.list().SelectEntry(!aCurrent.isEmpty()
                                   ? aCurrent
                                   : OUString::fromUtf8(aProfiles.defaultProfileName(eProduct)));
    if (aSelect.Execute() == RET_OK)
        showURL(aSelect.selectedName());
}

// Cancelled choices of folders, ODBC sources and ADO links return at once, with the field as it
// was; the other ways reach the refresh of the test state at the end.
void OConnectionHelper::browse()
{
    switch (m_eType)
    {
    case dataaccess::DST_MSACCESS:
    case dataaccess::DST_MSACCESS_2007:
    {
        const bool b2007 = m_eType == dataaccess::DST_MSACCESS_2007;
        qfx2::FileDialogHelper aDialog(qfx2::FILEOPEN_SIMPLE, FILE_DIALOG_FLAGS);
        const OUString aFilter(b2007 ? u"Microsoft Access 2007 Files" : u"Microsoft Access Files");
        aDialog.AddFilter(aFilter, b2007 ? OUString(u"*.accdb") : OUString(u"*.mdb"));
        aDialog.SetCurrentFilter(aFilter);
        pickFile(aDialog);
        break;
    }
    case dataaccess::DST_CALC:
    {
        qfx2::FileDialogHelper aDialog(qfx2::FILEOPEN_SIMPLE, FILE_DIALOG_FLAGS, OUString(u"qkolv"),
                                       QFX_FILTER_IMPORT, 0);
        pickFile(aDialog);
        break;
    }
    case dataaccess::DST_DBASE:
    case dataaccess::DST_FLAT:
        if (!browseFolder())
            return;
        break;
    case dataaccess::DST_ODBC:
    case dataaccess::DST_MYSQL_ODBC:
    {
        OUString aName = readURL(false);
        if (!chooseOdbcDataSource(aName) || aName.isEmpty())
            return;
        takeChosenURL(aName);
        break;
    }
    case dataaccess::DST_ADO:
    {
        const OUString aLink = PromptAdoDataLink(0, readURL(false));
        if (aLink.isEmpty())
            return;
        takeChosenURL(aLink);
        break;
    }
    case dataaccess::DST_ADABAS:
        browseAdabas();
        break;
    case dataaccess::DST_MOZILLA:
    case dataaccess::DST_THUNDERBIRD:
        browseProfiles();
        break;
    default:
        break;
    }
    updateTestState();
}

IMPL_LINK(OConnectionHelper, OnBrowseConnections, PushButton*, /*pButton*/)
{
    try
    {
        browse();
    }
    catch (const orv::Exception&)
    {
        // what failed while browsing changes nothing
        cppo::logDroppedException();
        // The exception skipped the refresh at the end of browse(), so it is made up for here.
        updateTestState();
    }
    return 0;
}

OConnectionTabPageSetup::OConnectionTabPageSetup(Window* pParent, const QfxItemSet& rSet)
    : OConnectionHelper(pParent, rSet)
{
    m_aConnectionURL.SetModifyHdl(LINK(this, OConnectionTabPageSetup, OnUrlModified));
}

void OConnectionTabPageSetup::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    // The type has to be known before the base class fills the controls. Oracle JDBC is then
    // treated as plain JDBC, because the prefix is shown for that type alone.
    m_eType = m_pSettingsDialog ? m_pSettingsDialog->dataSourceType(rSet)
                                : ODataSourceSettingsHelper::getTypeOfSettings(rSet);
    if (m_eType == dataaccess::DST_ORACLE_JDBC)
        m_eType = dataaccess::DST_JDBC;
    OConnectionHelper::initControlsFromSet(rSet, bSaveValue);
    // Completeness is judged last, since it reads the visibility and the text that the base class
    // has just set.
    m_bPageComplete = completeness();
    notifyModified();
}

// A hidden field cannot be filled in, so it counts as complete; a visible one needs text behind
// the prefix, as the prefix alone is no entry.
bool OConnectionTabPageSetup::completeness() const
{
    return !m_aConnectionURL.IsVisible() || !m_aConnectionURL.GetTextNoPrefix().isEmpty();
}

bool OConnectionTabPageSetup::FillItemSet(QfxItemSet& rSet)
{
    if (!m_aConnectionURL.IsValueChangedFromSaved())
        return false;
    // Stored with its prefix and with paths as file URLs, the form initControlsFromSet expects
    // when it shows the item again.
    rSet.Put(QfxStringItem(AdminItem::ConnectionUrl, readURL(true)));
    return true;
}

IMPL_LINK(OConnectionTabPageSetup, OnUrlModified, Edit*, /*pEdit*/)
{
    m_bPageComplete = completeness();
    notifyModified();
    return 0;
}

// An empty name, a Java machine that cannot be had and a failed lookup all give false, so the
// caller cannot tell them apart.
bool javaDriverClassExists(const orv::Reference<lang::XMultiServiceFactory>& xORB,
                           const OUString& rClassName)
{
    if (rClassName.isEmpty())
        return false;
    try
    {
        const rtl::Reference<jvmaccess::VirtualMachine> xVM = connectivity::getJavaVM(xORB);
        return xVM.is() && connectivity::existsJavaClassByName(xVM, rClassName);
    }
    catch (const orv::Exception&)
    {
        // a class that cannot be looked up counts as missing
        cppo::logDroppedException();
    }
    return false;
}

void showDriverClassResult(Window* pParent, bool bFound)
{
    OSQLMessageBox(pParent,
                   bFound ? OUString(u"The JDBC driver was loaded successfully.")
                          : OUString(u"The JDBC driver could not be loaded."),
                   OUString(), WB_OK | WB_DEF_OK, OSQLMessageBox::KindInfo)
        .Execute();
}

OFilePickerInteractionHandler::OFilePickerInteractionHandler(
    const orv::Reference<task::XInteractionHandler>& xMaster)
    : m_xMaster(xMaster)
{
}

// A "not existing" report is kept for probePath and goes no further, so the user sees one question
// and not two. The note is not cleared here, which is why each probe uses a new handler. Other
// requests go to the master handler if there is one.
void SAL_CALL
OFilePickerInteractionHandler::handle(const orv::Reference<task::XInteractionRequest>& xRequest)
{
    if (!xRequest.is())
        return;
    ucb::InteractiveIOException aIO;
    if ((xRequest->getRequest() >>= aIO) && aIO.Code == ucb::IOErrorCode_NOT_EXISTING)
    {
        m_bReportedMissing = true;
        return;
    }
    if (m_xMaster.is())
        m_xMaster->handle(xRequest);
}

} // namespace dared
