// Implementation ids and the class data of the helpers: the interfaces an instantiation answers.
#include <cppo/detail/classdata.hxx>

#include <algorithm>

#include <osl/mutex.hxx>
#include <rtl/uuid.h>

#include "typesupport.hxx"

namespace cppo
{

OImplementationId::~OImplementationId()
{
    delete m_pSeq;
}

orv::Sequence<sal_Int8> OImplementationId::getImplementationId() const
{
    orv::Sequence<sal_Int8>* p = __atomic_load_n(&m_pSeq, __ATOMIC_ACQUIRE);
    if (!p)
    {
        osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
        p = m_pSeq;
        if (!p)
        {
            p = new orv::Sequence<sal_Int8>(16);
            rtl_createUuid(reinterpret_cast<sal_uInt8*>(p->getArray()), nullptr,
                           m_bUseEthernetAddress);
            __atomic_store_n(&m_pSeq, p, __ATOMIC_RELEASE);
        }
    }
    return *p;
}

namespace detail
{

ClassData::ClassData(std::initializer_list<orv::Type> aDeclared,
                     std::initializer_list<orv::Type> aExtra)
{
    const orv::Type aInterface = typeOf<orv::XInterface>();
    std::size_t nProvider = 0;
    for (const orv::Type& rDeclared : aDeclared)
    {
        for (orv::Type aType = rDeclared; !isVoid(aType) && !(aType == aInterface);
             aType = interfaceBaseOf(aType))
        {
            // A base shared by two declared interfaces is answered by the first.
            if (std::find(m_aQueryTypes.begin(), m_aQueryTypes.end(), aType) != m_aQueryTypes.end())
                continue;
            m_aQueryTypes.push_back(aType);
            m_aProvider.push_back(nProvider);
        }
        ++nProvider;
    }
    std::vector<orv::Type> aAll(m_aQueryTypes);
    for (const orv::Type& rExtra : aExtra)
        if (std::find(aAll.begin(), aAll.end(), rExtra) == aAll.end())
            aAll.push_back(rExtra);
    m_aTypes = orv::Sequence<orv::Type>(aAll.data(), static_cast<sal_Int32>(aAll.size()));
}

bool ClassData::query(const orv::Type& rType, orv::XInterface* const* ppInterfaces,
                      orv::Any& rRet) const
{
    for (std::size_t i = 0; i < m_aQueryTypes.size(); ++i)
    {
        if (m_aQueryTypes[i] == rType)
        {
            // Interfaces inherit singly, so a declared interface's pointer is also the pointer of
            // each of its bases.
            setInterface(rRet, ppInterfaces[m_aProvider[i]], rType);
            return true;
        }
    }
    return false;
}

} // namespace detail

} // namespace cppo
