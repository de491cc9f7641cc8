#include <dbcommon/sortindex.hxx>

#include <algorithm>
#include <numeric>

namespace connectivity
{

std::unique_ptr<OKeyValue> OKeyValue::createKeyValue(sal_Int32 nPos)
{
    return std::make_unique<OKeyValue>(nPos);
}

void OKeyValue::pushKey(const ORowSetValueDecoratorRef& rValue)
{
    m_aKeys.push_back(rValue.is() ? rValue->getValue() : ORowSetValue());
}

void OKeyValue::pushKey(const ORowSetValue& rValue)
{
    m_aKeys.push_back(rValue);
}

OSortIndex::OSortIndex(std::vector<OKeyType> aKeyTypes, std::vector<TAscendingOrder> aAscending)
    : m_aKeyTypes(std::move(aKeyTypes)), m_aAscending(std::move(aAscending))
{
    // Missing directions mean ascending.
    m_aAscending.resize(m_aKeyTypes.size(), TAscendingOrder::ASC);
}

OSortIndex::~OSortIndex() = default;

void OSortIndex::AddKeyValue(std::unique_ptr<OKeyValue> pKeyValue)
{
    if (pKeyValue)
        m_aKeyValues.push_back(std::move(pKeyValue));
}

sal_Int32 OSortIndex::compare(const OKeyValue& a, const OKeyValue& b) const
{
    static const ORowSetValue s_aNull;
    for (std::size_t i = 0; i < m_aKeyTypes.size(); ++i)
    {
        if (m_aKeyTypes[i] == OKeyType::None)
            continue;
        const ORowSetValue& x = i < a.getKeyCount() ? a.getKeyValue(i) : s_aNull;
        const ORowSetValue& y = i < b.getKeyCount() ? b.getKeyValue(i) : s_aNull;
        sal_Int32 n = 0;
        if (x.isNull() || y.isNull())
            n = x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
        else if (m_aKeyTypes[i] == OKeyType::String)
            n = x.getString().compareTo(y.getString());
        else
        {
            double fx = x.getDouble(), fy = y.getDouble();
            n = fx < fy ? -1 : (fy < fx ? 1 : 0);
        }
        if (n != 0)
            return m_aAscending[i] == TAscendingOrder::DESC ? -n : n;
    }
    return 0;
}

rtl::Reference<OKeySet> OSortIndex::CreateKeySet()
{
    std::vector<std::size_t> aOrder(m_aKeyValues.size());
    std::iota(aOrder.begin(), aOrder.end(), std::size_t(0));
    std::stable_sort(aOrder.begin(), aOrder.end(),
                     [this](std::size_t a, std::size_t b)
                     { return compare(*m_aKeyValues[a], *m_aKeyValues[b]) < 0; });
    rtl::Reference<OKeySet> xSet(new OKeySet);
    xSet->get().reserve(aOrder.size());
    for (std::size_t i : aOrder)
        xSet->get().push_back(m_aKeyValues[i]->getValue());
    xSet->setFrozen();
    return xSet;
}

} // namespace connectivity
