// The help page addresses of the database windows, with the office's language and help system.
#include <misc/helpurl.hxx>

#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <ucbhelper/content.hxx>
#include <utilkit/configitem.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
OUString configuredText(const OUString& rNode, const OUString& rName)
{
    utl::ConfigItem aItem(rNode);
    OUString aText;
    aItem.GetProperties(orv::Sequence<OUString>{rName})[0] >>= aText;
    return aText;
}
} // namespace

void AppendHelpLanguageAndSystem(OUString& rURL, bool bQuestionMark)
{
    OUString aLanguage = configuredText(u"org.lumivex.Setup/L10N", u"ooLocale");
    if (aLanguage.isEmpty())
        aLanguage = u"en";
    // The help pages tell the systems apart by their key bindings and paths; this one is "UNIX"
    // unless the help options say otherwise.
    OUString aSystem = configuredText(u"org.lumivex.Office.Common/Help", u"System");
    if (aSystem.isEmpty())
        aSystem = u"UNIX";
    rURL +=
        OUString(bQuestionMark ? u"?" : u"&") + u"Language=" + aLanguage + u"&System=" + aSystem;
}

bool GetHelpAnchor(const OUString& rURL, OUString& rAnchor)
{
    try
    {
        // The main address: the content has no fragment.
        const sal_Int32 nHash = rURL.indexOf(u'#');
        ucbhelper::Content aContent;
        if (!ucbhelper::Content::create(nHash < 0 ? rURL : rURL.copy(0, nHash), {}, aContent))
            return false;
        OUString aAnchor;
        if (!(aContent.getPropertyValue(u"AnchorName") >>= aAnchor) || aAnchor.isEmpty())
            return false;
        rAnchor = aAnchor;
        return true;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

OUString CreateHelpURL(const OUString& rModule, sal_uInt32 nHelpId)
{
    OUString aURL = u"vnd.tav.quor.help://" + rModule + u"/" + OUString::number(nHelpId);
    OUString aProbe = aURL;
    AppendHelpLanguageAndSystem(aProbe, true);
    OUString aAnchor;
    const bool bAnchor = GetHelpAnchor(aProbe, aAnchor);
    AppendHelpLanguageAndSystem(aURL, true);
    if (bAnchor)
        aURL += u"#" + aAnchor;
    return aURL;
}

} // namespace dared
