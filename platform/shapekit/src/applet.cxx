// The stream an applet object keeps: what its container saves and what runs it both read it.
#include <shapekit/applet.hxx>

namespace
{
// Tabs and line breaks would split a value; a class, address or parameter has none.
rtl::OUString oneField(const rtl::OUString& r)
{
    return r.replaceAll(u"\n", u"").replaceAll(u"\r", u"").replaceAll(u"\t", u"");
}
} // namespace

rtl::OUString QvxDescribeApplet(const QvxApplet& r)
{
    rtl::OUString aText = u"Code=" + oneField(r.aCode) + u"\nCodeBase=" + oneField(r.aCodeBase) +
                          u"\nName=" + oneField(r.aName) + u"\n";
    for (const auto& [aKey, aValue] : r.aParameters)
        aText += u"Param=" + oneField(aKey) + u"\t" + oneField(aValue) + u"\n";
    return aText;
}

QvxApplet QvxParseApplet(const rtl::OUString& rText)
{
    QvxApplet aApplet;
    sal_Int32 nIndex = 0;
    while (nIndex >= 0)
    {
        const rtl::OUString aLine = rText.getToken(0, u'\n', nIndex);
        const sal_Int32 nEquals = aLine.indexOf(u'=');
        if (nEquals < 0)
            continue;
        const rtl::OUString aKey = aLine.copy(0, nEquals), aValue = aLine.copy(nEquals + 1);
        if (aKey == u"Code")
            aApplet.aCode = aValue;
        else if (aKey == u"CodeBase")
            aApplet.aCodeBase = aValue;
        else if (aKey == u"Name")
            aApplet.aName = aValue;
        else if (aKey == u"Param")
        {
            const sal_Int32 nTab = aValue.indexOf(u'\t');
            aApplet.aParameters.emplace_back(nTab < 0 ? aValue : aValue.copy(0, nTab),
                                             nTab < 0 ? rtl::OUString() : aValue.copy(nTab + 1));
        }
    }
    return aApplet;
}
