// The database window's Save As and Send as E-mail: the document stored at a place the user
// names, or a copy of it handed to the desktop's mail program.
#include <app/appcontroller.hxx>

#include <appframe/docfilt.hxx>
#include <appframe/filedlghelper.hxx>
#include <appframe/mailmodel.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/documentdefinitions.hxx>
#include <dbcommon/dbtools.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <osl/file.hxx>

#include <cstdlib>

namespace dared
{

namespace frame = com::tav::quor::frame;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
// The dialog of the platform's file picker templates: a save dialog that adds the extension.
constexpr sal_Int64 SAVE_AS_DIALOG_FLAGS = 0x400500;
constexpr char16_t DATABASE_FILTER[] = u"QuorOffice XML (Base)";
constexpr char16_t DATABASE_PATTERN[] = u"*.odb";

// The folder of a file URL, with its closing "/".
OUString storeFolderOf(const OUString& rURL)
{
    return rURL.copy(0, rURL.lastIndexOf('/') + 1);
}

// A start folder when the document has no location: the user's home, the office's work folder.
OUString storeWorkFolder()
{
    OUString aURL;
    const char* pHome = std::getenv("HOME");
    if (pHome && *pHome)
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(pHome), aURL);
    return aURL.isEmpty() ? OUString(u"file:///") : aURL + u"/";
}

dbtools::SQLExceptionInfo storeErrorOf(const OUString& rMessage,
                                       const orv::Reference<orv::XInterface>& xContext)
{
    return dbtools::SQLExceptionInfo(
        orv::Any(qdbc::SQLException(rMessage, xContext, OUString(u"S1000"), 0, orv::Any())));
}

// A mail that cannot go is no database error: the box says so and why, in words.
void showMailError(Window* pParent, const OUString& rWhy)
{
    ErrorBox aBox(
        pParent, WB_OK | WB_DEF_OK,
        u"The mail could not be sent.\n" +
            (rWhy.isEmpty() ? OUString(u"The document could not be copied for it.") : rWhy));
    aBox.SetText(u"Send as E-mail");
    aBox.Execute();
}

// The chosen name as a file URL; a name without a folder goes into the start folder.
OUString storeChosenURL(const OUString& rChosen, const OUString& rFolder)
{
    if (rChosen.startsWith(u"file:"))
        return rChosen;
    OUString aURL;
    if (rChosen.startsWith(u"/"))
        osl::FileBase::getFileURLFromSystemPath(rChosen, aURL);
    else if (osl::FileBase::getAbsoluteFileURL(rFolder, rChosen, aURL) != osl::FileBase::E_None)
        aURL = OUString();
    return aURL;
}
} // namespace

void OApplicationController::saveDocumentAs()
{
    if (!m_xDocument.is())
        return;
    const OUString aStart =
        m_xDocument->getURL().isEmpty() ? storeWorkFolder() : storeFolderOf(m_xDocument->getURL());
    qfx2::FileDialogHelper aDialog(qfx2::FILESAVE_AUTOEXTENSION, SAVE_AS_DIALOG_FLAGS);
    aDialog.SetDisplayDirectory(aStart);
    // The office's own database filter where the office registered one; the documents are
    // always of that format, so its name and pattern stand in for it otherwise.
    const QfxFilter* pFilter = QfxFilter::GetFilterByName(DATABASE_FILTER);
    const OUString aFilter = pFilter ? pFilter->GetName() : OUString(DATABASE_FILTER);
    aDialog.AddFilter(aFilter, pFilter ? pFilter->GetDefaultExtension() : DATABASE_PATTERN);
    aDialog.SetCurrentFilter(aFilter);
    if (aDialog.Execute() != ERRCODE_NONE)
        return;
    const OUString aURL = storeChosenURL(aDialog.GetPath(), aStart);
    // Another file of that name is replaced only when the user says so.
    if (osl::DirectoryItem aItem; !aURL.isEmpty() && aURL != m_xDocument->getURL() &&
                                  osl::DirectoryItem::get(aURL, aItem) == osl::FileBase::E_None)
    {
        OUString aPath;
        osl::FileBase::getSystemPathFromFileURL(aURL, aPath);
        QueryBox aBox(getView(), WB_YES_NO | WB_DEF_NO,
                      u"The file " + aPath + u" exists already. Do you want to replace it?");
        if (aBox.Execute() != RET_YES)
            return;
    }
    try
    {
        if (aURL.isEmpty())
            throw com::tav::quor::io::IOException(
                u"\"" + aDialog.GetPath() +
                    u"\" names no file a database document can be saved in.",
                static_cast<frame::XController2*>(this));
        m_xDocument->storeAsURL(aURL, {});
        // Only a document that reached its new file is saved: a failure keeps the mark, so
        // closing still asks.
        modified(false);
    }
    catch (const com::tav::quor::orv::Exception& e)
    {
        showError(storeErrorOf(e.Message, e.Context));
    }
    InvalidateFeature(ID_SAVE_DOC);
    // The window is named after the document's new file.
    if (const orv::Reference<frame::XWindowFrame> xWindowFrame(getFrame(), orv::QUERY);
        xWindowFrame.is())
        if (Window* pTop = ZAVOrvHelper::GetWindow(xWindowFrame->getContainerWindow()))
            pTop->SetText(getPrivateTitle());
    if (m_pAppView && m_pAppView->getActiveCategory() == NoCategory)
    {
        m_pAppView->showCategory(Tables);
        m_pAppView->Invalidate();
        reloadTableList();
    }
}

void OApplicationController::sendDocumentAsMail()
{
    if (!m_xDocument.is())
        return;
    qfx2::MailModel aMail;
    if (aMail.AttachDocument(orv::Reference<frame::XStorable>(m_xDocument.get()),
                             getPrivateTitle()))
        sendMail(aMail);
    else
        showMailError(getView(), aMail.GetError());
}

// The mail program may hold the send until its window closes: the window goes on meanwhile and
// says afterwards when the mail did not go, if it is still there.
void OApplicationController::sendMail(const qfx2::MailModel& rMail)
{
    const orv::WeakReference<frame::XController> xAlive(getXController());
    rMail.SendInBackground(getORB(),
                           [this, xAlive](const OUString& rError)
                           {
                               if (!rError.isEmpty() &&
                                   orv::Reference<frame::XController>(xAlive).is())
                                   showMailError(getView(), rError);
                           });
}

void OApplicationController::sendReportsAsMail()
{
    const dataaccess::DocumentDefinitions* pTree = definitionsOf(Reports);
    if (!pTree || !m_pAppView || m_pAppView->getActiveCategory() != Reports)
        return;
    qfx2::MailModel aMail;
    for (const OUString& rPath : getSelectedNames())
    {
        const dataaccess::DocumentDefinition* pElement = pTree->find(rPath);
        if (!pElement || pElement->IsFolder)
            continue;
        OUString aMade;
        try
        {
            aMade = produceReport(rPath);
        }
        catch (const com::tav::quor::orv::Exception& e)
        {
            // The report is told about; the others still go.
            showMailError(getView(), rPath + u": " + e.Message);
            continue;
        }
        if (!aMade.isEmpty() && !aMail.AttachFile(aMade, pElement->Name))
        {
            showMailError(getView(), aMail.GetError());
            return;
        }
    }
    if (!aMail.GetAttachments().empty())
        sendMail(aMail);
}

} // namespace dared
