// The mail model over the office's simple system mail.

#include <appframe/mailmodel.hxx>

#include <com/tav/quor/system/XSimpleMailClient.hxx>
#include <com/tav/quor/system/XSimpleMailClientSupplier.hxx>
#include <com/tav/quor/system/XSimpleMailMessage.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <guikit/svapp.hxx>
#include <osl/file.hxx>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <stdlib.h>

namespace qfx2
{
namespace orv = com::tav::quor::orv;
namespace sys = com::tav::quor::system;

namespace
{
// The name the copy is attached under: the document's own, never a path.
std::string mailAttachmentName(const rtl::OUString& rFileName)
{
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is
    // kept. "/home/a/report.odt" gives "report.odt".
    std::string aName = rFileName.toUtf8().getStr();
    aName = aName.substr(aName.find_last_of('/') + 1);
    // A name ending in a slash leaves nothing, and the dot names would mean a folder instead of a
    // file inside the new one.
    if (aName.empty() || aName == "." || aName == "..")
        aName = "document";
    return aName;
}

// A background send's outcome, handed to the main loop.
struct MailSent
{
    std::function<void(const rtl::OUString&)> aDone;
    rtl::OUString aError;
    static long Run(void*, void* pData)
    {
        // Takes over the object that SendInBackground allocated, so it is freed even if the
        // callback throws.
        const std::unique_ptr<MailSent> xSent(static_cast<MailSent*>(pData));
        xSent->aDone(xSent->aError);
        return 0;
    }
};
} // namespace

// Makes a fresh folder and returns the URL of a file in it that does not exist yet. An empty
// result means failure, with the reason in maError. The caller has to create the file, or remove
// the folder when that fails.
rtl::OUString MailModel::makeAttachmentURL(const rtl::OUString& rName)
{
    // A folder of its own, so that nobody else reads the copy or puts a file in its place.
    std::error_code aError;
    // mkdtemp overwrites the six X characters in place, so the path has to be a writable string
    // that is used again below.
    std::string aFolder =
        (std::filesystem::temp_directory_path(aError) / "quor-mail-XXXXXX").string();
    // If the temporary directory is unknown, mkdtemp is not tried, and the message takes its
    // reason from aError; otherwise it comes from errno.
    if (aError || !::mkdtemp(aFolder.data()))
    {
        maError = u"No folder for the mail's attachment could be made: " +
                  rtl::OUString::fromUtf8(std::strerror(aError ? aError.value() : errno));
        return rtl::OUString();
    }
    rtl::OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(
        rtl::OUString::fromUtf8(aFolder + "/" + mailAttachmentName(rName)), aURL);
    return aURL;
}

namespace
{
// Deletes the whole parent folder of the URL with everything in it. Pass only URLs from
// makeAttachmentURL, whose folder holds nothing but the one copy.
void mailRemoveFolderOf(const rtl::OUString& rURL)
{
    rtl::OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(rURL, aPath);
    // With an error code given, a failed removal is not thrown, so the caller's own error message
    // survives.
    std::error_code aError;
    std::filesystem::remove_all(std::filesystem::path(aPath.toUtf8().getStr()).parent_path(),
                                aError);
}
} // namespace

bool MailModel::AttachDocument(const orv::Reference<com::tav::quor::frame::XStorable>& xDocument,
                               const rtl::OUString& rFileName)
{
    maError = rtl::OUString();
    if (!xDocument.is())
    {
        maError = u"There is no document to attach.";
        return false;
    }
    const rtl::OUString aURL = makeAttachmentURL(rFileName);
    if (aURL.isEmpty())
        return false;
    try
    {
        // The document is written out now, so the attachment shows its state at this moment and
        // not at sending time.
        xDocument->storeToURL(aURL, {});
    }
    catch (const orv::Exception& e)
    {
        maError = e.Message;
        mailRemoveFolderOf(aURL);
        return false;
    }
    // Only a completed copy gets into the list, so Send never meets the URL of a failed one.
    maAttachments.push_back(aURL);
    return true;
}

bool MailModel::AttachFile(const rtl::OUString& rFileURL, const rtl::OUString& rName)
{
    maError = rtl::OUString();
    rtl::OUString aSource;
    if (osl::FileBase::getSystemPathFromFileURL(rFileURL, aSource) != osl::FileBase::E_None)
    {
        maError = u"\"" + rFileURL + u"\" is no file to attach.";
        return false;
    }
    // The dot counts only after the last slash. "/a.b/file" has its dot at 2 and its slash at 4,
    // so there is no extension, while "/a/x.tar.gz" gives ".gz".
    const sal_Int32 nSlash = aSource.lastIndexOf('/');
    const sal_Int32 nDot = aSource.lastIndexOf('.');
    const rtl::OUString aExtension = nDot > nSlash ? aSource.copy(nDot) : rtl::OUString();
    // The caller's name gets the source's extension, so rName should come without one.
    const rtl::OUString aURL = makeAttachmentURL(rName + aExtension);
    if (aURL.isEmpty())
        return false;
    rtl::OUString aTarget;
    osl::FileBase::getSystemPathFromFileURL(aURL, aTarget);
    std::error_code aError;
    if (!std::filesystem::copy_file(aSource.toUtf8().getStr(), aTarget.toUtf8().getStr(), aError))
    {
        maError = aSource + u": the file cannot be attached.";
        // The folder already exists at this point and would stay behind without this call.
        mailRemoveFolderOf(aURL);
        return false;
    }
    maAttachments.push_back(aURL);
    return true;
}

// Hands all attached copies to the mail client in one message and blocks until the client returns.
// The list of attachments is left as it was, so a further call sends the same files.
MailModel::SendResult
MailModel::Send(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory)
{
    maError = rtl::OUString();
    if (maAttachments.empty())
    {
        maError = u"The mail has nothing attached.";
        return SendResult::Error;
    }
    try
    {
        // Without a factory, or when the service lacks the queried interface, the supplier stays
        // null, and the null client below reports both cases.
        const orv::Reference<sys::XSimpleMailClientSupplier> xSupplier(
            xFactory.is() ? xFactory->createInstance(MAIL_SERVICE) : nullptr, orv::QUERY);
        const orv::Reference<sys::XSimpleMailClient> xClient =
            xSupplier.is() ? xSupplier->querySimpleMailClient() : nullptr;
        if (!xClient.is())
        {
            maError = u"There is no mail program to send the mail with (xdg-email, of the "
                      u"package xdg-utils).";
            return SendResult::Error;
        }
        const orv::Reference<sys::XSimpleMailMessage> xMessage = xClient->createSimpleMailMessage();
        xMessage->setAttachement(
            orv::Sequence<rtl::OUString>(maAttachments.data(), sal_Int32(maAttachments.size())));
        // The mail program shows the message: the person addresses it there.
        xClient->sendSimpleMailMessage(xMessage, 0);
    }
    catch (const orv::Exception& e)
    {
        // The mail system says why in the person's words.
        maError = e.Message;
        return SendResult::Error;
    }
    return SendResult::Ok;
}

// Sends from a detached thread and reports through aDone, which runs later from the posted event
// and not on that thread. Its argument is GetError() after the send, which is empty on success.
void MailModel::SendInBackground(
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
    std::function<void(const rtl::OUString& rError)> aDone) const
{
    // The thread works on a copy of the model, so it never touches this object, which may change
    // or go away meanwhile. The lambda is mutable because Send writes maError and aDone is moved
    // out.
    std::thread(
        [aModel = *this, xFactory, aDone = std::move(aDone)]() mutable
        {
            aModel.Send(xFactory);
            // The event owns the new MailSent from here on; Run deletes it.
            Application::PostUserEvent(Link(nullptr, &MailSent::Run),
                                       new MailSent{std::move(aDone), aModel.GetError()});
        })
        .detach();
}

} // namespace qfx2
