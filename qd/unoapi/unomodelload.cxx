// The document object as the desktop loads it: a new document, or a local file read through
// the shell's import: the document's own package, or a binary presentation.
#include <unoapi/unomodel.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <guikit/svapp.hxx>
#include <osl/file.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
OUString loadFailure(sal_uInt32 nError, const OUString& rURL)
{
    if (nError == qd::DOCSHELL_ERR_WRONG_FORMAT)
        return u"the file " + rURL + u" is no package of this document's format";
    return u"the package " + rURL + u" is damaged or incomplete";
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
    OUString aURL, aFilter;
    for (const beans::PropertyValue& r : rArgs)
    {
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
        QfxMedium aMedium(aPath, STREAM_STD_READ);
        if (!pShell->Load(aMedium))
            throw io::IOException(loadFailure(pShell->GetError(), aURL),
                                  static_cast<cppo::OWeakObject*>(this));
    }
    attachResource(aURL, rArgs);
    pShell->SetModified(false);
}
