// Reads the host's layout of registered implementations from the registry and copies key trees.
#include "registrations.hxx"

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <com/tav/quor/registry/RegistryValueType.hxx>
#include <cppo/exception.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace reg = com::tav::quor::registry;
using rtl::OUString;

namespace office
{
namespace
{
std::vector<OUString> subkeyNames(const orv::Reference<reg::XRegistryKey>& key, const OUString& sub)
{
    std::vector<OUString> names;
    orv::Reference<reg::XRegistryKey> child = key->openKey(sub);
    if (!child.is())
        return names;
    for (const OUString& name : child->getKeyNames())
        names.push_back(keyBaseName(name));
    return names;
}

OUString asciiValue(const orv::Reference<reg::XRegistryKey>& key, const OUString& sub)
{
    orv::Reference<reg::XRegistryKey> child = key->openKey(sub);
    if (!child.is() || child->getValueType() != reg::RegistryValueType_ASCII)
        return OUString();
    return child->getAsciiValue();
}
} // namespace

OUString keyBaseName(const OUString& keyName)
{
    sal_Int32 slash = keyName.lastIndexOf(u'/');
    return slash < 0 ? keyName : keyName.copy(slash + 1);
}

std::vector<Registration> readRegistrations(const orv::Reference<reg::XSimpleRegistry>& registry)
{
    std::vector<Registration> out;
    if (!registry.is() || !registry->isValid())
        return out;
    try
    {
        orv::Reference<reg::XRegistryKey> impls =
            registry->getRootKey()->openKey(u"/IMPLEMENTATIONS");
        if (!impls.is())
            return out;
        for (const orv::Reference<reg::XRegistryKey>& key : impls->openKeys())
        {
            Registration r;
            r.implementation = keyBaseName(key->getKeyName());
            r.services = subkeyNames(key, u"ORV/SERVICES");
            r.singletons = subkeyNames(key, u"ORV/SINGLETONS");
            r.location = asciiValue(key, u"ORV/LOCATION");
            r.activator = asciiValue(key, u"ORV/ACTIVATOR");
            out.push_back(std::move(r));
        }
    }
    catch (const reg::InvalidRegistryException&)
    {
        // A registry closed meanwhile holds nothing to activate.
        cppo::logDroppedException();
    }
    std::sort(out.begin(), out.end(),
              [](const Registration& a, const Registration& b)
              { return a.implementation < b.implementation; });
    return out;
}

orv::Reference<reg::XRegistryKey>
openImplementationKey(const orv::Reference<reg::XSimpleRegistry>& registry,
                      const OUString& implementation)
{
    if (!registry.is() || !registry->isValid())
        return {};
    try
    {
        orv::Reference<reg::XRegistryKey> impls =
            registry->getRootKey()->openKey(u"/IMPLEMENTATIONS");
        return impls.is() ? impls->openKey(implementation) : orv::Reference<reg::XRegistryKey>();
    }
    catch (const reg::InvalidRegistryException&)
    {
        cppo::logDroppedException();
        return {};
    }
}

bool sameKeyTree(const orv::Reference<reg::XRegistryKey>& a,
                 const orv::Reference<reg::XRegistryKey>& b)
{
    if (a->getValueType() != b->getValueType())
        return false;
    switch (a->getValueType())
    {
    case reg::RegistryValueType_LONG:
        if (a->getLongValue() != b->getLongValue())
            return false;
        break;
    case reg::RegistryValueType_ASCII:
        if (a->getAsciiValue() != b->getAsciiValue())
            return false;
        break;
    case reg::RegistryValueType_STRING:
        if (a->getStringValue() != b->getStringValue())
            return false;
        break;
    case reg::RegistryValueType_BINARY:
        if (!(a->getBinaryValue() == b->getBinaryValue()))
            return false;
        break;
    case reg::RegistryValueType_LONGLIST:
        if (!(a->getLongListValue() == b->getLongListValue()))
            return false;
        break;
    case reg::RegistryValueType_ASCIILIST:
        if (!(a->getAsciiListValue() == b->getAsciiListValue()))
            return false;
        break;
    case reg::RegistryValueType_STRINGLIST:
        if (!(a->getStringListValue() == b->getStringListValue()))
            return false;
        break;
    default:
        break;
    }
    auto aKeys = a->openKeys();
    auto bKeys = b->openKeys();
    if (aKeys.getLength() != bKeys.getLength())
        return false;
    // Subkeys come sorted by name from both.
    for (sal_Int32 i = 0; i < aKeys.getLength(); ++i)
        if (keyBaseName(aKeys[i]->getKeyName()) != keyBaseName(bKeys[i]->getKeyName()) ||
            !sameKeyTree(aKeys[i], bKeys[i]))
            return false;
    return true;
}

void copyKeyTree(const orv::Reference<reg::XRegistryKey>& source,
                 const orv::Reference<reg::XRegistryKey>& target)
{
    switch (source->getValueType())
    {
    case reg::RegistryValueType_NOT_DEFINED:
        break;
    case reg::RegistryValueType_LONG:
        target->setLongValue(source->getLongValue());
        break;
    case reg::RegistryValueType_ASCII:
        target->setAsciiValue(source->getAsciiValue());
        break;
    case reg::RegistryValueType_STRING:
        target->setStringValue(source->getStringValue());
        break;
    case reg::RegistryValueType_BINARY:
        target->setBinaryValue(source->getBinaryValue());
        break;
    case reg::RegistryValueType_LONGLIST:
        target->setLongListValue(source->getLongListValue());
        break;
    case reg::RegistryValueType_ASCIILIST:
        target->setAsciiListValue(source->getAsciiListValue());
        break;
    case reg::RegistryValueType_STRINGLIST:
        target->setStringListValue(source->getStringListValue());
        break;
    default:
        break;
    }
    for (const orv::Reference<reg::XRegistryKey>& child : source->openKeys())
        copyKeyTree(child, target->createKey(keyBaseName(child->getKeyName())));
}
} // namespace office
