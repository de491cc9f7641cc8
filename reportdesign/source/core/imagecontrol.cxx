// The image control: an image from a fixed location or a data field.
#include "imagecontrol.hxx"

#include "strings.hxx"

#include <com/tav/quor/awt/XImageProducer.hxx>
#include <cppo/supportsservice.hxx>

namespace reportdesign
{
using rtl::OUString;

namespace
{
// Implements the image control as a thin layer over the shared report component base, which
// receives the traits and the set of absent names. Both constructors run init, which binds the
// control's own three properties to its typed accessors in the property table. Generic calls by
// name therefore end in the same getters and setters as direct interface calls. The static name
// and service functions feed the component table in module.cxx, and createClone asks a factory for
// the same service.
constexpr ComponentTraits IMAGE_CONTROL{ChangeNotify::WhenDifferent, true, RID_STR_IMAGECONTROL};

// Everything of the control format but the background, the vertical alignment and the
// hyperlink, and the master and detail fields.
std::set<OUString> imageAbsent()
{
    std::set<OUString> aAbsent = characterFormatNames();
    aAbsent.insert({u"MasterFields", u"DetailFields"});
    return aAbsent;
}
} // namespace

OImageControl::OImageControl(const orv::Reference<orv::XComponentContext>& xContext)
    : OReportComponentBase(xContext, IMAGE_CONTROL, imageAbsent())
{
    init();
}

OImageControl::OImageControl(const orv::Reference<orv::XComponentContext>& xContext,
                             const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                             orv::Reference<drawing::XShape>& xShape)
    : OReportComponentBase(xContext, IMAGE_CONTROL, imageAbsent())
{
    init();
    attachShape(xFactory, xShape);
}

// Both constructors must run this: the table throws UnknownPropertyException for a name that was
// never added. The lambdas capture this, so the table must not be used after the control is gone.
void OImageControl::init()
{
    // clang-format off
    m_aProps.add<OUString>(u"ImageURL", [this] { return getImageURL(); }, [this](OUString s) { setImageURL(s); });
    m_aProps.add<bool>(u"ScaleImage", [this] { return getScaleImage(); }, [this](bool b) { setScaleImage(b); });
    m_aProps.add<bool>(u"PreserveIRI", [this] { return getPreserveIRI(); }, [this](bool b) { setPreserveIRI(b); });
    // clang-format on
}

orv::Reference<orv::XInterface>
OImageControl::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The class reaches XInterface through more than one base, so the cast picks the path by way
    // of XImageControl; a direct conversion would be ambiguous.
    return static_cast<report::XImageControl*>(new OImageControl(xContext));
}

OUString OImageControl::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.OImageControl";
}

orv::Sequence<OUString> OImageControl::getSupportedServiceNames_Static()
{
    return {u"com.tav.quor.report.ImageControl"};
}

OUString OImageControl::getImageURL()
{
    return get(u"ImageURL", m_sImageURL);
}
// The name passed on must be spelled as in init, since listeners and lookups are keyed by it.
void OImageControl::setImageURL(const OUString& s)
{
    set(u"ImageURL", m_sImageURL, s);
}
bool OImageControl::getScaleImage()
{
    return get(u"ScaleImage", m_bScaleImage);
}
void OImageControl::setScaleImage(bool b)
{
    set(u"ScaleImage", m_bScaleImage, b);
}
bool OImageControl::getPreserveIRI()
{
    return get(u"PreserveIRI", m_bPreserveIRI);
}
void OImageControl::setPreserveIRI(bool b)
{
    set(u"PreserveIRI", m_bPreserveIRI, b);
}

orv::Reference<com::tav::quor::awt::XImageProducer> OImageControl::getImageProducer()
{
    return {};
}

orv::Reference<util::XCloneable> OImageControl::createClone()
{
    // The service name has to stay equal to the one in getSupportedServiceNames_Static.
    // QUERY_THROW turns a result without XCloneable into an exception instead of an empty
    // reference.
    return orv::Reference<util::XCloneable>(
        cloneThroughFactory(u"com.tav.quor.report.ImageControl"), orv::QUERY_THROW);
}

OUString OImageControl::getImplementationName()
{
    // Answering from the static function keeps the instance and its entry in the component table
    // in agreement.
    return getImplementationName_Static();
}

bool OImageControl::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> OImageControl::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

} // namespace reportdesign
