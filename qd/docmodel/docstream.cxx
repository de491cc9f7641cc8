// Streams of the document's own storage for the drawing layer, and changes that leave the
// document's modified state as it was.

#include <docmodel/docstream.hxx>
#include <docmodel/shellservices.hxx>
#include <docmodel/drawdoc.hxx>

#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XSeekable.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/orv/Exception.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;
using rtl::OUString;

namespace
{
// Finds a picture or other stream by the name kept in the drawing layer's user data and copies it
// whole into memory, so that the result no longer depends on the storage. GetDocumentStream splits
// the name, opens the substorage and the stream for reading, and leaves the size limits to
// ReadWholeBounded. Separately, ModifiedStateGuard brackets a change: its constructors note the
// modified state and its destructor puts that state back.
constexpr char16_t PACKAGE_SCHEME[] = u"vnd.tav.quor.Package";

// The text between the nIndex-th and the next separator; empty past the end.
OUString token(const OUString& rText, sal_Unicode cSeparator, sal_Int32 nIndex)
{
    // With "a:b" and ':', index 0 gives "a" and 1 gives "b"; for 2 the search finds no further
    // separator and the result is empty.
    sal_Int32 nStart = 0;
    for (; nIndex > 0; --nIndex)
    {
        const sal_Int32 nNext = rText.indexOf(cSeparator, nStart);
        if (nNext < 0)
            return OUString();
        nStart = nNext + 1;
    }
    const sal_Int32 nEnd = rText.indexOf(cSeparator, nStart);
    return rText.copy(nStart, (nEnd < 0 ? rText.getLength() : nEnd) - nStart);
}

sal_Int32 tokenCount(const OUString& rText, sal_Unicode cSeparator)
{
    // One more than the separators, so an empty text still counts as one token.
    sal_Int32 nCount = 1;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
        if (rText[i] == cSeparator)
            ++nCount;
    return nCount;
}
} // namespace

// A declared length that passes the ceiling check becomes the bound itself. A stream that ends
// before its declared length is still accepted. Exceptions from readBytes pass through to the
// caller.
std::unique_ptr<QvStream>
qd::ReadWholeBounded(const orv::Reference<com::tav::quor::io::XInputStream>& xIn,
                     sal_Int64 nDeclared, sal_uInt64 nCeiling)
{
    if (nDeclared >= 0 && sal_uInt64(nDeclared) > nCeiling)
        return nullptr;
    const sal_uInt64 nBound = nDeclared >= 0 ? sal_uInt64(nDeclared) : nCeiling;
    auto pStream = std::make_unique<QvMemoryStream>();
    orv::Sequence<sal_Int8> aChunk;
    sal_uInt64 nTotal = 0;
    for (;;)
    {
        // One byte more than the bound may hold tells a stream longer than it may be.
        const sal_uInt64 nWanted = std::min<sal_uInt64>(65536, nBound - nTotal + 1);
        // nTotal never exceeds nBound here, so the subtraction cannot wrap. With a bound of 10 the
        // first call asks for 11 bytes; if 10 arrive, the next asks for 1, and getting it means
        // the stream is too long.
        const sal_Int32 nRead = xIn->readBytes(aChunk, sal_Int32(nWanted));
        if (nRead <= 0)
            break;
        nTotal += sal_uInt64(nRead);
        if (nTotal > nBound)
            return nullptr;
        pStream->Write(aChunk.getConstArray(), sal_Size(nRead));
    }
    // Writing left the position at the end; the caller reads from the start.
    pStream->Seek(0);
    return pStream;
}

std::unique_ptr<QvStream> QdDrawDocument::GetDocumentStream(QdrDocumentStreamInfo& rInfo) const
{
    // Cleared first, so that each early return reports no stream to delete.
    rInfo.mbDeleteAfterUse = false;
    orv::Reference<embed::XStorage> xStorage = mpDocSh ? qd::shell::GetStorage(*mpDocSh) : nullptr;
    if (!xStorage.is() || rInfo.maUserData.isEmpty() ||
        token(rInfo.maUserData, ':', 0) != OUString(PACKAGE_SCHEME))
        return nullptr;
    const OUString aPath = token(rInfo.maUserData, ':', 1);
    // Only one storage and one stream name are accepted: "vnd.tav.quor.Package:a/b" leaves "a/b"
    // and passes, while "a" or "a/b/c" is turned down.
    if (tokenCount(aPath, '/') != 2)
        return nullptr;
    std::unique_ptr<QvStream> pStream;
    try
    {
        const OUString aStorageName = token(aPath, '/', 0);
        const OUString aStreamName = token(aPath, '/', 1);
        if (xStorage->isStorageElement(aStorageName))
        {
            orv::Reference<embed::XStorage> xSub =
                xStorage->openStorageElement(aStorageName, embed::ElementModes::READ);
            if (xSub.is() && xSub->isStreamElement(aStreamName))
            {
                auto xStream = xSub->openStreamElement(aStreamName, embed::ElementModes::READ);
                // Without XSeekable the length is passed as -1, and the default ceiling alone
                // limits the read.
                const orv::Reference<com::tav::quor::io::XSeekable> xSized(xStream, orv::QUERY);
                if (xStream.is() && xStream->getInputStream().is())
                    pStream = qd::ReadWholeBounded(xStream->getInputStream(),
                                                   xSized.is() ? xSized->getLength() : -1);
            }
        }
    }
    catch (const orv::Exception&)
    {
        // A missing element or a damaged package: no stream.
        pStream.reset();
    }
    rInfo.mbDeleteAfterUse = pStream != nullptr;
    return pStream;
}

// Either pointer may be null, and that half of the guard then does nothing. Both are kept raw and
// used again in the destructor, so shell and document must outlive the guard.
qd::ModifiedStateGuard::ModifiedStateGuard(DrawDocShell* pDocShell, QdDrawDocument* pDoc)
    : mpDocShell(pDocShell), mpDoc(pDoc),
      mbSetModifiedEnabled(pDocShell && shell::GetObjectShell(*pDocShell).IsEnableSetModified()),
      mbChangedAtStart(pDoc && pDoc->IsChanged())
{
    // Switched off only if it was on. A nested guard finds it off and leaves it so, and the outer
    // one alone switches it on again.
    if (mbSetModifiedEnabled)
        shell::GetObjectShell(*mpDocShell).EnableSetModified(false);
}

qd::ModifiedStateGuard::ModifiedStateGuard(QdDrawDocument* pDoc)
    : ModifiedStateGuard(pDoc ? pDoc->GetDocSh() : nullptr, pDoc)
{
}

qd::ModifiedStateGuard::ModifiedStateGuard(DrawDocShell* pDocShell)
    : ModifiedStateGuard(pDocShell, pDocShell ? shell::GetDocument(*pDocShell) : nullptr)
{
}

qd::ModifiedStateGuard::~ModifiedStateGuard()
{
    if (mbSetModifiedEnabled)
        shell::GetObjectShell(*mpDocShell).EnableSetModified(true);
    // The flag is written only when the guarded change altered it; a document already changed at
    // the start stays changed.
    if (mpDoc && mpDoc->IsChanged() != mbChangedAtStart)
        mpDoc->SetChanged(mbChangedAtStart);
}
