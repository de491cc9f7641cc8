// Transfer objects of the clipboard, the selection and drag and drop, with their formats' flavours
// and data.
#include <uitools/transfer.hxx>

#include <uitools/imap.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/datatransfer/UnsupportedFlavorException.hxx>
#include <cppo/exception.hxx>
#include <cppo/tunnel.hxx>
#include <com/tav/quor/datatransfer/clipboard/ClipboardEvent.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardNotifier.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/dragdrop.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/graphic.hxx>
#include <guikit/winrender.hxx>
#include <guikit/window.hxx>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace dt = com::tav::quor::datatransfer;
namespace dtc = com::tav::quor::datatransfer::clipboard;
using rtl::OUString;

namespace
{
// Carries data between programs, windows and the clipboard under numeric formats, each tied to a
// MIME type. A source derives from TransferableHelper: it lists its formats and fills maData on
// request, and getTransferData turns that into a string or bytes. TransferableDataHelper is the
// reading side, which undoes this encoding or, inside the process, takes the data straight from
// the source object. DropTargetHelper keeps the list of drop targets, which serves both the
// process's own drag, held in runningDrag, and foreign drags, which come in through ForeignDrops.
struct FormatName
{
    sal_uInt32 nFormat;
    const char16_t* pMimeType;
    const char16_t* pName;
};

// Pictures as the bytes of a PNG file.
constexpr sal_uInt32 FORMAT_BITMAP = 2;

// Plain text is a string; every other format travels as bytes.
constexpr FormatName aFormatNames[] = {
    {1, guikit::MIMETYPE_TEXT_PLAIN, u"Unformatted text"},
    {FORMAT_BITMAP, guikit::MIMETYPE_BITMAP, u"Bitmap"},
    {5, guikit::MIMETYPE_FILE_NAME, u"File name"},
    {6, guikit::MIMETYPE_URI_LIST, u"File list"},
    {3, u"application/x-quor-gdimetafile", u"GDI metafile"},
    {10, u"text/richtext", u"Rich text"},
    {11, u"application/x-quor-drawing", u"Drawing format"},
    {12, u"application/x-quor-graphic", u"Graphic"},
    {13, u"application/x-quor-imagemap", u"Image map"},
    {18, u"application/x-quor-bookmark", u"Bookmark"},
    {19, u"application/x-quor-treelistbox", u"Tree list box data"},
    {83, u"application/x-quor-objectdescriptor", u"Object descriptor"},
    {84, u"application/x-quor-linksrcdescriptor", u"Link source descriptor"},
    {85, u"application/x-quor-embed-source", u"Embedded source"},
    {87, u"application/x-quor-embedded-object", u"Embedded object"},
};
// Formats with neither a fixed nor a registered type carry their number in the type: format 99
// becomes application/x-quor-format-99, and GetFormatFromFlavor reads the number back.
constexpr std::u16string_view aOtherPrefix = u"application/x-quor-format-";

// Writes the length as 32 bits and then each UTF-16 unit as 16 bits, so a text of two units takes
// 4 + 2 * 2 = 8 bytes. The length tells readString where the next field starts.
void writeString(QvStream& rStm, const OUString& rText)
{
    rStm << sal_uInt32(rText.getLength());
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
        rStm << sal_uInt16(rText[i]);
}

// Reads what writeString wrote; false when the bytes end early or claim more than they hold.
bool readString(QvMemoryStream& rStm, OUString& rText)
{
    sal_uInt32 nLen = 0;
    rStm >> nLen;
    // The minimum keeps the subtraction from wrapping below zero should the position lie past the
    // end of the data.
    const sal_uInt64 nLeft =
        rStm.GetEndOfData() - std::min<sal_uInt64>(rStm.Tell(), rStm.GetEndOfData());
    // Checked before the buffer is made, so that a false length cannot ask for gigabytes. The
    // product is taken in 64 bits: in 32 bits a length of 0x80000000 would double to 0 and pass.
    if (rStm.GetError() || rStm.IsEof() || sal_uInt64(nLen) * 2 > nLeft)
        return false;
    std::u16string aText(nLen, u'\0');
    for (sal_uInt32 i = 0; i < nLen; ++i)
    {
        sal_uInt16 c = 0;
        rStm >> c;
        aText[i] = char16_t(c);
    }
    if (rStm.GetError())
        return false;
    rText = OUString(aText.data(), sal_Int32(aText.size()));
    return true;
}

// Copies everything written, from the start of the stream and not from its current position.
orv::Sequence<sal_Int8> streamBytes(QvMemoryStream& rStm)
{
    const auto* p = static_cast<const sal_Int8*>(rStm.GetData());
    return orv::Sequence<sal_Int8>(p, sal_Int32(rStm.GetEndOfData()));
}

// The order of the fields is the format itself: decodeDescriptor reads them back in the same
// order, so a change here needs the same change there.
orv::Sequence<sal_Int8> encodeDescriptor(const TransferableObjectDescriptor& r)
{
    QvMemoryStream aStm;
    writeString(aStm, r.maClassName);
    aStm << r.mnViewAspect << sal_Int32(r.maDragStartPos.X()) << sal_Int32(r.maDragStartPos.Y())
         << sal_Int32(r.maSize.Width()) << sal_Int32(r.maSize.Height()) << r.mnOle;
    writeString(aStm, r.maTypeName);
    writeString(aStm, r.maDisplayName);
    aStm << sal_uInt8(r.mbCanLink ? 1 : 0);
    return streamBytes(aStm);
}

// Reads into a local descriptor and assigns r only at the end, so a failure leaves r untouched.
bool decodeDescriptor(const orv::Sequence<sal_Int8>& rBytes, TransferableObjectDescriptor& r)
{
    QvMemoryStream aStm(rBytes.getConstArray(), sal_Size(rBytes.getLength()));
    TransferableObjectDescriptor aDesc;
    sal_Int32 nX = 0, nY = 0, nW = 0, nH = 0;
    sal_uInt8 nLink = 0;
    if (!readString(aStm, aDesc.maClassName))
        return false;
    aStm >> aDesc.mnViewAspect >> nX >> nY >> nW >> nH >> aDesc.mnOle;
    if (!readString(aStm, aDesc.maTypeName) || !readString(aStm, aDesc.maDisplayName))
        return false;
    aStm >> nLink;
    // The bytes have to be used up exactly; with any left over, the descriptor is refused.
    if (aStm.GetError() || aStm.IsEof() || aStm.Tell() != sal_uInt64(rBytes.getLength()))
        return false;
    aDesc.maDragStartPos = Point(nX, nY);
    aDesc.maSize = Size(nW, nH);
    aDesc.mbCanLink = nLink != 0;
    r = aDesc;
    return true;
}

// Without a window the system clipboard is used.
orv::Reference<dtc::XClipboard> clipboardOf(Window* pWindow)
{
    if (pWindow)
        return pWindow->GetClipboard();
    return orv::Reference<dtc::XClipboard>(guikit::SystemClipboard::get().get());
}

orv::Reference<dtc::XClipboard> selectionOf(Window* pWindow)
{
    if (pWindow)
        return pWindow->GetPrimarySelection();
    return orv::Reference<dtc::XClipboard>(guikit::SystemClipboard::getSelection().get());
}

// The drag under way: the object (held while it is dragged) and what its source allows.
struct RunningDrag
{
    // This reference keeps the object alive during the drag even when its maker has let go, as
    // StartStringDrag does on return.
    rtl::Reference<TransferableHelper> xObject;
    // A mask of actions; DropRunningDrag lets through only those user actions that are in it.
    sal_Int8 nSourceActions = DND_ACTION_NONE;
};

RunningDrag& runningDrag()
{
    static RunningDrag s_aDrag;
    return s_aDrag;
}
} // namespace

namespace
{
// Registered formats count from here, above every fixed one.
constexpr sal_uInt32 FIRST_REGISTERED_FORMAT = 0x10000;

// An entry's index is its format number less FIRST_REGISTERED_FORMAT, so types are only added at
// the end: removing or sorting them would change the meaning of numbers already handed out. Hold
// registeredFormatsMutex while using the vector.
std::vector<OUString>& registeredFormats()
{
    static std::vector<OUString> s_aMimeTypes;
    return s_aMimeTypes;
}

// The clipboard's and the drags' threads read the registered formats too.
std::mutex& registeredFormatsMutex()
{
    static std::mutex s_aMutex;
    return s_aMutex;
}
} // namespace

// Registering a type again gives the same number. The first type gets 0x10000, the second 0x10001.
sal_uInt32 RegisterFormatMimeType(const OUString& rMimeType)
{
    const std::lock_guard aGuard(registeredFormatsMutex());
    std::vector<OUString>& rAll = registeredFormats();
    auto it = std::find(rAll.begin(), rAll.end(), rMimeType);
    if (it == rAll.end())
        it = rAll.insert(rAll.end(), rMimeType);
    return FIRST_REGISTERED_FORMAT + sal_uInt32(it - rAll.begin());
}

// The flavor is filled with copies of the strings, so it stays valid once the lock is released.
dt::DataFlavor GetFormatDataFlavor(sal_uInt32 nFormat)
{
    dt::DataFlavor aFlavor;
    aFlavor.DataType =
        nFormat == 1 ? orv::TypeOf<OUString>::get() : orv::TypeOf<orv::Sequence<sal_Int8>>::get();
    const std::lock_guard aGuard(registeredFormatsMutex());
    // A number from 0x10000 up that was not registered fails the size test and ends with the
    // numbered type below.
    if (const std::vector<OUString>& rAll = registeredFormats();
        nFormat >= FIRST_REGISTERED_FORMAT && nFormat - FIRST_REGISTERED_FORMAT < rAll.size())
    {
        aFlavor.MimeType = rAll[nFormat - FIRST_REGISTERED_FORMAT];
        aFlavor.HumanPresentableName = aFlavor.MimeType;
        return aFlavor;
    }
    for (const FormatName& r : aFormatNames)
        if (r.nFormat == nFormat)
        {
            aFlavor.MimeType = OUString(r.pMimeType);
            aFlavor.HumanPresentableName = OUString(r.pName);
            return aFlavor;
        }
    aFlavor.MimeType = OUString(aOtherPrefix.data(), sal_Int32(aOtherPrefix.size())) +
                       OUString::number(sal_Int64(nFormat));
    aFlavor.HumanPresentableName = aFlavor.MimeType;
    return aFlavor;
}

// Gives 0 for an unknown type, which callers treat as no format. Types are compared exactly, so a
// different case or an added parameter makes another type.
sal_uInt32 GetFormatFromFlavor(const dt::DataFlavor& rFlavor)
{
    for (const FormatName& r : aFormatNames)
        if (rFlavor.MimeType == r.pMimeType)
            return r.nFormat;
    const std::lock_guard aGuard(registeredFormatsMutex());
    const std::vector<OUString>& rAll = registeredFormats();
    if (auto it = std::find(rAll.begin(), rAll.end(), rFlavor.MimeType); it != rAll.end())
        return FIRST_REGISTERED_FORMAT + sal_uInt32(it - rAll.begin());
    const std::u16string_view aMime(rFlavor.MimeType.getStr(), rFlavor.MimeType.getLength());
    // At least one digit has to follow the prefix; the bare prefix is no format.
    if (aMime.size() <= aOtherPrefix.size() || aMime.substr(0, aOtherPrefix.size()) != aOtherPrefix)
        return 0;
    sal_uInt64 nFormat = 0;
    for (char16_t c : aMime.substr(aOtherPrefix.size()))
    {
        if (c < u'0' || c > u'9')
            return 0;
        nFormat = nFormat * 10 + (c - u'0');
        // Tested after each digit, so the 64-bit sum cannot overflow however long the text is:
        // 4294967295 passes, 4294967296 gives 0.
        if (nFormat > 0xFFFFFFFFu)
            return 0;
    }
    return sal_uInt32(nFormat);
}

TransferableHelper::TransferableHelper() = default;

TransferableHelper::~TransferableHelper() = default;

// Asks the derived class for its formats on the first call and keeps the answer until
// ClearFormats. The reference is to the live list, which AddFormat and RemoveFormat change.
const std::vector<sal_uInt32>& TransferableHelper::GetTransferDataFormats()
{
    if (!mbFormatsAsked)
    {
        // Set before the call, so that an AddSupportedFormats which itself asks for the formats
        // gets the list so far instead of recursing.
        mbFormatsAsked = true;
        AddSupportedFormats();
    }
    return maFormats;
}

bool TransferableHelper::IsDataFormatSupported(sal_uInt32 nFormat)
{
    GetTransferDataFormats();
    return HasFormat(nFormat);
}

// The derived class's GetData delivers through the Set methods, which fill maData and raise mbSet.
// The result is moved out to the caller; a failure gives an empty TransferData, so judge by mbSet.
TransferData TransferableHelper::GetTransferData(sal_uInt32 nFormat)
{
    // Cleared first, or a value from an earlier request could mix with this one.
    maData = TransferData();
    if (IsDataFormatSupported(nFormat) && GetData(nFormat))
        return std::move(maData);
    // GetData may have set something before it failed; that is thrown away.
    maData = TransferData();
    return TransferData();
}

// Refuses by default, so a class that uses SetObject has to override this to write its objects.
bool TransferableHelper::WriteObject(QvStream&, void*, sal_uInt32, sal_uInt32)
{
    return false;
}

void TransferableHelper::DragFinished(sal_Int8) {}

void TransferableHelper::ObjectReleased() {}

// Repeats are ignored. The order of adding becomes the order of the flavors offered.
void TransferableHelper::AddFormat(sal_uInt32 nFormat)
{
    if (!HasFormat(nFormat))
        maFormats.push_back(nFormat);
}

void TransferableHelper::RemoveFormat(sal_uInt32 nFormat)
{
    maFormats.erase(std::remove(maFormats.begin(), maFormats.end(), nFormat), maFormats.end());
}

bool TransferableHelper::HasFormat(sal_uInt32 nFormat) const
{
    return std::find(maFormats.begin(), maFormats.end(), nFormat) != maFormats.end();
}

// Lowering the flag makes the next query call AddSupportedFormats again; emptying the list alone
// would leave the object offering nothing.
void TransferableHelper::ClearFormats()
{
    maFormats.clear();
    mbFormatsAsked = false;
}

bool TransferableHelper::SetString(const rtl::OUString& rString)
{
    maData.maString = rString;
    // An assignment, not a comparison: it raises mbSet and returns true in one step, as in the
    // other Set methods.
    return maData.mbSet = true;
}

bool TransferableHelper::SetBytes(std::vector<sal_Int8> aBytes)
{
    maData.maBytes = std::move(aBytes);
    return maData.mbSet = true;
}

bool TransferableHelper::SetGraphic(const Graphic& rGraphic)
{
    maData.mpGraphic = std::make_shared<Graphic>(rGraphic);
    return maData.mbSet = true;
}

// Provides the picture twice: as a Graphic for readers in this process and as PNG bytes for the
// others. An empty bitmap or a failed encoding sets nothing.
bool TransferableHelper::SetBitmapEx(const BitmapEx& rBitmap)
{
    std::vector<sal_uInt8> aPNG;
    if (rBitmap.IsEmpty() || !EncodeBitmapToPNG(rBitmap.GetBitmap(), aPNG))
        return false;
    maData.mpGraphic = std::make_shared<Graphic>(rBitmap);
    maData.maBytes.assign(aPNG.begin(), aPNG.end());
    return maData.mbSet = true;
}

// A metafile without a positive preferred size is refused. It is stored as a Graphic only, so
// getTransferData has no bytes to give for it.
bool TransferableHelper::SetGDIMetaFile(const GDIMetaFile& rMtf)
{
    if (rMtf.GetPrefSize().Width() <= 0 || rMtf.GetPrefSize().Height() <= 0)
        return false;
    return SetGraphic(Graphic(rMtf));
}

bool TransferableHelper::SetImageMap(const ImageMap& rImageMap)
{
    maData.mpImageMap = std::make_shared<ImageMap>(rImageMap);
    return maData.mbSet = true;
}

bool TransferableHelper::SetINetBookmark(const INetBookmark& rBookmark)
{
    maData.mpBookmark = std::make_shared<INetBookmark>(rBookmark);
    return maData.mbSet = true;
}

bool TransferableHelper::SetTransferableObjectDescriptor(const TransferableObjectDescriptor& rDesc)
{
    maData.mpDescriptor = std::make_shared<TransferableObjectDescriptor>(rDesc);
    return maData.mbSet = true;
}

// The bytes that WriteObject produces are copied into maData, so the data no longer depends on the
// stream.
bool TransferableHelper::SetObject(void* pUserObject, sal_uInt32 nUserObjectId, sal_uInt32 nFormat)
{
    QvMemoryStream aStream;
    if (!WriteObject(aStream, pUserObject, nUserObjectId, nFormat))
        return false;
    const auto* pData = static_cast<const sal_Int8*>(aStream.GetData());
    return SetBytes(std::vector<sal_Int8>(pData, pData + aStream.GetEndOfData()));
}

void TransferableHelper::CopyToClipboard(Window* pWindow)
{
    orv::Reference<dtc::XClipboard> xClipboard = clipboardOf(pWindow);
    if (!xClipboard.is())
        return;
    // The formats are asked for now, so that the clipboard's listeners see them at once.
    GetTransferDataFormats();
    // The object is both the contents and their owner; as owner it hears through lostOwnership
    // when other contents take its place.
    xClipboard->setContents(this, this);
}

void TransferableHelper::CopyToSelection(Window* pWindow)
{
    orv::Reference<dtc::XClipboard> xSelection = selectionOf(pWindow);
    if (!xSelection.is())
        return;
    GetTransferDataFormats();
    xSelection->setContents(this, this);
}

// Sets empty contents without checking that this object is the one that filled the selection.
void TransferableHelper::ClearSelection(Window* pWindow)
{
    if (orv::Reference<dtc::XClipboard> xSelection = selectionOf(pWindow); xSelection.is())
        xSelection->setContents({}, {});
}

// One drag runs at a time, so a new one ends the old with DND_ACTION_NONE. Starting again with the
// same object does not count as an end, since ObjectReleased would let go of what the new drag
// needs.
void TransferableHelper::StartDrag(Window*, sal_Int8 nDnDSourceActions, sal_Int32, sal_Int32)
{
    RunningDrag aOld = std::move(runningDrag());
    // The new drag is in place before the old object's callbacks run, so they find it if they ask.
    // aOld keeps the old object alive meanwhile.
    runningDrag() = RunningDrag{this, nDnDSourceActions};
    GetTransferDataFormats();
    if (aOld.xObject.is() && aOld.xObject != this)
    {
        aOld.xObject->DragDropEnd(DND_ACTION_NONE);
        aOld.xObject->ObjectReleased();
    }
}

// A borrowed pointer, null when no drag runs; take a reference to use it beyond the drag's end.
TransferableHelper* TransferableHelper::GetRunningDrag()
{
    return runningDrag().xObject.get();
}

// A running drag ends here even when no action is left or the target refuses, and the source
// learns the outcome through DragDropEnd.
sal_Int8 TransferableHelper::DropRunningDrag(const Window* pWindow, const Point& rPosPixel,
                                             sal_Int8 nUserAction)
{
    // Taken out first: the drop and the source's end may start another drag.
    RunningDrag aDrag = std::move(runningDrag());
    runningDrag() = RunningDrag();
    if (!aDrag.xObject.is())
        return DND_ACTION_NONE;
    ExecuteDropEvent aEvt;
    // Both masks have to agree: a user who asks to move what the source only lets copy gets
    // DND_ACTION_NONE, and the target is not asked at all.
    aEvt.mnAction = sal_Int8(nUserAction & aDrag.nSourceActions);
    aEvt.maPosPixel = rPosPixel;
    aEvt.mxTransferable = aDrag.xObject.get();
    const sal_Int8 nAction = aEvt.mnAction == DND_ACTION_NONE
                                 ? DND_ACTION_NONE
                                 : DropTargetHelper::DropOnWindow(pWindow, aEvt);
    aDrag.xObject->DragDropEnd(nAction);
    // The ended drag needs the content no longer: the source lets go of what it holds for it
    // (a data source object, for one, stops listening to its connection).
    aDrag.xObject->ObjectReleased();
    return nAction;
}

// The forms are tried in a fixed order: the string for plain text, then ready bytes, descriptor,
// bookmark and string. The byte forms are read back by the matching Get methods of
// TransferableDataHelper.
orv::Any TransferableHelper::getTransferData(const dt::DataFlavor& rFlavor)
{
    const sal_uInt32 nFormat = GetFormatFromFlavor(rFlavor);
    TransferData aData = nFormat ? GetTransferData(nFormat) : TransferData();
    if (!aData.mbSet)
        throw dt::UnsupportedFlavorException(rFlavor.MimeType,
                                             static_cast<dt::XTransferable*>(this));
    if (nFormat == 1)
    {
        // Bytes set for plain text are refused, since its flavor promises a string. An empty
        // string without bytes is a valid answer.
        if (aData.maString.isEmpty() && !aData.maBytes.empty())
            throw dt::UnsupportedFlavorException(rFlavor.MimeType,
                                                 static_cast<dt::XTransferable*>(this));
        return orv::Any(aData.maString);
    }
    if (!aData.maBytes.empty())
        return orv::Any(
            orv::Sequence<sal_Int8>(aData.maBytes.data(), sal_Int32(aData.maBytes.size())));
    if (aData.mpDescriptor)
        return orv::Any(encodeDescriptor(*aData.mpDescriptor));
    if (aData.mpBookmark)
    {
        // URL first, then description, as GetINetBookmark reads them.
        QvMemoryStream aStm;
        writeString(aStm, aData.mpBookmark->maURL);
        writeString(aStm, aData.mpBookmark->maDescription);
        return orv::Any(streamBytes(aStm));
    }
    if (!aData.maString.isEmpty())
    {
        // A string under another format travels with its length in front; GetString unpacks it
        // when it meets bytes instead of a string.
        QvMemoryStream aStm;
        writeString(aStm, aData.maString);
        return orv::Any(streamBytes(aStm));
    }
    // Graphics and image maps have no byte form; readers here take them through the tunnel.
    throw dt::UnsupportedFlavorException(rFlavor.MimeType, static_cast<dt::XTransferable*>(this));
}

orv::Sequence<dt::DataFlavor> TransferableHelper::getTransferDataFlavors()
{
    const std::vector<sal_uInt32>& rFormats = GetTransferDataFormats();
    orv::Sequence<dt::DataFlavor> aFlavors(sal_Int32(rFormats.size()));
    for (size_t i = 0; i < rFormats.size(); ++i)
        aFlavors.getArray()[i] = GetFormatDataFlavor(rFormats[i]);
    return aFlavors;
}

bool TransferableHelper::isDataFlavorSupported(const dt::DataFlavor& rFlavor)
{
    const sal_uInt32 nFormat = GetFormatFromFlavor(rFlavor);
    return nFormat && IsDataFormatSupported(nFormat);
}

// Losing the clipboard or the selection leads to the same ObjectReleased as the end of a drag, so
// an override has to suit both.
void TransferableHelper::lostOwnership(const orv::Reference<dtc::XClipboard>&,
                                       const orv::Reference<dt::XTransferable>&)
{
    ObjectReleased();
}

const orv::Sequence<sal_Int8>& TransferableHelper::getOrvTunnelImplementationId()
{
    // Made once and then kept, as the same id has to serve every request in this process.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 TransferableHelper::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// Finds the C++ object behind an interface. An exception on the way is logged and gives null. The
// raw pointer holds no reference, so xIf has to outlive its use.
TransferableHelper*
TransferableHelper::GetImplementation(const orv::Reference<orv::XInterface>& xIf)
{
    try
    {
        return cppo::getFromTunnel<TransferableHelper>(xIf);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return nullptr;
    }
}

// Takes the formats once, in the source's order and without repeats, and drops flavors that have
// no format number. Formats the source adds later are not seen.
TransferableDataHelper::TransferableDataHelper(const orv::Reference<dt::XTransferable>& xTrans)
    : mxTransfer(xTrans)
{
    if (!mxTransfer.is())
        return;
    try
    {
        const orv::Sequence<dt::DataFlavor> aFlavors = mxTransfer->getTransferDataFlavors();
        for (sal_Int32 i = 0; i < aFlavors.getLength(); ++i)
            if (const sal_uInt32 nFormat = GetFormatFromFlavor(aFlavors[i]);
                nFormat &&
                std::find(maFormats.begin(), maFormats.end(), nFormat) == maFormats.end())
                maFormats.push_back(nFormat);
    }
    catch (const orv::Exception&)
    {
        // A transferable that cannot list its flavors offers nothing.
        maFormats.clear();
    }
}

// A clipboard that is missing or throws gives a helper without formats, so callers need not catch
// anything here.
TransferableDataHelper TransferableDataHelper::CreateFromSystemClipboard(Window* pWindow)
{
    orv::Reference<dtc::XClipboard> xClipboard = clipboardOf(pWindow);
    if (!xClipboard.is())
        return TransferableDataHelper();
    try
    {
        return TransferableDataHelper(xClipboard->getContents());
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return TransferableDataHelper();
    }
}

TransferableDataHelper TransferableDataHelper::CreateFromSelection(Window* pWindow)
{
    orv::Reference<dtc::XClipboard> xSelection = selectionOf(pWindow);
    if (!xSelection.is())
        return TransferableDataHelper();
    try
    {
        return TransferableDataHelper(xSelection->getContents());
    }
    catch (const orv::Exception&)
    {
        // A selection that cannot be read offers nothing.
        return TransferableDataHelper();
    }
}

bool TransferableDataHelper::HasFormat(sal_uInt32 nFormat) const
{
    return std::find(maFormats.begin(), maFormats.end(), nFormat) != maFormats.end();
}

// The string and byte readers all come through here: an unlisted format, an exception and an empty
// value alike give false.
bool TransferableDataHelper::GetAny(sal_uInt32 nFormat, orv::Any& rAny) const
{
    if (!mxTransfer.is() || !HasFormat(nFormat))
        return false;
    try
    {
        rAny = mxTransfer->getTransferData(GetFormatDataFlavor(nFormat));
        return rAny.hasValue();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

// Takes a string as it comes, or unpacks bytes in the layout of writeString. rString is unchanged
// if the unpacking fails.
bool TransferableDataHelper::GetString(sal_uInt32 nFormat, OUString& rString) const
{
    orv::Any aAny;
    if (!GetAny(nFormat, aAny))
        return false;
    if (aAny >>= rString)
        return true;
    orv::Sequence<sal_Int8> aBytes;
    if (!(aAny >>= aBytes))
        return false;
    QvMemoryStream aStm(aBytes.getConstArray(), sal_Size(aBytes.getLength()));
    return readString(aStm, rString);
}

// False as well when the data arrives as a string, as plain text does.
bool TransferableDataHelper::GetSequence(sal_uInt32 nFormat, orv::Sequence<sal_Int8>& rSeq) const
{
    orv::Any aAny;
    return GetAny(nFormat, aAny) && (aAny >>= rSeq);
}

bool TransferableDataHelper::GetTransferableObjectDescriptor(
    sal_uInt32 nFormat, TransferableObjectDescriptor& rDesc) const
{
    orv::Sequence<sal_Int8> aBytes;
    return GetSequence(nFormat, aBytes) && decodeDescriptor(aBytes, rDesc);
}

// Unlike decodeDescriptor, this accepts further bytes after the second string. rBookmark is
// assigned only when both strings were read.
bool TransferableDataHelper::GetINetBookmark(sal_uInt32 nFormat, INetBookmark& rBookmark) const
{
    orv::Sequence<sal_Int8> aBytes;
    if (!GetSequence(nFormat, aBytes))
        return false;
    QvMemoryStream aStm(aBytes.getConstArray(), sal_Size(aBytes.getLength()));
    INetBookmark aMark;
    if (!readString(aStm, aMark.maURL) || !readString(aStm, aMark.maDescription))
        return false;
    rBookmark = aMark;
    return true;
}

// Asks a source object of this process for its data unencoded, which is the one way GetImageMap
// can get an image map. With any other source, or a format not offered, the result is empty.
TransferData TransferableDataHelper::GetLocalData(sal_uInt32 nFormat) const
{
    TransferableHelper* pHelper = TransferableHelper::GetImplementation(mxTransfer);
    return pHelper && HasFormat(nFormat) ? pHelper->GetTransferData(nFormat) : TransferData();
}

// A Graphic from this process comes first. Otherwise only FORMAT_BITMAP is tried, whose bytes are
// decoded as PNG; the other formats give false.
bool TransferableDataHelper::GetGraphic(sal_uInt32 nFormat, Graphic& rGraphic) const
{
    const TransferData aData = GetLocalData(nFormat);
    if (aData.mpGraphic)
    {
        rGraphic = *aData.mpGraphic;
        return true;
    }
    orv::Sequence<sal_Int8> aPNG;
    Bitmap aBitmap;
    if (nFormat != FORMAT_BITMAP || !GetSequence(nFormat, aPNG) ||
        !DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aPNG.getConstArray()),
                           std::size_t(aPNG.getLength()), aBitmap))
        return false;
    rGraphic = Graphic(BitmapEx(aBitmap));
    return true;
}

bool TransferableDataHelper::GetImageMap(sal_uInt32 nFormat, ImageMap& rImageMap) const
{
    const TransferData aData = GetLocalData(nFormat);
    if (aData.mpImageMap)
        rImageMap = *aData.mpImageMap;
    return bool(aData.mpImageMap);
}

namespace
{
// Borrowed pointers: a target's constructor adds it and its destructor takes it out, which keeps
// dead targets off the list.
std::vector<DropTargetHelper*>& dropTargets()
{
    static std::vector<DropTargetHelper*> aTargets;
    return aTargets;
}

DropTargetHelper* targetAbove(const Window* pWindow)
{
    return DropTargetHelper::FindDropTargetAbove(pWindow);
}

// Goes through screen coordinates because the target's window may be an ancestor of rWindow. With
// rWindow at (110, 70) on the screen and the target's at (100, 50), the point (5, 5) becomes (115,
// 75) and then (15, 25).
Point positionIn(const DropTargetHelper& rTarget, const Window& rWindow, const Point& rPos)
{
    return rTarget.GetDropWindow()->ScreenToOutputPixel(rWindow.OutputToScreenPixel(rPos));
}

// Other programs' drags reach the windows' targets as the process's own do.
class ForeignDrops final : public guikit::ForeignDropHandler
{
public:
    ~ForeignDrops() override
    {
        // Another handler may have been set since; that one stays.
        if (guikit::GetForeignDropHandler() == this)
            guikit::SetForeignDropHandler(nullptr);
    }

    // Returns the answer of the nearest target at or above the window. Flavors without a format
    // number are left out of what the target sees.
    sal_Int8 DragOver(Window& rWindow, const Point& rPos, sal_Int8 nAction,
                      const std::vector<dt::DataFlavor>& rFlavors) override
    {
        DropTargetHelper* pTarget = targetAbove(&rWindow);
        // The former target hears that it was left before the new one is asked. leave() works on
        // mpOver, so it has to run before the assignment.
        if (pTarget != mpOver && mpOver)
            leave();
        mpOver = pTarget;
        if (!pTarget)
            return DND_ACTION_NONE;
        AcceptDropEvent aEvt;
        aEvt.mnAction = nAction;
        aEvt.maPosPixel = positionIn(*pTarget, rWindow, rPos);
        for (const dt::DataFlavor& rFlavor : rFlavors)
            if (const sal_uInt32 nFormat = GetFormatFromFlavor(rFlavor))
                aEvt.maFormats.push_back(nFormat);
        return pTarget->AcceptDrop(aEvt);
    }

    void DragLeft(Window&) override { leave(); }

    sal_Int8 Drop(Window& rWindow, const Point& rPos, sal_Int8 nAction,
                  const orv::Reference<dt::XTransferable>& xData) override
    {
        // The drop ends the visit, so a DragLeft that comes after it sends the target no leaving
        // event.
        mpOver = nullptr;
        DropTargetHelper* pTarget = targetAbove(&rWindow);
        if (!pTarget)
            return DND_ACTION_NONE;
        ExecuteDropEvent aEvt;
        aEvt.mnAction = nAction;
        aEvt.maPosPixel = positionIn(*pTarget, rWindow, rPos);
        aEvt.mxTransferable = xData;
        return pTarget->ExecuteDrop(aEvt);
    }

    // Called from the target's destructor, so that mpOver does not point to a dead target.
    void Forget(const DropTargetHelper* pTarget)
    {
        if (mpOver == pTarget)
            mpOver = nullptr;
    }

private:
    void leave()
    {
        DropTargetHelper* pTarget = mpOver;
        // Cleared before the call, so the target hears of the leaving once even if its AcceptDrop
        // leads back here.
        mpOver = nullptr;
        if (!pTarget)
            return;
        AcceptDropEvent aEvt;
        aEvt.mbLeaving = true;
        pTarget->AcceptDrop(aEvt);
    }

    DropTargetHelper* mpOver = nullptr;
};

ForeignDrops& foreignDrops()
{
    static ForeignDrops aDrops;
    return aDrops;
}
} // namespace

// Without a window the target is not listed, so no search finds it. Each listed target sets the
// same ForeignDrops object as the handler.
DropTargetHelper::DropTargetHelper(Window* pWindow) : mpWindow(pWindow)
{
    if (!mpWindow)
        return;
    dropTargets().push_back(this);
    guikit::SetForeignDropHandler(&foreignDrops());
}

DropTargetHelper::~DropTargetHelper()
{
    foreignDrops().Forget(this);
    auto& rTargets = dropTargets();
    rTargets.erase(std::remove(rTargets.begin(), rTargets.end(), this), rTargets.end());
}

// If two targets share a window, the one made first is found.
DropTargetHelper* DropTargetHelper::FindDropTarget(const Window* pWindow)
{
    if (!pWindow)
        return nullptr;
    for (DropTargetHelper* pTarget : dropTargets())
        if (pTarget->mpWindow == pWindow)
            return pTarget;
    return nullptr;
}

// Starts with the window itself and climbs through its parents, so the nearest target wins.
DropTargetHelper* DropTargetHelper::FindDropTargetAbove(const Window* pWindow)
{
    for (; pWindow; pWindow = pWindow->GetParent())
        if (DropTargetHelper* pTarget = FindDropTarget(pWindow))
            return pTarget;
    return nullptr;
}

// Searches from the top window of pInside, so the point may lie over another window under the same
// top window.
DropTargetHelper* DropTargetHelper::FindDropTargetAt(Window* pInside, const Point& rScreen)
{
    Window* pTop = pInside ? pInside->GetTopWindow() : nullptr;
    if (!pTop)
        return nullptr;
    return FindDropTargetAbove(pTop->FindWindow(pTop->ScreenToOutputPixel(rScreen)));
}

// Asks AcceptDrop first and calls ExecuteDrop only with actions that both sides agree on. The
// target has to sit on this very window; parents are not searched.
sal_Int8 DropTargetHelper::DropOnWindow(const Window* pWindow, const ExecuteDropEvent& rEvt)
{
    DropTargetHelper* pTarget = FindDropTarget(pWindow);
    if (!pTarget)
        return DND_ACTION_NONE;
    AcceptDropEvent aAccept;
    aAccept.mnAction = rEvt.mnAction;
    aAccept.maPosPixel = rEvt.maPosPixel;
    aAccept.maFormats = TransferableDataHelper(rEvt.mxTransferable).GetFormats();
    const sal_Int8 nAccepted = pTarget->AcceptDrop(aAccept);
    // An answer outside the offered actions counts as a refusal.
    if ((nAccepted & rEvt.mnAction) == DND_ACTION_NONE)
        return DND_ACTION_NONE;
    ExecuteDropEvent aExecute(rEvt);
    aExecute.mnAction = sal_Int8(nAccepted & rEvt.mnAction);
    return pTarget->ExecuteDrop(aExecute);
}

// False means that this clipboard cannot report changes and nothing was registered. The clipboard
// is found from pWindow each time, so removing needs the same window as adding.
bool TransferableClipboardListener::AddRemoveListener(Window* pWindow, bool bAdd)
{
    orv::Reference<dtc::XClipboardNotifier> xNotifier(clipboardOf(pWindow), orv::QUERY);
    if (!xNotifier.is())
        return false;
    orv::Reference<dtc::XClipboardListener> xThis(this);
    if (bAdd)
        xNotifier->addClipboardListener(xThis);
    else
        xNotifier->removeClipboardListener(xThis);
    return true;
}

void TransferableClipboardListener::changedContents(const dtc::ClipboardEvent& rEvent)
{
    if (!maLink.IsSet())
        return;
    // The helper lives only for this call, so the callback has to copy what it wants to keep.
    TransferableDataHelper aData(rEvent.Contents);
    maLink.Call(&aData);
}

void TransferableClipboardListener::disposing(const com::tav::quor::lang::EventObject&)
{
    // The clipboard goes; there is nothing more to hear.
    ClearCallbackLink();
}

namespace
{
// Offers one text as format 1. It keeps its own maText, since the text is asked for after the
// caller of CopyString or StartStringDrag has gone on.
class StringTransferable final : public TransferableHelper
{
public:
    explicit StringTransferable(const rtl::OUString& rText) : maText(rText) {}

private:
    void AddSupportedFormats() override { AddFormat(1); }
    bool GetData(sal_uInt32 nFormat) override { return nFormat == 1 && SetString(maText); }

    rtl::OUString maText;
};
} // namespace

void OStringTransfer::CopyString(const rtl::OUString& rText, Window* pWindow)
{
    // The reference has to exist before the object hands out references to itself: without a count
    // held here, it could be destroyed when the last of those is dropped.
    rtl::Reference<StringTransferable> xTransfer = new StringTransferable(rText);
    xTransfer->CopyToClipboard(pWindow);
}

void OStringTransfer::StartStringDrag(const rtl::OUString& rText, Window* pWindow,
                                      sal_Int8 nDragSourceActions)
{
    // StartDrag stores a reference of its own, so the drag goes on when this one ends.
    rtl::Reference<StringTransferable> xTransfer = new StringTransferable(rText);
    xTransfer->StartDrag(pWindow, nDragSourceActions);
}
