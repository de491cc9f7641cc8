// The document object as the desktop loads it: a new document, or a local file read through
// the shell's import: the document's own package, or a binary presentation.
#include <unoapi/unomodel.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>

#include <appframe/app.hxx>
#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <rtl/ref.hxx>
#include <osl/file.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/task/DocumentPasswordRequest.hxx>
#include <com/tav/quor/task/XInteractionAbort.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/task/XInteractionPassword.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace task = com::tav::quor::task;
using rtl::OUString;

namespace
{
OUString loadFailure(sal_uInt32 nError, const OUString& rURL)
{
    if (nError == qd::DOCSHELL_ERR_WRONG_FORMAT)
        return u"the file " + rURL + u" is no package of this document's format";
    if (nError == qd::DOCSHELL_ERR_WRONG_PASSWORD)
        return u"the document " + rURL + u" is protected by a password, which was not given";
    return u"the package " + rURL + u" is damaged or incomplete";
}

class PasswordAnswer final : public cppo::WeakImplHelper<task::XInteractionPassword>
{
public:
    void SAL_CALL select() override { mbSelected = true; }
    void SAL_CALL setPassword(const OUString& rPassword) override { maPassword = rPassword; }
    OUString SAL_CALL getPassword() override { return maPassword; }
    bool IsSelected() const { return mbSelected; }

private:
    OUString maPassword;
    bool mbSelected = false;
};

class AbortAnswer final : public cppo::WeakImplHelper<task::XInteractionAbort>
{
public:
    void SAL_CALL select() override {}
};

class PasswordQuestion final : public cppo::WeakImplHelper<task::XInteractionRequest>
{
public:
    PasswordQuestion(task::DocumentPasswordRequest aWhat,
                     orv::Reference<task::XInteractionContinuation> xPassword)
        : maWhat(std::move(aWhat)), mxPassword(std::move(xPassword))
    {
    }
    orv::Any SAL_CALL getRequest() override { return orv::Any(maWhat); }
    orv::Sequence<orv::Reference<task::XInteractionContinuation>>
        SAL_CALL getContinuations() override
    {
        return {mxPassword, new AbortAnswer};
    }

private:
    task::DocumentPasswordRequest maWhat;
    orv::Reference<task::XInteractionContinuation> mxPassword;
};

// The password the caller's user gives for the document (again when the last did not open
// it); false when there is nobody to ask or the user gave up.
bool askPassword(const orv::Reference<task::XInteractionHandler>& xHandler, const OUString& rURL,
                 bool bAgain, OUString& rPassword)
{
    if (!xHandler.is())
        return false;
    task::DocumentPasswordRequest aWhat;
    aWhat.Message = bAgain ? u"The password is wrong." : u"Enter the password to open the file.";
    aWhat.Mode = bAgain ? task::PasswordRequestMode_PASSWORD_REENTER
                        : task::PasswordRequestMode_PASSWORD_ENTER;
    aWhat.Name = rURL.copy(rURL.lastIndexOf('/') + 1);
    rtl::Reference<PasswordAnswer> xAnswer = new PasswordAnswer;
    xHandler->handle(new PasswordQuestion(aWhat, xAnswer.get()));
    if (!xAnswer->IsSelected())
        return false;
    rPassword = xAnswer->getPassword();
    return true;
}

} // namespace

void QdXBrevantDocument::initNew()
{
    SolarMutexGuard aGuard;
    if (!mpDoc || !GetDocShell())
        throw io::IOException(u"the document is closed", static_cast<cppo::OWeakObject*>(this));
    // The same start a document made by service name gets on its first use: the default
    // styles are made once, whichever comes first.
    initializeDocument();
    // A new presentation begins with a title slide and its placeholders; it is not modified
    // by them.
    QdPage* pFirst = mpDoc->GetQdPage(0, PK_STANDARD);
    if (mpDoc->GetDocumentType() == DOCUMENT_TYPE_IMPRESS && pFirst &&
        pFirst->GetAutoLayout() == AUTOLAYOUT_NONE)
    {
        const qd::ModifiedStateGuard aUnmodified(GetDocShell());
        pFirst->SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
    }
}

void QdXBrevantDocument::load(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aGuard;
    qd::DrawDocShell* pShell = GetDocShell();
    if (!mpDoc || !pShell)
        throw io::IOException(u"the document is closed", static_cast<cppo::OWeakObject*>(this));
    OUString aURL, aFilter, aPassword;
    orv::Reference<task::XInteractionHandler> xHandler;
    for (const beans::PropertyValue& r : rArgs)
    {
        if (r.Name == u"Password" && !(r.Value >>= aPassword))
            throw lang::IllegalArgumentException(u"the password is not a string",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        if (r.Name == u"InteractionHandler")
            r.Value >>= xHandler;
        if (r.Name == u"URL" && !(r.Value >>= aURL))
            throw lang::IllegalArgumentException(u"the URL is not a string",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        if (r.Name == u"FilterName" && !(r.Value >>= aFilter))
            throw lang::IllegalArgumentException(u"the filter name is not a string",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
    }
    OUString aPath;
    if (!aURL.startsWith(u"file:") ||
        osl::FileBase::getSystemPathFromFileURL(aURL, aPath) != osl::FileBase::E_None)
        throw lang::IllegalArgumentException(u"not a local file URL: " + aURL,
                                             static_cast<cppo::OWeakObject*>(this), 0);
    // The own package (of the current or the older vocabulary), or a binary presentation
    // converted into the model.
    const qd::ImportFilterKind eKind =
        aFilter.isEmpty() ? qd::ImportFilterKind::Xml8 : qd::ChooseImportFilter(aFilter);
    if (eKind != qd::ImportFilterKind::Xml8 && eKind != qd::ImportFilterKind::XmlOlder &&
        eKind != qd::ImportFilterKind::PowerPoint && eKind != qd::ImportFilterKind::Cgm)
        throw lang::IllegalArgumentException(u"the document reads no files of the filter \"" +
                                                 aFilter + u"\": " + aURL,
                                             static_cast<cppo::OWeakObject*>(this), 0);
    // Pages from a first use or an earlier load would mix with the file's.
    if (mpDoc->GetPageCount() != 0)
        throw io::IOException(u"the document already has its content: " + aURL,
                              static_cast<cppo::OWeakObject*>(this));

    if (eKind != qd::ImportFilterKind::Xml8)
    {
        // The shell chooses its import by the medium's filter; the registered one also names
        // the library a CGM import runs in.
        QfxFilter aEntry(aFilter, u"*.ppt", QFX_FILTER_IMPORT, u"", u"");
        const QfxFilter* pRegistered = QfxFilter::GetFilterByName(aFilter);
        QfxMedium aMedium(aPath, STREAM_STD_READ, false, pRegistered ? pRegistered : &aEntry);
        if (!pShell->ConvertFrom(aMedium))
            throw io::IOException(u"the file " + aURL +
                                      (eKind == qd::ImportFilterKind::Cgm
                                           ? OUString(u" is no readable CGM metafile")
                                       : eKind == qd::ImportFilterKind::XmlOlder
                                           ? OUString(u" is no readable package")
                                           : OUString(u" is no readable binary presentation")),
                                  static_cast<cppo::OWeakObject*>(this));
    }
    else
    {
        // A protected document asks its password of the caller's user until it opens the
        // package or the user gives up. Each try reads the package once: the import's own
        // decryption is the password's test, and the versions come from the same package.
        for (bool bAgain = !aPassword.isEmpty();; bAgain = true)
        {
            auto* pSet = new QfxAllItemSet(mpDoc->GetItemPool());
            if (!aPassword.isEmpty())
                pSet->Put(QfxStringItem(qfxapp::SID_PASSWORD, aPassword));
            QfxMedium aMedium(aPath, STREAM_STD_READ, false, nullptr, pSet);
            if (pShell->Load(aMedium))
                break;
            if (pShell->GetError() != qd::DOCSHELL_ERR_WRONG_PASSWORD ||
                !askPassword(xHandler, aURL, bAgain, aPassword))
                throw io::IOException(loadFailure(pShell->GetError(), aURL),
                                      static_cast<cppo::OWeakObject*>(this));
        }
    }
    attachResource(aURL, rArgs);
    pShell->SetModified(false);
}
