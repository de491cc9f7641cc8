// The presenter text view: the text laid out by a text engine in the set font and colours, painted
// into a bitmap and scrolled by its top.

#include <slideshow/presentertextview.hxx>

#include <slideshow/presenterbitmap.hxx>

#include <guikit/bitmapex.hxx>
#include <guikit/font.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <i18npool/mslangid.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/textitems.hxx>

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/rendering/XCanvas.hxx>
#include <cppo/supportsservice.hxx>

#include <algorithm>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace geometry = com::tav::quor::geometry;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
using rtl::OUString;

namespace qd::presenter
{
namespace
{
// "0xFF" in the top byte: no colour of its own
constexpr sal_Int32 TRANSPARENT_COLOUR = sal_Int32(0xFFFFFFFF);

} // namespace

// The text engine: paragraphs wrapped at the paper width in one font, laid out from the top.
class PresenterTextView::Implementation
{
public:
    Implementation();

    orv::Reference<rendering::XBitmap> GetBitmap();
    void SetCanvas(const orv::Reference<rendering::XCanvas>& rxCanvas)
    {
        mxCanvas = rxCanvas;
        mxBitmap.clear();
    }
    void SetText(const OUString& rText);
    void SetSize(const Size& rSize);
    void SetBackgroundColor(sal_Int32 nColor);
    void SetTextColor(sal_Int32 nColor);
    void SetFontDescriptor(const awt::FontDescriptor& rDescriptor);
    sal_Int32 GetTop() const { return mnTop; }
    void SetTop(sal_Int32 nTop);
    void SetTopRelative(const OUString& rDistance);
    sal_Int32 GetTotalHeight();

private:
    // The height of the engine's text (the text of the last rendering) at the paper width.
    sal_Int32 EngineTextHeight();
    sal_Int32 FirstLineHeight();
    void CheckTop();
    // The font's name and height become the engine's defaults.
    void ApplyFont();

    orv::Reference<rendering::XCanvas> mxCanvas;
    // Empty means the view must be drawn again; setters that change the picture clear it.
    orv::Reference<rendering::XBitmap> mxBitmap;
    // Device and pool are declared before the engine that uses them, so they are built before it
    // and destroyed after it.
    VirtualDevice maReference;
    EditEngineItemPool maPool;
    // Lays the text out on the pixel reference device.
    EditEngine maEngine{&maPool};
    Font maFont;
    Size maSize{100, 100};
    sal_Int32 mnBackgroundColor = TRANSPARENT_COLOUR;
    sal_Int32 mnTextColor = 0;
    OUString msText;
    // The text the engine holds, set only in GetBitmap; until then it may differ from msText, the
    // text asked for.
    OUString msEngineText;
    // Pixels of text scrolled off above the view.
    sal_Int32 mnTop = 0;
    // Text height in pixels, or -1 while it has to be measured.
    sal_Int32 mnTotalHeight = -1;
};

PresenterTextView::Implementation::Implementation()
{
    // Pixel mode gives the engine's line and text heights the same unit as maSize and mnTop.
    maReference.SetMapMode(MapMode(MAP_PIXEL));
    // no linguistic options here: the western text font of English (United States)
    maFont = OutputDevice::GetDefaultFont(DEFAULTFONT_SERIF, MsLangId::LANGUAGE_ENGLISH_US,
                                          DEFAULTFONT_FLAGS_ONLYONE, &maReference);
    // A default font without a height gets 12 points turned into pixels, which makes 16 on a
    // device of 96 dots per inch.
    if (!maFont.GetSize().Height())
        maFont.SetHeight(maReference.LogicToPixel(Size(0, 12), MapMode(MAP_POINT)).Height());
    maEngine.SetRefDevice(&maReference);
    maEngine.SetPaperSize(maSize);
    ApplyFont();
    maPool.SetPoolDefaultItem(
        QvxColorItem(Color(ColorData(sal_uInt32(mnTextColor))), EE_CHAR_COLOR));
}

void PresenterTextView::Implementation::ApplyFont()
{
    // The text is set without attributes of its own, so these defaults decide how it looks; the
    // height goes in for Western, CJK and CTL text alike.
    maPool.SetPoolDefaultItem(QvxFontItem(maFont, EE_CHAR_FONTINFO));
    for (sal_uInt16 nWhich : {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
        maPool.SetPoolDefaultItem(
            QvxFontHeightItem(sal_uInt32(maFont.GetSize().Height()), 100, nWhich));
    // The engine does not see its pool's defaults change.
    maEngine.QuickFormatDoc(true);
}

sal_Int32 PresenterTextView::Implementation::FirstLineHeight()
{
    return sal_Int32(maEngine.GetLineHeight(0, 0));
}

sal_Int32 PresenterTextView::Implementation::EngineTextHeight()
{
    return sal_Int32(maEngine.GetTextHeight());
}

orv::Reference<rendering::XBitmap> PresenterTextView::Implementation::GetBitmap()
{
    if (mxBitmap.is())
        return mxBitmap;
    // A height measured on the text shown before is not this text's.
    if (msEngineText != msText)
        mnTotalHeight = -1;
    msEngineText = msText;
    VirtualDevice aDevice(static_cast<const OutputDevice&>(maReference));
    aDevice.SetMapMode(MapMode(MAP_PIXEL));
    aDevice.SetOutputSizePixel(maSize);
    // the toolkit's devices are opaque: a view without a colour of its own stays white
    const bool bOwnBackground = mnBackgroundColor != TRANSPARENT_COLOUR;
    // The mask drops the top byte, so 0x80FF0000 paints as plain red, 0xFF0000.
    aDevice.SetBackground(Wallpaper(
        Color(bOwnBackground ? ColorData(sal_uInt32(mnBackgroundColor) & 0xFFFFFF) : COL_WHITE)));
    // Erase fills the device with its background, so it has to follow SetBackground and the sizing
    // and come before Draw.
    aDevice.Erase();
    maEngine.Clear();
    maEngine.SetText(msEngineText);
    maEngine.SetPaperSize(maSize);
    // Text row mnTop lands on the first row of the bitmap: with mnTop 40, the upper 40 pixels of
    // the text are left out.
    maEngine.Draw(aDevice, Rectangle(Point(0, 0), maSize), Point(0, mnTop));
    // Without a canvas the result is empty and nothing is kept, yet the engine has the text by
    // now, which is what GetTotalHeight needs.
    if (!mxCanvas.is())
        return {};
    mxBitmap = CreateCanvasBitmap(aDevice.GetBitmapEx(Point(0, 0), maSize), mxCanvas);
    return mxBitmap;
}

void PresenterTextView::Implementation::SetText(const OUString& rText)
{
    mxBitmap.clear();
    // The text is only stored here; the engine receives it at the next drawing in GetBitmap.
    msText = rText;
    maEngine.SetPaperSize(maSize);
    mnTotalHeight = -1;
}

void PresenterTextView::Implementation::SetSize(const Size& rSize)
{
    mxBitmap.clear();
    maSize = rSize;
    // The width decides where lines wrap, so a height measured before no longer holds.
    maEngine.SetPaperSize(maSize);
    mnTotalHeight = -1;
}

void PresenterTextView::Implementation::SetBackgroundColor(sal_Int32 nColor)
{
    mxBitmap.clear();
    mnBackgroundColor = nColor;
}

void PresenterTextView::Implementation::SetTextColor(sal_Int32 nColor)
{
    mxBitmap.clear();
    mnTextColor = nColor;
    maPool.SetPoolDefaultItem(QvxColorItem(Color(ColorData(sal_uInt32(nColor))), EE_CHAR_COLOR));
    // The engine must be told, as in ApplyFont, but mnTotalHeight stays: a colour does not change
    // line heights.
    maEngine.QuickFormatDoc(true);
}

void PresenterTextView::Implementation::SetFontDescriptor(const awt::FontDescriptor& rDescriptor)
{
    mxBitmap.clear();
    // The descriptor's height is taken as points and the engine works in pixels: 24 points are 32
    // pixels at 96 dots per inch. Only height and name are taken over; the other traits of maFont
    // stay.
    const Size aPixels = maReference.LogicToPixel(Size(0, rDescriptor.Height), MapMode(MAP_POINT));
    maFont.SetHeight(aPixels.Height());
    maFont.SetName(rDescriptor.Name);
    ApplyFont();
    // Reset before CheckTop so that the top is checked against a height in the new font, and again
    // after it so that the next use measures afresh.
    mnTotalHeight = -1;
    CheckTop();
    mnTotalHeight = -1;
}

void PresenterTextView::Implementation::SetTop(sal_Int32 nTop)
{
    // An unchanged top keeps the bitmap, so repeating a call costs no drawing.
    if (nTop == mnTop)
        return;
    mnTop = nTop;
    mxBitmap.clear();
    CheckTop();
}

void PresenterTextView::Implementation::SetTopRelative(const OUString& rDistance)
{
    // A number ending in px counts pixels, one ending in l counts lines: from top 40 with lines of
    // 20 pixels, 3l asks for 100 and -15px for 25. Any other ending leaves the distance 0, and
    // SetTop returns at once.
    sal_Int32 nDistance = 0;
    if (rDistance.endsWith(u"px"))
        nDistance = rDistance.copy(0, rDistance.getLength() - 2).toInt32();
    else if (rDistance.endsWith(u"l"))
        nDistance = rDistance.copy(0, rDistance.getLength() - 1).toInt32() * FirstLineHeight();
    SetTop(mnTop + nDistance);
}

void PresenterTextView::Implementation::CheckTop()
{
    if (mnTotalHeight < 0)
        mnTotalHeight = EngineTextHeight();
    // With text 300 high, a view of 100 and lines of 20, a top of 350 becomes 280 here and 200
    // below, so the end of the text fills the view. The 280 stands only if the view is no taller
    // than a line. Text 60 high gets top 0, then -40, and the last test brings it back to 0.
    if (mnTop >= mnTotalHeight)
        mnTop = mnTotalHeight - FirstLineHeight();
    const sal_Int32 nViewHeight = sal_Int32(maSize.Height());
    if (mnTotalHeight < nViewHeight)
        mnTop = 0;
    if (mnTotalHeight - mnTop < nViewHeight)
        mnTop = mnTotalHeight - nViewHeight;
    if (mnTop < 0)
        mnTop = 0;
}

sal_Int32 PresenterTextView::Implementation::GetTotalHeight()
{
    if (mnTotalHeight >= 0)
        return mnTotalHeight;
    // Measuring needs msText in the engine. A kept bitmap shows that it is there, since SetText
    // clears the bitmap; otherwise GetBitmap puts it in.
    if (!mxBitmap.is())
        GetBitmap();
    mnTotalHeight = EngineTextHeight();
    return mnTotalHeight;
}

// ---- PresenterTextView ----------------------------------------------------------------------

PresenterTextView::PresenterTextView() : mpImplementation(std::make_unique<Implementation>()) {}

// Defined here, where Implementation is complete, because unique_ptr needs the full type to delete
// it.
PresenterTextView::~PresenterTextView() = default;

orv::Any PresenterTextView::queryInterface(const orv::Type& rType)
{
    // The two interfaces this class adds are tried first and the rest is left to PropertySet;
    // getTypes has to list the same two.
    const orv::Any aRet = cppo::queryInterface(rType, static_cast<lang::XInitialization*>(this),
                                               static_cast<lang::XServiceInfo*>(this));
    return aRet.hasValue() ? aRet : PropertySet::queryInterface(rType);
}

orv::Sequence<orv::Type> PresenterTextView::getTypes()
{
    const orv::Sequence<orv::Type> aBase = PropertySet::getTypes();
    std::vector<orv::Type> aTypes(aBase.begin(), aBase.end());
    aTypes.push_back(cppo::detail::typeOf<lang::XInitialization>());
    aTypes.push_back(cppo::detail::typeOf<lang::XServiceInfo>());
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

void PresenterTextView::disposing()
{
    // The engine and its devices are toolkit objects, so they are destroyed under the solar mutex.
    // From here on mpImplementation is null, which ThrowIfDisposed tests as well.
    SolarMutexGuard aGuard;
    mpImplementation.reset();
    PropertySet::disposing();
}

void PresenterTextView::ThrowIfDisposed()
{
    if (rBHelper.bDisposed || rBHelper.bInDispose || !mpImplementation)
        throw lang::DisposedException(u"PresenterTextView object has already been disposed",
                                      static_cast<cppo::OWeakObject*>(this));
}

void PresenterTextView::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    ThrowIfDisposed();
    if (rArgs.getLength() != 1)
        throw orv::RuntimeException(u"PresenterTextView: invalid number of arguments",
                                    static_cast<cppo::OWeakObject*>(this));
    orv::Reference<rendering::XCanvas> xCanvas;
    // An argument that holds no canvas is passed over without an error; GetBitmap returns nothing
    // until a canvas has been set.
    if (rArgs[0] >>= xCanvas; xCanvas.is())
    {
        SolarMutexGuard aGuard;
        mpImplementation->SetCanvas(xCanvas);
    }
}

orv::Any PresenterTextView::GetPropertyValue(const OUString& rsPropertyName)
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    if (rsPropertyName == u"Bitmap")
        return orv::Any(mpImplementation->GetBitmap());
    if (rsPropertyName == u"Top")
        return orv::Any(mpImplementation->GetTop());
    if (rsPropertyName == u"TotalHeight")
        return orv::Any(mpImplementation->GetTotalHeight());
    // Properties that can only be written, such as Text, read as an empty value, and so do unknown
    // names.
    return {};
}

orv::Any PresenterTextView::SetPropertyValue(const OUString& rsPropertyName, const orv::Any& rValue)
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    Implementation& rView = *mpImplementation;
    // a value of another type is ignored
    if (OUString sText; rsPropertyName == u"Text" && (rValue >>= sText))
        rView.SetText(sText);
    else if (geometry::IntegerSize2D aSize; rsPropertyName == u"Size" && (rValue >>= aSize))
        rView.SetSize(Size(aSize.Width, aSize.Height));
    else if (sal_Int32 nColor = 0; rsPropertyName == u"BackgroundColor" && (rValue >>= nColor))
        rView.SetBackgroundColor(nColor);
    else if (sal_Int32 nText = 0; rsPropertyName == u"TextColor" && (rValue >>= nText))
        rView.SetTextColor(nText);
    else if (awt::FontDescriptor aFont; rsPropertyName == u"FontDescriptor" && (rValue >>= aFont))
        rView.SetFontDescriptor(aFont);
    else if (sal_Int32 nTop = 0; rsPropertyName == u"Top" && (rValue >>= nTop))
        rView.SetTop(nTop);
    else if (OUString sDistance; rsPropertyName == u"RelativeTop" && (rValue >>= sDistance))
        rView.SetTopRelative(sDistance);
    // The result is empty whether or not a property was set, so it does not tell the two apart.
    return {};
}

bool PresenterTextView::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

OUString PresenterTextView::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.PresenterTextView";
}

orv::Sequence<OUString> PresenterTextView::getSupportedServiceNames_static()
{
    return {u"com.tav.quor.drawing.PresenterTextView"};
}

orv::Reference<orv::XInterface>
PresenterTextView_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(static_cast<tools::PropertySet*>(new PresenterTextView));
}
} // namespace qd::presenter
