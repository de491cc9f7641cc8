// Graphic object shapes as text contents: a picture anchored at a place of the text, its size in
// 1/100 mm, its picture the bytes of the graphic it was given.
#include "textapi.hxx"

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/graphic/XGraphic.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <comphelper/propertysethelper.hxx>
#include <cppo/exception.hxx>

namespace textdoc
{

namespace
{
namespace awt = com::tav::quor::awt;
namespace drawing = com::tav::quor::drawing;
namespace graphic = com::tav::quor::graphic;

// The largest side a picture takes: ten metres.
constexpr sal_Int32 MAX_PICTURE_SIDE = 1000000;

// Built once and shared by all shapes; the single row must agree with the name that
// getPropertyValue and setPropertyValue test for.
orv::Reference<beans::XPropertySetInfo> shapePropertyInfo()
{
    static const comphelper::PropertyMapEntry aEntries[] = {
        {u"Graphic", 0, orv::typeOf<orv::Reference<graphic::XGraphic>>(), 0, 0},
    };
    static const orv::Reference<beans::XPropertySetInfo> xInfo(
        new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
    return xInfo;
}

// A picture stands at its anchor; the position set or read from the file is kept with it and
// stored, for a layout this office does not have.
class GraphicShape final
    : public cppo::SilentProperties<
          cppo::WeakImplHelper<drawing::XShape, text::XTextContent, container::XNamed,
                               beans::XPropertySet, lang::XServiceInfo>>,
      public ContentBase
{
public:
    // A new shape starts with picture data of its own and no body. The "Graphic" property has to
    // be set before attach, which refuses a shape without bytes; size, position and name can be
    // set before or after.
    explicit GraphicShape(const std::shared_ptr<DocumentCore>& pCore)
        : ContentBase(pCore, this), m_pData(std::make_shared<PictureData>())
    {
    }

    OUString getShapeType() override { return u"com.tav.quor.drawing.GraphicObjectShape"; }
    awt::Point getPosition() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // The position is optional in the data; while none is set, the caller gets a default
        // Point.
        const auto& r = m_pData->position;
        return r ? awt::Point(r->first, r->second) : awt::Point();
    }
    void setPosition(const awt::Point& rPosition) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // Both coordinates are checked before either is stored, so a refused point leaves the old
        // position. The limit itself is allowed on both sides: 1000000 and -1000000 pass, 1000001
        // does not.
        if (std::abs(rPosition.X) > MAX_PICTURE_SIDE || std::abs(rPosition.Y) > MAX_PICTURE_SIDE)
            throw lang::IllegalArgumentException(
                u"A picture stands at most 1000000 hundredths of a millimetre from its anchor",
                static_cast<cppo::OWeakObject*>(this), 0);
        m_pData->position.emplace(rPosition.X, rPosition.Y);
        // The document counts as changed only if the picture stands in a text; before attach the
        // new value just waits in m_pData.
        if (inText())
            m_pCore->changed();
    }
    awt::Size getSize() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return awt::Size(m_pData->width, m_pData->height);
    }
    void setSize(const awt::Size& rSize) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // Zero is a valid side, unlike a negative one: 0 by 500 is stored, -1 by 500 is refused
        // with the old size kept.
        if (rSize.Width < 0 || rSize.Height < 0 || rSize.Width > MAX_PICTURE_SIDE ||
            rSize.Height > MAX_PICTURE_SIDE)
            throw lang::IllegalArgumentException(
                u"A picture's size lies between 0 and 1000000 hundredths of a millimetre",
                static_cast<cppo::OWeakObject*>(this), 0);
        m_pData->width = rSize.Width;
        m_pData->height = rSize.Height;
        if (inText())
            m_pCore->changed();
    }

    void attach(const orv::Reference<text::XTextRange>& xRange) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        checkNotInserted();
        // The bytes are null until setPropertyValue has accepted a graphic.
        if (!m_pData->bytes)
            throw lang::IllegalArgumentException(u"The shape has no graphic",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        const Place a = requirePlace(xRange, *m_pCore, 0);
        // The name has to be free among the pictures of the text about to take this one, hence
        // a.pBody: m_pBody is set further down. Frames, by contrast, ask the whole document.
        if (m_pData->name.empty())
            m_pData->name =
                freeName(u"Image", [&](const std::u16string& r) { return named(*a.pBody, r); });
        // The body receives the same data object that this shape holds, so later calls to the
        // setters act on the inserted picture directly.
        a.pBody->insertPicture(a.nStart, m_pData);
        m_pBody = a.pBody;
        m_xText = a.xText;
        m_pCore->changed();
    }
    orv::Reference<text::XTextRange> getAnchor() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        if (!inText())
            return {};
        // Read afresh from the anchor at each call; the range has no width, as nAt is both its
        // start and its end.
        const sal_Int32 nAt = m_pData->anchor->pos;
        return makeRange(Place{m_pBody, m_xText, m_pCore, nAt, nAt});
    }
    void dispose() override
    {
        {
            std::lock_guard aGuard(m_pCore->mutex);
            if (inText())
            {
                // Erased by pointer, so another picture with equal contents stays. The shape keeps
                // its own hold on the data, and its name and size remain readable after dispose.
                std::erase(m_pBody->pictures, m_pData);
                m_pCore->changed();
            }
            m_pBody.reset();
            m_xText.clear();
        }
        disposing();
    }
    TEXTDOC_CONTENT_LISTENERS

    OUString getName() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return ou(m_pData->name);
    }
    void setName(const OUString& rName) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        // Setting the name the picture already has passes, since named skips the shape's own data.
        // Without a body there is nothing to compare with and the name is taken as it is.
        if (m_pBody && named(*m_pBody, str(rName)))
            throw lang::IllegalArgumentException(u"A picture of the name " + rName + u" exists",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        m_pData->name = str(rName);
        if (inText())
            m_pCore->changed();
    }

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return shapePropertyInfo();
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        if (rName == u"Graphic")
            return orv::Any(m_xGraphic);
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }
    // "Graphic" takes a graphic of the office's graphic provider, whose bytes and media type
    // become the picture's; an empty graphic or one of another kind is refused.
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // No shared state is touched up to the guard further down: the graphic is another object,
        // and its properties are read without holding the document's mutex.
        if (rName != u"Graphic")
            throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
        orv::Reference<graphic::XGraphic> xGraphic;
        orv::Reference<beans::XPropertySet> xProperties;
        OUString aType;
        orv::Sequence<sal_Int8> aBytes;
        try
        {
            // A value that is no graphic, or a graphic without a property set, leaves xProperties
            // empty; type and bytes then stay empty too, and the check after the try block refuses
            // them.
            if (rValue >>= xGraphic)
                xProperties.set(xGraphic, orv::QUERY);
            if (xProperties.is())
            {
                xProperties->getPropertyValue(u"MimeType") >>= aType;
                xProperties->getPropertyValue(u"Bytes") >>= aBytes;
            }
        }
        catch (const beans::UnknownPropertyException&)
        {
            // A graphic of no provider of this office has neither: refused below.
            cppo::logDroppedException();
        }
        // Both parts are required, and nothing has been stored yet, so a refused value leaves the
        // earlier graphic in place.
        if (aType.isEmpty() || !aBytes.hasElements())
            throw lang::IllegalArgumentException(rName + u" takes a graphic holding a picture",
                                                 static_cast<cppo::OWeakObject*>(this), 1);
        std::lock_guard aGuard(m_pCore->mutex);
        // Kept so that getPropertyValue can hand back the very object that was set; the picture
        // itself is made of the copied bytes and media type below.
        m_xGraphic = xGraphic;
        m_pData->mediaType = str(aType);
        // The sequence holds signed bytes, the picture unsigned ones; the cast keeps the bits, so
        // -1 is read as 255.
        const auto* p = reinterpret_cast<const sal_uInt8*>(aBytes.getConstArray());
        // A fresh constant vector replaces the old one instead of being written into, so whoever
        // still shares the earlier bytes sees them unchanged.
        m_pData->bytes = std::make_shared<const std::vector<sal_uInt8>>(p, p + aBytes.getLength());
        if (inText())
            m_pCore->changed();
    }

    OUString getImplementationName() override
    {
        return u"com.tav.quor.comp.textdoc.GraphicObjectShape";
    }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.drawing.GraphicObjectShape", u"com.tav.quor.text.TextContent"};
    }

private:
    bool inText() const
    {
        // The null test has to come first, as a shape that was never attached or has been disposed
        // of has no body to search.
        return m_pBody && std::find(m_pBody->pictures.begin(), m_pBody->pictures.end(), m_pData) !=
                              m_pBody->pictures.end();
    }
    // Whether another picture of the text has the name.
    bool named(const TextBody& rBody, const std::u16string& rName) const
    {
        // Pointers tell this picture from the others, so the test works both before insertion,
        // when the data is not yet in the list, and after it.
        for (const auto& p : rBody.pictures)
            if (p != m_pData && p->name == rName)
                return true;
        return false;
    }

    // Shared with the body's picture list once attached; the methods reach it under the document's
    // mutex.
    std::shared_ptr<PictureData> m_pData;
    orv::Reference<graphic::XGraphic> m_xGraphic;
};

} // namespace

orv::Reference<orv::XInterface> createGraphicShape(const std::shared_ptr<DocumentCore>& pCore)
{
    // The cast picks one interface as the way to XInterface, which the class inherits through
    // several; a direct conversion would be ambiguous.
    return static_cast<drawing::XShape*>(new GraphicShape(pCore));
}

} // namespace textdoc
