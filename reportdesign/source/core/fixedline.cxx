// The fixed line control of a section, which keeps a minimum extent across its direction.
#include "fixedline.hxx"

#include "strings.hxx"

#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <cppo/exception.hxx>
#include <cppo/supportsservice.hxx>

namespace reportdesign
{
using rtl::OUString;

namespace
{
// Implements the line control on top of the shared report component, adding orientation and line
// attributes as properties. Orientation decides which side has a minimum: the width for 1, the
// height for 0. The shape constructor enlarges a shape that is too small, while checkSize refuses
// such a size. Cloning therefore has to set the orientation before the size.
constexpr ComponentTraits FIXED_LINE{ChangeNotify::Always, true, RID_STR_FIXEDLINE};
// The minimum width applies to orientation 1 and the minimum height to the other direction. The
// constructor and checkSize share both limits, so a shape enlarged by the one passes the other.
constexpr sal_Int32 MIN_WIDTH = 80;
constexpr sal_Int32 MIN_HEIGHT = 20;

// A line has no text, no border and nothing to print conditionally.
std::set<OUString> lineAbsent()
{
    // Starts from the names of the character format, so a name added there is left out for lines
    // as well.
    std::set<OUString> aAbsent = characterFormatNames();
    aAbsent.insert({u"DataField", u"DefaultControl", u"ControlBorder", u"ControlBorderColor",
                    u"ControlBackground", u"ControlBackgroundTransparent", u"HyperLinkURL",
                    u"HyperLinkTarget", u"HyperLinkName", u"PrintRepeatedValues",
                    u"ConditionalPrintExpression", u"PrintWhenGroupChange", u"MasterFields",
                    u"DetailFields"});
    return aAbsent;
}
} // namespace

OFixedLine::OFixedLine(const orv::Reference<orv::XComponentContext>& xContext)
    : OReportComponentBase(xContext, FIXED_LINE, lineAbsent())
{
    // Each constructor calls this itself, as the base knows nothing of the line's own properties.
    init();
}

OFixedLine::OFixedLine(const orv::Reference<orv::XComponentContext>& xContext,
                       const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                       orv::Reference<drawing::XShape>& xShape, sal_Int32 nOrientation)
    : OReportComponentBase(xContext, FIXED_LINE, lineAbsent())
{
    init();
    // Set before the shape is looked at, because the orientation selects the side to correct
    // below. The member is written directly, without going through the property setter.
    m_nOrientation = nOrientation;
    m_aComponent.xFactory = xFactory;
    // The object is still under construction and nobody holds a reference yet. Without this extra
    // count, a temporary reference taken and released while the shape is handed over would bring
    // the count back to 0 and delete the line.
    osl_atomic_increment(&m_refCount);
    // A failing shape leaves the line without the correction or without the shape; the
    // drawing model sees the latter in the reference it still holds.
    try
    {
        if (xShape.is())
        {
            awt::Size aSize = xShape->getSize();
            if (m_nOrientation == 1)
            {
                // Only the side across the line is raised: a shape 50 wide and 500 high becomes 80
                // by 500. A shape already wide enough is not touched.
                if (aSize.Width < MIN_WIDTH)
                {
                    aSize.Width = MIN_WIDTH;
                    xShape->setSize(aSize);
                }
            }
            else if (aSize.Height < MIN_HEIGHT)
            {
                aSize.Height = MIN_HEIGHT;
                xShape->setSize(aSize);
            }
        }
        // Comes after the correction, since a successful handover empties xShape and its size
        // could no longer be set through it.
        m_aComponent.setShape(xShape, static_cast<report::XFixedLine*>(this));
    }
    catch (const orv::Exception&)
    {
        // See above: the line keeps what it got so far.
        cppo::logDroppedException();
    }
    // A bare decrement and not release(), which would delete the object on reaching 0 before the
    // caller has its first reference.
    osl_atomic_decrement(&m_refCount);
}

// Registers the line's properties under their names. The lambdas call the ordinary getters and
// setters, so access by name and access through XFixedLine take the same path. They capture this,
// so the table must not be used after the line is gone.
void OFixedLine::init()
{
    // clang-format off
    m_aProps.add<sal_Int32>(u"Orientation", [this] { return getOrientation(); }, [this](sal_Int32 n) { setOrientation(n); });
    m_aProps.add<drawing::LineStyle>(u"LineStyle", [this] { return getLineStyle(); }, [this](drawing::LineStyle e) { setLineStyle(e); });
    m_aProps.add<drawing::LineDash>(u"LineDash", [this] { return getLineDash(); }, [this](drawing::LineDash d) { setLineDash(d); });
    m_aProps.add<sal_Int32>(u"LineColor", [this] { return getLineColor(); }, [this](sal_Int32 n) { setLineColor(n); });
    m_aProps.add<sal_Int16>(u"LineTransparence", [this] { return getLineTransparence(); }, [this](sal_Int16 n) { setLineTransparence(n); });
    m_aProps.add<sal_Int32>(u"LineWidth", [this] { return getLineWidth(); }, [this](sal_Int32 n) { setLineWidth(n); });
    // clang-format on
}

orv::Reference<orv::XInterface>
OFixedLine::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    // Uses the constructor without a shape, so the new line has orientation 1 and no size
    // correction takes place.
    return static_cast<report::XFixedLine*>(new OFixedLine(xContext));
}

OUString OFixedLine::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.OFixedLine";
}

orv::Sequence<OUString> OFixedLine::getSupportedServiceNames_Static()
{
    return {u"com.tav.quor.report.FixedLine"};
}

void OFixedLine::checkSize(const awt::Size& rSize)
{
    // With orientation 1 a width of 79 is refused and 80 accepted, whatever the height; with
    // orientation 0 the same goes for heights 19 and 20. The length along the line has no lower
    // limit here.
    if ((m_nOrientation == 1 && rSize.Width < MIN_WIDTH) ||
        (m_nOrientation == 0 && rSize.Height < MIN_HEIGHT))
        throw beans::PropertyVetoException();
}

sal_Int32 OFixedLine::getOrientation()
{
    return get(u"Orientation", m_nOrientation);
}
// Changes which side checkSize measures from then on; the present size is left as it is.
void OFixedLine::setOrientation(sal_Int32 n)
{
    set(u"Orientation", m_nOrientation, n);
}
drawing::LineStyle OFixedLine::getLineStyle()
{
    return get(u"LineStyle", m_eLineStyle);
}
void OFixedLine::setLineStyle(drawing::LineStyle e)
{
    set(u"LineStyle", m_eLineStyle, e);
}
drawing::LineDash OFixedLine::getLineDash()
{
    return get(u"LineDash", m_aLineDash);
}
void OFixedLine::setLineDash(const drawing::LineDash& r)
{
    set(u"LineDash", m_aLineDash, r);
}
sal_Int32 OFixedLine::getLineColor()
{
    return get(u"LineColor", m_nLineColor);
}
void OFixedLine::setLineColor(sal_Int32 n)
{
    set(u"LineColor", m_nLineColor, n);
}
sal_Int16 OFixedLine::getLineTransparence()
{
    return get(u"LineTransparence", m_nLineTransparence);
}
void OFixedLine::setLineTransparence(sal_Int16 n)
{
    set(u"LineTransparence", m_nLineTransparence, n);
}
sal_Int32 OFixedLine::getLineWidth()
{
    return get(u"LineWidth", m_nLineWidth);
}
void OFixedLine::setLineWidth(sal_Int32 n)
{
    set(u"LineWidth", m_nLineWidth, n);
}

orv::Reference<util::XCloneable> OFixedLine::createClone()
{
    // A new line is 1-oriented and 0 wide: copied one by one, its height or width would meet
    // the minimum extent of the wrong orientation or the old size. Orientation and the whole
    // size go first.
    const sal_Int32 nOrientation = getOrientation();
    const awt::Size aSize = getSize();
    auto xClone = cloneThroughFactory(
        u"com.tav.quor.report.FixedLine",
        [nOrientation, aSize](const orv::Reference<report::XReportComponent>& xNew)
        {
            // For a source of orientation 0, 50 wide and 500 high, the size would be refused while
            // the copy still had orientation 1, as 50 is below 80. Once the orientation is 0, only
            // the height counts and 500 passes.
            orv::Reference<report::XFixedLine>(xNew, orv::QUERY_THROW)
                ->setOrientation(nOrientation);
            xNew->setSize(aSize);
        });
    return orv::Reference<util::XCloneable>(xClone, orv::QUERY_THROW);
}

OUString OFixedLine::getImplementationName()
{
    return getImplementationName_Static();
}

bool OFixedLine::supportsService(const OUString& rName)
{
    // The helper compares rName with the list from getSupportedServiceNames, so that list is the
    // only place to extend.
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> OFixedLine::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

} // namespace reportdesign
