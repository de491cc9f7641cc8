// The mail model over the office's simple system mail.

#include <appframe/mailmodel.hxx>

#include <com/tav/quor/system/XSimpleMailClient.hxx>
#include <com/tav/quor/system/XSimpleMailClientSupplier.hxx>
#include <com/tav/quor/system/XSimpleMailMessage.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <osl/file.hxx>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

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
    std::string aName = rFileName.toUtf8().getStr();
    aName = aName.substr(aName.find_last_of('/') + 1);
    if (aName.empty() || aName == "." || aName == "..")
        aName = "document";
    return aName;
}
} // namespace

bool MailModel::AttachDocument(const orv::Reference<com::tav::quor::frame::XStorable>& xDocument,
                               const rtl::OUString& rFileName)
{
    m_aError = rtl::OUString();
    if (!xDocument.is())
    {
        m_aError = u"There is no document to attach.";
        return false;
    }
    // A folder of its own, so that nobody else reads the copy or puts a file in its place.
    std::error_code aError;
    std::string aFolder =
        (std::filesystem::temp_directory_path(aError) / "quor-mail-XXXXXX").string();
    if (aError || !::mkdtemp(aFolder.data()))
    {
        m_aError = u"No folder for the mail's attachment could be made: " +
                   rtl::OUString::fromUtf8(std::strerror(aError ? aError.value() : errno));
        return false;
    }
    rtl::OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(
        rtl::OUString::fromUtf8(aFolder + "/" + mailAttachmentName(rFileName)), aURL);
    try
    {
        xDocument->storeToURL(aURL, {});
    }
    catch (const orv::Exception& e)
    {
        m_aError = e.Message;
        std::filesystem::remove_all(aFolder, aError);
        return false;
    }
    m_aAttachments.push_back(aURL);
    return true;
}

MailModel::SendResult
MailModel::Send(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory)
{
    m_aError = rtl::OUString();
    if (m_aAttachments.empty())
    {
        m_aError = u"The mail has nothing attached.";
        return SendResult::Error;
    }
    try
    {
        const orv::Reference<sys::XSimpleMailClientSupplier> xSupplier(
            xFactory.is() ? xFactory->createInstance(MAIL_SERVICE) : nullptr, orv::QUERY);
        const orv::Reference<sys::XSimpleMailClient> xClient =
            xSupplier.is() ? xSupplier->querySimpleMailClient() : nullptr;
        if (!xClient.is())
        {
            m_aError = u"There is no mail program to send the mail with (xdg-email, of the "
                       u"package xdg-utils).";
            return SendResult::Error;
        }
        const orv::Reference<sys::XSimpleMailMessage> xMessage = xClient->createSimpleMailMessage();
        xMessage->setAttachement(orv::Sequence<rtl::OUString>(
            m_aAttachments.data(), sal_Int32(m_aAttachments.size())));
        // The mail program shows the message: the person addresses it there.
        xClient->sendSimpleMailMessage(xMessage, 0);
    }
    catch (const orv::Exception& e)
    {
        m_aError = u"The mail could not be handed to the mail program: " + e.Message;
        return SendResult::Error;
    }
    return SendResult::Ok;
}

} // namespace qfx2
