// The preview of the picker: checks of the picture given, its window beside the file list, and
// the picture drawn unscaled in the middle of the window on the dialog's face colour.

#include "preview.hxx"
#include "templates.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <com/tav/quor/ui/dialogs/FilePreviewImageFormats.hxx>
#include <guikit/window.hxx>
#include <uitools/dibreader.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace dialogs = com::tav::quor::ui::dialogs;
using rtl::OUString;

namespace
{
constexpr size_t FILE_HEADER_SIZE = 14;
constexpr sal_Int32 TRUE_COLOUR_DEPTH = 24;
const Color PREVIEW_BACKGROUND(0xF0, 0xF0, 0xF0);

// Needs more than 14 bytes starting with "BM", skips the file header and has the rest decoded as a
// DIB; the header's other fields are not read. Anything else, an empty sequence included, gives an
// empty Bitmap and no exception.
Bitmap decodeBitmapFile(const orv::Sequence<sal_Int8>& rBytes)
{
    Bitmap aBitmap;
    const auto* pData = reinterpret_cast<const sal_uInt8*>(rBytes.getConstArray());
    const size_t nLength = size_t(rBytes.getLength());
    // The length test comes first: it guards the two bytes read after it and keeps the subtraction
    // below from wrapping round, as size_t is unsigned.
    if (nLength <= FILE_HEADER_SIZE || pData[0] != 'B' || pData[1] != 'M')
        return aBitmap;
    if (!DecodeDIBToBitmap(pData + FILE_HEADER_SIZE, nLength - FILE_HEADER_SIZE, aBitmap))
        return Bitmap();
    return aBitmap;
}
} // namespace

// The preview's window: the picture in its middle, the rest in the background colour.
class PreviewWindow : public Window
{
public:
    PreviewWindow(Window* pParent, const CDIBPreview& rPreview)
        : Window(pParent, WB_BORDER), m_rPreview(rPreview)
    {
    }
    void Paint(const Rectangle&) override
    {
        const Size aSize = GetSizePixel();
        SetLineColor();
        SetFillColor(PREVIEW_BACKGROUND);
        DrawRect(Rectangle(Point(), aSize));
        // A copy taken under the preview's lock, so the lock is not held while drawing.
        const Bitmap aBitmap = m_rPreview.getBitmap();
        if (aBitmap.IsEmpty())
            return;
        const Size aPicture = aBitmap.GetSizePixel();
        // In a window of 300 x 200 a picture of 100 x 50 starts at (100, 75). For a picture larger
        // than the window the offsets turn negative, so its middle is what stays in view.
        DrawBitmap(
            Point((aSize.Width() - aPicture.Width()) / 2, (aSize.Height() - aPicture.Height()) / 2),
            aBitmap);
    }

private:
    const CDIBPreview& m_rPreview;
};

void PreviewBase::setImage(sal_Int16 nImageFormat, const orv::Any& rImage)
{
    if (nImageFormat != dialogs::FilePreviewImageFormats::BITMAP)
        throw lang::IllegalArgumentException(OUString(u"unsupported image format"), {}, 1);
    if (rImage.hasValue() && rImage.getValueType() != orv::typeOf<orv::Sequence<sal_Int8>>())
        throw lang::IllegalArgumentException(OUString(u"invalid image data"), {}, 2);
    // Stored only after both checks, so a refused call leaves the former picture and format as
    // they were.
    m_aImage = rImage;
    m_nImageFormat = nImageFormat;
}

bool PreviewBase::setShowState(bool bShowState)
{
    m_bShowState = bShowState;
    return true;
}

void PreviewBase::getImage(sal_Int16& rImageFormat, orv::Any& rImage) const
{
    rImageFormat = m_nImageFormat;
    rImage = m_aImage;
}

CDIBPreview::CDIBPreview(Window* pParent, bool bShowWindow)
    : m_pWindow(std::make_unique<PreviewWindow>(pParent, *this))
{
    m_bShowState = bShowWindow;
    if (bShowWindow)
        m_pWindow->Show();
}

// Defined here because the unique_ptr needs the complete PreviewWindow, which the header only
// declares.
CDIBPreview::~CDIBPreview() = default;

void CDIBPreview::windowGone()
{
    m_pWindow.reset();
}

sal_Int32 CDIBPreview::getTargetColorDepth()
{
    return m_pWindow ? TRUE_COLOUR_DEPTH : 0;
}

sal_Int32 CDIBPreview::getAvailableWidth()
{
    return m_pWindow ? sal_Int32(m_pWindow->GetSizePixel().Width()) : 0;
}

sal_Int32 CDIBPreview::getAvailableHeight()
{
    return m_pWindow ? sal_Int32(m_pWindow->GetSizePixel().Height()) : 0;
}

void CDIBPreview::setImage(sal_Int16 nImageFormat, const orv::Any& rImage)
{
    // The base class checks first and throws before the bitmap changes. With no value in the Any,
    // aBytes stays empty and so does the decoded picture. Decoding runs before the lock is taken,
    // which covers only the exchange.
    PreviewBase::setImage(nImageFormat, rImage);
    orv::Sequence<sal_Int8> aBytes;
    rImage >>= aBytes;
    Bitmap aBitmap = decodeBitmapFile(aBytes);
    {
        std::lock_guard aGuard(m_aMutex);
        m_aBitmap = std::move(aBitmap);
    }
    if (m_pWindow)
        m_pWindow->Invalidate();
}

bool CDIBPreview::setShowState(bool bShowState)
{
    // Recorded even without a window: notifyParentShow reads this wish when it builds the next
    // preview.
    m_bShowState = bShowState;
    if (m_pWindow)
        m_pWindow->Show(bShowState);
    return true;
}

bool CDIBPreview::getShowState()
{
    return m_pWindow && m_pWindow->IsVisible();
}

Window* CDIBPreview::getWindowHandle() const
{
    return m_pWindow.get();
}

Bitmap CDIBPreview::getBitmap() const
{
    std::lock_guard aGuard(m_aMutex);
    return m_aBitmap;
}

CPreviewAdapterHolder::CPreviewAdapterHolder() : m_pPreview(std::make_unique<PreviewBase>()) {}

CPreviewAdapterHolder::~CPreviewAdapterHolder() = default;

orv::Sequence<sal_Int16> CPreviewAdapterHolder::getSupportedImageFormats() const
{
    return {dialogs::FilePreviewImageFormats::BITMAP};
}

bool CPreviewAdapterHolder::setShowState(bool bShowState)
{
    const bool bResult = m_pPreview->setShowState(bShowState);
    rearrangeLayout();
    return bResult;
}

void CPreviewAdapterHolder::notifyParentWindow(Window* pDialog)
{
    m_pDialog = pDialog;
    Window* pList = pDialog ? pDialog->FindChildById(STD_FILE_LIST) : nullptr;
    // Measured while the list still has its full width; rearrangeLayout takes the list's right end
    // from it. With a dialog 600 wide and a list at 10 that is 580 wide, the margin is 10.
    if (pList)
        m_nRightMargin = pDialog->GetSizePixel().Width() -
                         (pList->GetPosPixel().X() + pList->GetSizePixel().Width());
}

void CPreviewAdapterHolder::notifyParentShow(bool bShow)
{
    if (!bShow)
    {
        // The window goes with the dialog; the picture and the wish stay.
        if (auto* pDib = dynamic_cast<CDIBPreview*>(m_pPreview.get()))
            pDib->windowGone();
        m_pDialog = nullptr;
        return;
    }
    if (!m_pDialog)
        return;
    Window* pList = m_pDialog->FindChildById(STD_FILE_LIST);
    if (!pList || !pList->GetParent())
        return;
    sal_Int16 nFormat = 0;
    orv::Any aImage;
    m_pPreview->getImage(nFormat, aImage);
    // Built and given its picture before it replaces the old preview, so an exception on the way
    // leaves the old one in place.
    auto pNew = std::make_unique<CDIBPreview>(pList->GetParent(), m_pPreview->getWishedShowState());
    pNew->setImage(nFormat, aImage);
    m_pPreview = std::move(pNew);
    rearrangeLayout();
}

void CPreviewAdapterHolder::rearrangeLayout()
{
    if (!m_pDialog)
        return;
    Window* pList = m_pDialog->FindChildById(STD_FILE_LIST);
    if (!pList)
        return;
    // The room is worked out from the dialog and the margin, not from the list's present width, so
    // repeated calls do not halve it again. Dialog 600, margin 10, list at 10: room 580, list 290,
    // preview 290 wide at 300.
    const long nRight = m_pDialog->GetSizePixel().Width() - m_nRightMargin;
    const long nWidth = nRight - pList->GetPosPixel().X();
    const long nHeight = pList->GetSizePixel().Height();
    Window* pPreview = m_pPreview->getWindowHandle();
    if (pPreview && pPreview->IsVisible())
    {
        pList->SetSizePixel(Size(nWidth / 2, nHeight));
        pPreview->SetPosSizePixel(
            Point(pList->GetPosPixel().X() + nWidth / 2, pList->GetPosPixel().Y()),
            Size(nWidth / 2, nHeight));
        return;
    }
    pList->SetSizePixel(Size(nWidth, nHeight));
}
