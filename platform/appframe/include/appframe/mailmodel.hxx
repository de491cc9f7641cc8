// The framework's mail model: documents attached as files and handed to the office's simple
// system mail ("com.tav.quor.system.SimpleSystemMail"), which opens the desktop's mail program.

#pragma once

#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <vector>

namespace qfx2
{

class MailModel
{
public:
    enum class SendResult
    {
        Ok,
        Error
    };

    static constexpr char16_t MAIL_SERVICE[] = u"com.tav.quor.system.SimpleSystemMail";

    /** Stores a copy of the document (`storeToURL`: the document stays where it is) under
        rFileName, never a path, in a new folder only this user reads (0700), and attaches it.
        False, with GetError saying why, when the copy cannot be stored. */
    bool AttachDocument(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XStorable>& xDocument,
        const rtl::OUString& rFileName);
    /** Attaches a copy of a document file (a file URL) under rName with the file's extension,
        in a folder as AttachDocument makes one. False, with GetError, when it cannot be copied. */
    bool AttachFile(const rtl::OUString& rFileURL, const rtl::OUString& rName);
    /** The attached files' URLs. */
    const std::vector<rtl::OUString>& GetAttachments() const { return maAttachments; }

    /** A new message with the attachments, shown in the desktop's mail program for the person
        to address and send. Error, with GetError, when nothing is attached, the office has no
        mail system or the mail program refused. The copies stay for the mail program to read.
        Returns when the mail program took the message, which may be when its window closes. */
    SendResult Send(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
    /** Send of a copy of this model on a thread of its own, so that the window stays usable while
        the mail program keeps the send; aDone runs afterwards in the main loop with the error,
        empty when the mail went. */
    void SendInBackground(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
        std::function<void(const rtl::OUString& rError)> aDone) const;

    const rtl::OUString& GetError() const { return maError; }

private:
    // The URL of rName in a new folder of its own; empty, with the error, when none is made.
    rtl::OUString makeAttachmentURL(const rtl::OUString& rName);

    std::vector<rtl::OUString> maAttachments;
    rtl::OUString maError;
};

} // namespace qfx2
