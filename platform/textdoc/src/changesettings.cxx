// The document's properties: for recorded changes whether they are recorded and marked, which
// text the view shows, all of them accepted or rejected at once; whether tags are shown; the
// host's named settings; and the author of new changes, read from the office's user profile.
#include "textapi.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <comphelper/propertysethelper.hxx>

#include <algorithm>
#include <iterator>

namespace textdoc
{
namespace
{
std::u16string profileText(const OUString& r)
{
    return std::u16string(r.getStr(), std::size_t(r.getLength()));
}

[[noreturn]] void wrongValue(const OUString& rName)
{
    throw lang::IllegalArgumentException(u"Wrong value for " + rName, {}, 1);
}
// A list written adds its entries, each replacing the one of its name; a list of anything but
// named values is refused whole.
void setHostProperties(DocumentCore& rCore, const orv::Any& rValue, const OUString& rName)
{
    orv::Sequence<beans::PropertyValue> aValues;
    if (!(rValue >>= aValues))
    {
        orv::Sequence<orv::Any> aAnys;
        if (!(rValue >>= aAnys))
            wrongValue(rName);
        aValues = orv::Sequence<beans::PropertyValue>(aAnys.getLength());
        for (sal_Int32 i = 0; i < aAnys.getLength(); ++i)
            if (!(aAnys[i] >>= aValues.getArray()[i]))
                wrongValue(rName);
    }
    for (const beans::PropertyValue& rNew : aValues)
    {
        auto it =
            std::find_if(rCore.hostProperties.begin(), rCore.hostProperties.end(),
                         [&rNew](const beans::PropertyValue& r) { return r.Name == rNew.Name; });
        if (it == rCore.hostProperties.end())
            rCore.hostProperties.push_back(rNew);
        else
            *it = rNew;
    }
}
} // namespace

orv::Reference<beans::XPropertySetInfo> changePropertyInfo()
{
    static const comphelper::PropertyMapEntry aEntries[] = {
        {u"RecordChanges", 0, orv::typeOf<bool>(), 0, 0},
        {u"ShowChanges", 0, orv::typeOf<bool>(), 0, 0},
        {u"RedlineDisplayType", 0, orv::typeOf<sal_Int16>(), 0, 0},
        {u"RedlineAcceptReject", 0, orv::typeOf<bool>(), 0, 0},
        {u"TagShow", 0, orv::typeOf<bool>(), 0, 0},
        {u"Properties", 0, orv::typeOf<orv::Sequence<beans::PropertyValue>>(), 0, 0},
    };
    static const orv::Reference<beans::XPropertySetInfo> xInfo(
        new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
    return xInfo;
}

// RedlineDisplayType: 1 the text after the changes, 2 the changes marked, 3 the text before
// them. Writing RedlineAcceptReject accepts (true) or rejects (false) every change of the body
// and the tables' cells.
void setChangeProperty(DocumentCore& rCore, const OUString& rName, const orv::Any& rValue,
                       cppo::OWeakObject* pContext)
{
    bool bFlag = false;
    if (rName == u"Properties")
    {
        setHostProperties(rCore, rValue, rName);
        return;
    }
    if (rName == u"RedlineDisplayType")
    {
        sal_Int32 n = 0;
        if (!(rValue >>= n) || n < 1 || n > 3)
            wrongValue(rName);
        rCore.redlineDisplay = sal_Int16(n);
        return;
    }
    if (rName != u"RecordChanges" && rName != u"ShowChanges" && rName != u"RedlineAcceptReject" &&
        rName != u"TagShow")
        throw beans::UnknownPropertyException(rName, pContext);
    if (!(rValue >>= bFlag))
        wrongValue(rName);
    if (rName == u"RecordChanges")
        rCore.pData->recordChanges = bFlag;
    else if (rName == u"ShowChanges")
        rCore.showChanges = bFlag;
    else if (rName == u"TagShow")
        rCore.tagShow = bFlag;
    else
    {
        // Every text: the body, its tables' cells and its frames' texts, and theirs.
        std::vector<TextBody*> aTexts{rCore.pData->body.get()};
        for (std::size_t i = 0; i < aTexts.size(); ++i)
            for (const auto& p : aTexts[i]->innerTexts())
                aTexts.push_back(p.get());
        bool bAny = false;
        for (TextBody* p : aTexts)
        {
            bAny = bAny || !p->changes.empty();
            bFlag ? p->acceptAllChanges() : p->rejectAllChanges();
        }
        if (bAny)
            rCore.changed();
    }
}

orv::Any changeProperty(const DocumentCore& rCore, const OUString& rName,
                        cppo::OWeakObject* pContext)
{
    if (rName == u"RecordChanges")
        return orv::Any(rCore.pData->recordChanges);
    if (rName == u"ShowChanges")
        return orv::Any(rCore.showChanges);
    if (rName == u"RedlineDisplayType")
        return orv::Any(rCore.redlineDisplay);
    if (rName == u"RedlineAcceptReject") // an action, not a state
        return orv::Any(false);
    if (rName == u"TagShow")
        return orv::Any(rCore.tagShow);
    if (rName == u"Properties")
        return orv::Any(orv::Sequence<beans::PropertyValue>(
            rCore.hostProperties.data(), sal_Int32(rCore.hostProperties.size())));
    throw beans::UnknownPropertyException(rName, pContext);
}

// "givenname" and "sn" of /org.lumivex.UserProfile/Data, joined by a space.
std::u16string userProfileAuthor(const orv::Reference<orv::XComponentContext>& xContext)
{
    if (!xContext.is())
        return {};
    try
    {
        orv::Reference<lang::XMultiServiceFactory> xProvider(
            xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.configuration.ConfigurationProvider", xContext),
            orv::QUERY);
        if (!xProvider.is())
            return {};
        orv::Sequence<orv::Any> aArgs{orv::Any(beans::PropertyValue(
            u"nodepath", 0, orv::Any(OUString(u"/org.lumivex.UserProfile/Data")),
            beans::PropertyState_DIRECT_VALUE))};
        orv::Reference<container::XNameAccess> xData(
            xProvider->createInstanceWithArguments(
                u"com.tav.quor.configuration.ConfigurationAccess", aArgs),
            orv::QUERY);
        if (!xData.is())
            return {};
        OUString aGiven;
        OUString aSurname;
        xData->getByName(u"givenname") >>= aGiven;
        xData->getByName(u"sn") >>= aSurname;
        if (aGiven.isEmpty() || aSurname.isEmpty())
            return profileText(aGiven + aSurname);
        return profileText(aGiven + u" " + aSurname);
    }
    catch (const orv::Exception&)
    {
        return {}; // an office without the profile records changes without an author
    }
}
} // namespace textdoc
