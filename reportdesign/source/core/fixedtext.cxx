// The fixed text control: a constant label.
#include "fixedtext.hxx"

#include "strings.hxx"

#include <cppo/supportsservice.hxx>

namespace reportdesign
{
using rtl::OUString;

namespace
{
// Provides the label control: a report component with one property of its own, Label, and without
// the data binding properties. Both constructors register Label through init, and the second one
// also takes over a drawing shape. Notices, locking and cloning are left to the shared base.
constexpr ComponentTraits FIXED_TEXT{ChangeNotify::WhenDifferent, true, RID_STR_FIXEDTEXT};
}

// The listed names are those of data binding, which a constant text has no use for. The other
// constructor must pass the same list, or the two forms would differ in their properties.
OFixedText::OFixedText(const orv::Reference<orv::XComponentContext>& xContext)
    : OReportComponentBase(xContext, FIXED_TEXT, {u"DataField", u"MasterFields", u"DetailFields"})
{
    init();
}

OFixedText::OFixedText(const orv::Reference<orv::XComponentContext>& xContext,
                       const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                       orv::Reference<drawing::XShape>& xShape)
    : OReportComponentBase(xContext, FIXED_TEXT, {u"DataField", u"MasterFields", u"DetailFields"})
{
    init();
    // Follows init, so the property table is complete before the shape is attached.
    attachShape(xFactory, xShape);
}

void OFixedText::init()
{
    // Access by name goes through getLabel and setLabel, so it behaves like a direct call.
    m_aProps.add<OUString>(
        u"Label", [this] { return getLabel(); }, [this](OUString s) { setLabel(s); });
}

orv::Reference<orv::XInterface>
OFixedText::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<report::XFixedText*>(new OFixedText(xContext));
}

OUString OFixedText::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.OFixedText";
}

orv::Sequence<OUString> OFixedText::getSupportedServiceNames_Static()
{
    return {u"com.tav.quor.report.FixedText"};
}

OUString OFixedText::getLabel()
{
    return get(u"Label", m_sLabel);
}

void OFixedText::setLabel(const OUString& s)
{
    set(u"Label", m_sLabel, s);
}

orv::Reference<util::XCloneable> OFixedText::createClone()
{
    // Asks for the service name that getSupportedServiceNames_Static returns; the two must stay
    // equal. QUERY_THROW turns a missing copy into an exception, so callers do not get an empty
    // reference.
    return orv::Reference<util::XCloneable>(cloneThroughFactory(u"com.tav.quor.report.FixedText"),
                                            orv::QUERY_THROW);
}

OUString OFixedText::getImplementationName()
{
    return getImplementationName_Static();
}

bool OFixedText::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> OFixedText::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

} // namespace reportdesign
