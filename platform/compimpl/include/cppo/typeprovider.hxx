// Implementation ids made on first use and collections of types for getTypes.
#pragma once

#include <initializer_list>
#include <vector>

#include <cppo/detail/base.hxx>

namespace cppo
{

/** A 16-byte implementation id, made on first use under the global mutex. */
class OImplementationId
{
public:
    explicit OImplementationId(bool bUseEthernetAddress = true)
        : m_bUseEthernetAddress(bUseEthernetAddress)
    {
    }
    OImplementationId(const OImplementationId&) = delete;
    OImplementationId& operator=(const OImplementationId&) = delete;
    ~OImplementationId();

    orv::Sequence<sal_Int8> getImplementationId() const;

private:
    bool m_bUseEthernetAddress;
    mutable orv::Sequence<sal_Int8>* m_pSeq = nullptr;
};

/** Collects types (single types and sequences of types) in the order given, for getTypes. */
class OTypeCollection
{
public:
    template <class... A> explicit OTypeCollection(const A&... rArgs) { (append(rArgs), ...); }

    orv::Sequence<orv::Type> getTypes() const
    {
        return orv::Sequence<orv::Type>(m_aTypes.data(), static_cast<sal_Int32>(m_aTypes.size()));
    }

private:
    void append(const orv::Type& rType) { m_aTypes.push_back(rType); }
    void append(const orv::Sequence<orv::Type>& rTypes)
    {
        for (sal_Int32 i = 0; i < rTypes.getLength(); ++i)
            m_aTypes.push_back(rTypes[i]);
    }

    std::vector<orv::Type> m_aTypes;
};

} // namespace cppo
