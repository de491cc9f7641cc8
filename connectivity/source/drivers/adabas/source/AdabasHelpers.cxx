// Small helpers of the Adabas driver: typed property reads, disposal and empty SQL errors.
#include <adabas/AdabasHelpers.hxx>

#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>

namespace connectivity::adabas
{

namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;

// Reads an integer property only if its type has at most 32 bits. Other types, 64-bit and floating
// ones included, give false and leave rResult alone, so callers can preset a default.
bool integerOf32Bits(const orv::Any& rValue, sal_Int32& rResult)
{
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_BYTE:
    case orv::TypeClass_SHORT:
    case orv::TypeClass_UNSIGNED_SHORT:
    case orv::TypeClass_LONG:
        return rValue >>= rResult;
    case orv::TypeClass_UNSIGNED_LONG:
    {
        sal_uInt32 n = 0;
        if (!(rValue >>= n))
            return false;
        // The bits are kept, so values above 2147483647 turn negative: 4294967295 becomes -1.
        rResult = sal_Int32(n);
        return true;
    }
    default:
        return false;
    }
}

rtl::OUString propertyName(sal_Int32 nId)
{
    return dbtools::OPropertyMap::getNameByIndex(nId);
}

rtl::OUString getStringProperty(const orv::Reference<beans::XPropertySet>& xSet, sal_Int32 nId)
{
    // If the value does not convert to a string, the result is the empty string.
    rtl::OUString s;
    xSet->getPropertyValue(propertyName(nId)) >>= s;
    return s;
}

sal_Int32 getIntProperty(const orv::Reference<beans::XPropertySet>& xSet, sal_Int32 nId)
{
    // A value that does not convert gives 0, which the caller cannot tell from a stored 0.
    sal_Int32 n = 0;
    xSet->getPropertyValue(propertyName(nId)) >>= n;
    return n;
}

bool getBoolProperty(const orv::Reference<beans::XPropertySet>& xSet, sal_Int32 nId)
{
    bool b = false;
    xSet->getPropertyValue(propertyName(nId)) >>= b;
    return b;
}

void disposeComponent(const orv::Reference<orv::XInterface>& xObject)
{
    orv::Reference<lang::XComponent> xComponent(xObject, orv::QUERY);
    // Objects that do not offer XComponent are left as they are.
    if (xComponent.is())
        xComponent->dispose();
}

// For failures that have no text to report: message, context and state are empty and the code is
// 0.
void throwEmptySQLException()
{
    throw qdbc::SQLException(rtl::OUString(), orv::Reference<orv::XInterface>(), rtl::OUString(), 0,
                             orv::Any());
}

} // namespace connectivity::adabas
