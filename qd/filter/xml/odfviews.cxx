// The views' settings in settings.xml: each view a map entry of typed config items.

#include "odfdrawn.hxx"
#include "odfmodel.hxx"

#include <odfio/base64.hxx>

#include <charconv>
#include <limits>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
using ViewSettings = orv::Sequence<beans::PropertyValue>;

namespace qd::odf
{
namespace
{
// Turns view settings into typed config items and back, one list of items per view. Export chooses
// the type name from the type the value holds and writes the value as text; import chooses the
// parser by that name, so the names on both sides have to agree for a value to survive. An entry
// that cannot be converted is dropped alone, while its view stays in place, which keeps the views'
// number and order.
template <class T> std::string number(T n)
{
    return std::to_string(n);
}

// The whole text as a number of the type's range.
template <class T> bool readNumber(const std::string& rText, orv::Any& rValue)
{
    // Parsed in 64 bits whatever T is, so that the range test can refuse "40000" for a short
    // instead of wrapping it.
    sal_Int64 n = 0;
    const auto [pEnd, eError] = std::from_chars(rText.data(), rText.data() + rText.size(), n);
    // Parsing stops at the first character that is no digit, so the end must be reached too:
    // "12px" is refused, and so is empty text. The value is untouched on failure.
    if (eError != std::errc() || pEnd != rText.data() + rText.size() ||
        n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
        return false;
    // The cast fixes the type the Any will hold, which is what a later export switches on.
    rValue <<= T(n);
    return true;
}

bool exportItem(const beans::PropertyValue& r, odfio::ConfigItem& rItem)
{
    rItem.aName = utf8(r.Name);
    bool b = false;
    rtl::OUString s;
    orv::Sequence<sal_Int8> aBytes;
    switch (r.Value.getValueTypeClass())
    {
    case orv::TypeClass_BOOLEAN:
        r.Value >>= b;
        rItem = {rItem.aName, "boolean", b ? "true" : "false"};
        return true;
    case orv::TypeClass_SHORT:
        rItem = {rItem.aName, "short", number(r.Value.get<sal_Int16>())};
        return true;
    // The names shift against the type classes: the 32-bit LONG is written as "int", and "long" is
    // the 64-bit HYPER.
    case orv::TypeClass_LONG:
        rItem = {rItem.aName, "int", number(r.Value.get<sal_Int32>())};
        return true;
    case orv::TypeClass_HYPER:
        rItem = {rItem.aName, "long", number(r.Value.get<sal_Int64>())};
        return true;
    case orv::TypeClass_STRING:
        r.Value >>= s;
        rItem = {rItem.aName, "string", utf8(s)};
        return true;
    case orv::TypeClass_SEQUENCE:
        // Other sequences reach this case as well; those that do not extract as bytes are left
        // out.
        if (!(r.Value >>= aBytes))
            return false;
        rItem = {rItem.aName, "base64Binary",
                 odfio::EncodeBase64(aBytes.getConstArray(), aBytes.getLength())};
        return true;
    default:
        return false;
    }
}

bool importItem(const odfio::ConfigItem& r, orv::Any& rValue)
{
    if (r.aType == "boolean")
    {
        // Text such as "1" or "TRUE" drops the item rather than reading as false.
        if (r.aValue != "true" && r.aValue != "false")
            return false;
        rValue <<= r.aValue == "true";
        return true;
    }
    if (r.aType == "short")
        return readNumber<sal_Int16>(r.aValue, rValue);
    if (r.aType == "int")
        return readNumber<sal_Int32>(r.aValue, rValue);
    if (r.aType == "long")
        return readNumber<sal_Int64>(r.aValue, rValue);
    if (r.aType == "string")
    {
        rValue <<= rtl::OUString::fromUtf8(r.aValue);
        return true;
    }
    if (r.aType == "base64Binary")
    {
        orv::Sequence<sal_Int8> aBytes;
        if (!odfio::DecodeBase64(r.aValue, aBytes))
            return false;
        rValue <<= aBytes;
        return true;
    }
    return false;
}
} // namespace

std::vector<std::vector<odfio::ConfigItem>> ExportViews(const std::vector<ViewSettings>& rViews)
{
    std::vector<std::vector<odfio::ConfigItem>> aOut;
    for (const ViewSettings& rView : rViews)
    {
        // Added before its items are known, so a view with nothing to export still yields an empty
        // list.
        std::vector<odfio::ConfigItem>& rItems = aOut.emplace_back();
        // A fresh item for each property, since a failed export leaves its name already set.
        for (const beans::PropertyValue& r : rView)
            if (odfio::ConfigItem aItem; exportItem(r, aItem))
                rItems.push_back(std::move(aItem));
    }
    return aOut;
}

std::vector<ViewSettings> ImportViews(const std::vector<std::vector<odfio::ConfigItem>>& rViews)
{
    std::vector<ViewSettings> aOut;
    for (const std::vector<odfio::ConfigItem>& rItems : rViews)
    {
        std::vector<beans::PropertyValue> aView;
        for (const odfio::ConfigItem& r : rItems)
        {
            beans::PropertyValue aValue;
            aValue.Name = rtl::OUString::fromUtf8(r.aName);
            if (importItem(r, aValue.Value))
                aView.push_back(std::move(aValue));
        }
        aOut.emplace_back(aView.data(), sal_Int32(aView.size()));
    }
    return aOut;
}
} // namespace qd::odf
