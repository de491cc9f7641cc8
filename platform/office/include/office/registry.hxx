// The office's registry: a tree of keys with typed values, kept in one file.
#pragma once

#include <com/tav/quor/registry/XSimpleRegistry.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace office
{
inline constexpr char16_t SIMPLE_REGISTRY_IMPLEMENTATION[] =
    u"com.tav.quor.comp.office.SimpleRegistry";
inline constexpr char16_t SIMPLE_REGISTRY_SERVICE[] = u"com.tav.quor.registry.SimpleRegistry";

// A registry object that is not open yet. open("") gives a registry that lives in memory only.
com::tav::quor::orv::Reference<com::tav::quor::registry::XSimpleRegistry> createSimpleRegistry();

// Opens (with create, a missing file becomes an empty registry); throws InvalidRegistryException
// naming the file, and the line for a file that does not parse.
com::tav::quor::orv::Reference<com::tav::quor::registry::XSimpleRegistry>
openSimpleRegistry(const rtl::OUString& urlOrPath, bool readOnly, bool create);

// Writes pending changes of one of our registries to its file now; other registries and
// in-memory ones are left alone. Changes are also written by close() and when the last
// reference goes.
void flushRegistry(
    const com::tav::quor::orv::Reference<com::tav::quor::registry::XSimpleRegistry>& registry);

// While one lives, flushRegistry leaves one of our registries' changes pending; the last one to
// be released writes them, once: registering a program folder of libraries writes the file once
// rather than once a library. release() reports a failed write; the destructor logs it.
class HeldFlushes
{
public:
    explicit HeldFlushes(
        const com::tav::quor::orv::Reference<com::tav::quor::registry::XSimpleRegistry>& registry);
    ~HeldFlushes();
    HeldFlushes(const HeldFlushes&) = delete;
    HeldFlushes& operator=(const HeldFlushes&) = delete;
    void release();

private:
    com::tav::quor::orv::Reference<com::tav::quor::registry::XSimpleRegistry> m_xRegistry;
};
} // namespace office
