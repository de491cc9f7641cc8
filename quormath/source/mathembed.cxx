// The formula document as an embedded object's document: read from and written to its
// sub-storage, its size and picture for the container, and its view in the container's window.
#include <mathmodel.hxx>

#include <docsh.hxx>
#include <inplaceview.hxx>

#include <awtbridge/inplaceview.hxx>
#include <package.hxx>

#include <awtbridge/orvhelper.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/VisualRepresentation.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;

namespace
{
namespace ElementModes = embed::ElementModes;

// The streams of a formula's storage, in the order they are read: meta data and settings before
// the content, whose text the settings' view area is laid out for.
struct StoredStream
{
    QmXMLStream eStream;
    const char16_t* pName;
};
constexpr StoredStream STREAMS[] = {
    {QmXMLStream::Meta, u"meta.xml"},
    {QmXMLStream::Settings, u"settings.xml"},
    {QmXMLStream::Content, u"content.xml"},
};

// Far beyond any formula's stream; a larger one is refused.
constexpr sal_Int32 MAX_STREAM_BYTES = 16 << 20;

std::vector<sal_uInt8> readStream(const orv::Reference<embed::XStorage>& xStorage,
                                  const rtl::OUString& rName,
                                  const orv::Reference<orv::XInterface>& xContext)
{
    const orv::Reference<io::XStream> xStream =
        xStorage->openStreamElement(rName, ElementModes::READ);
    const orv::Reference<io::XInputStream> xIn = xStream.is() ? xStream->getInputStream() : nullptr;
    if (!xIn.is())
        throw io::IOException(u"the formula's stream " + rName + u" cannot be read", xContext);
    std::vector<sal_uInt8> aBytes;
    orv::Sequence<sal_Int8> aChunk;
    while (const sal_Int32 n = xIn->readBytes(aChunk, 65536))
    {
        if (sal_Int32(aBytes.size()) > MAX_STREAM_BYTES - n)
            throw io::IOException(u"the formula's stream " + rName + u" is too large", xContext);
        const auto* pFirst = reinterpret_cast<const sal_uInt8*>(aChunk.getConstArray());
        aBytes.insert(aBytes.end(), pFirst, pFirst + n);
    }
    return aBytes;
}

void writeStream(const orv::Reference<embed::XStorage>& xStorage, const rtl::OUString& rName,
                 const rtl::OString& rBytes)
{
    const orv::Reference<io::XStream> xStream =
        xStorage->openStreamElement(rName, ElementModes::READWRITE | ElementModes::TRUNCATE);
    if (const orv::Reference<beans::XPropertySet> xProps(xStream, orv::QUERY); xProps.is())
        xProps->setPropertyValue(u"MediaType", orv::Any(rtl::OUString(u"text/xml")));
    const orv::Reference<io::XOutputStream> xOut = xStream->getOutputStream();
    xOut->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(rBytes.getStr()),
                                             rBytes.getLength()));
    xOut->closeOutput();
}
} // namespace

void QmModel::loadFromStorage(const orv::Reference<embed::XStorage>& xStorage,
                              const orv::Sequence<beans::PropertyValue>&)
{
    SolarMutexGuard aGuard;
    if (!xStorage.is())
        throw lang::IllegalArgumentException(u"a formula is read from a storage", GetSelf(), 1);
    if (!GetDocShell())
        throw io::IOException(u"the formula document is closed", GetSelf());
    // every stream is read and checked first, so that a bad one changes nothing
    std::vector<std::pair<QmXMLStream, std::vector<sal_uInt8>>> aRead;
    for (const StoredStream& r : STREAMS)
        if (xStorage->hasByName(r.pName))
            aRead.emplace_back(r.eStream, readStream(xStorage, r.pName, GetSelf()));
    for (const auto& [eStream, rBytes] : aRead)
    {
        rtl::OUString aError;
        if (!QmReadXMLStream(*this, eStream, rBytes, aError))
            throw io::IOException(u"the formula cannot be read: " + aError, GetSelf());
    }
    GetDocShell()->SetModified(false);
    mxStorage = xStorage;
}

void QmModel::storeToStorage(const orv::Reference<embed::XStorage>& xStorage,
                             const orv::Sequence<beans::PropertyValue>&)
{
    SolarMutexGuard aGuard;
    if (!xStorage.is())
        throw lang::IllegalArgumentException(u"a formula is written to a storage", GetSelf(), 1);
    if (!GetDocShell())
        throw io::IOException(u"the formula document is closed", GetSelf());
    // the command line's text not yet taken goes with it
    GetDocShell()->TakeOverEditText();
    for (const StoredStream& r : STREAMS)
        writeStream(xStorage, r.pName, QmWriteXMLStream(*this, r.eStream));
    if (const orv::Reference<embed::XTransactedObject> x(xStorage, orv::QUERY); x.is())
        x->commit();
}

void QmModel::switchToStorage(const orv::Reference<embed::XStorage>& xStorage)
{
    // the formula keeps nothing open in its storage between a load and a store
    if (!xStorage.is())
        throw lang::IllegalArgumentException(u"a formula needs a storage", GetSelf(), 1);
    SolarMutexGuard aGuard;
    mxStorage = xStorage;
}

orv::Reference<embed::XStorage> QmModel::getDocumentStorage()
{
    SolarMutexGuard aGuard;
    return mxStorage;
}

void QmModel::setVisualAreaSize(sal_Int64, const awt::Size& rSize)
{
    SolarMutexGuard aGuard;
    if (QmDocShell* pShell = GetDocShell(); pShell && rSize.Width > 0 && rSize.Height > 0)
        pShell->SetVisArea(Rectangle(Point(0, 0), Size(rSize.Width, rSize.Height)));
}

awt::Size QmModel::getVisualAreaSize(sal_Int64)
{
    SolarMutexGuard aGuard;
    QmDocShell* pShell = GetDocShell();
    if (!pShell)
        return {};
    // the formula is as large as it is laid out, whatever area it was given
    const Size aSize = pShell->GetFormulaSize();
    return awt::Size{sal_Int32(aSize.Width()), sal_Int32(aSize.Height())};
}

embed::VisualRepresentation QmModel::getPreferredVisualRepresentation(sal_Int64)
{
    SolarMutexGuard aGuard;
    embed::VisualRepresentation aPicture;
    QmDocShell* pShell = GetDocShell();
    if (!pShell)
        return aPicture;
    const std::vector<sal_uInt8> aPNG = QmRenderFormulaPNG(*pShell);
    if (aPNG.empty())
        return aPicture;
    aPicture.Flavor.MimeType = u"image/png";
    aPicture.Data <<= orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aPNG.data()),
                                              sal_Int32(aPNG.size()));
    return aPicture;
}

void QmModel::showInplaceView(const orv::Reference<awt::XWindow>& xParent,
                              const awt::Rectangle& rArea,
                              const orv::Reference<embed::XEmbeddedObject>& xObject)
{
    SolarMutexGuard aGuard;
    Window* pParent = ZAVOrvHelper::GetWindow(xParent);
    if (!pParent)
        throw lang::IllegalArgumentException(u"the formula is shown in a window of this office",
                                             GetSelf(), 0);
    QmDocShell* pShell = GetDocShell();
    if (!pShell)
        throw lang::IllegalArgumentException(u"the formula document is closed", GetSelf(), 0);
    // Escape hands the object back to its container; the object ends this view then.
    mpInplaceView = std::make_unique<awtbridge::InplaceEditView>(
        *pParent, awtbridge::ToRectangle(rArea), pShell->GetFormulaText(),
        awtbridge::InplaceEditView::Line{QM_INPLACE_COMMAND_HEIGHT, true},
        [pShell](Window& rPicture, const rtl::OUString&)
        { QmPaintFormulaFitted(*pShell, rPicture); },
        [pShell](const rtl::OUString& rText) { pShell->ChangeFormulaText(rText); },
        awtbridge::EndByRunning(xObject));
}

void QmModel::setInplaceArea(const awt::Rectangle& rArea)
{
    SolarMutexGuard aGuard;
    if (mpInplaceView)
        mpInplaceView->SetArea(awtbridge::ToRectangle(rArea));
}

void QmModel::hideInplaceView()
{
    SolarMutexGuard aGuard;
    if (QmDocShell* pShell = GetDocShell(); pShell && mpInplaceView)
        pShell->TakeOverEditText();
    mpInplaceView.reset();
}

bool QmModel::isInplaceViewShown()
{
    SolarMutexGuard aGuard;
    return mpInplaceView != nullptr;
}
