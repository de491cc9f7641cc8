// Resource managers over the office's UI strings (office::ResourceManager): a module's texts
// by number, for a locale.
//
// The office keeps one text directory and one user-interface language; a manager answers from
// the module's file there whatever locale it was made for (the locale is kept for callers).
// A missing text reads as the placeholder "[<module>:<number>]", which IsAvailable tells apart.

#pragma once

#include <com/tav/quor/lang/Locale.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <string>

namespace office
{
class ResourceManager;
}

class ResId;

typedef sal_uInt32 RESOURCE_TYPE;
inline constexpr RESOURCE_TYPE RSC_NOTYPE = 0x0000;
inline constexpr RESOURCE_TYPE RSC_STRING = 0x0100;

class ResMgr
{
public:
    /** A manager for the module prefixName ("qd", "vov", ...), or null without a name. */
    static ResMgr*
    CreateResMgr(const char* prefixName,
                 const com::tav::quor::lang::Locale& locale = com::tav::quor::lang::Locale());
    ~ResMgr();

    ResMgr(const ResMgr&) = delete;
    ResMgr& operator=(const ResMgr&) = delete;

    const std::string& GetModuleName() const { return maModule; }
    const com::tav::quor::lang::Locale& GetLocale() const { return maLocale; }

    /** The text of a string resource, or the placeholder when the module has none. */
    rtl::OUString ReadString(sal_uInt32 id, bool* found = nullptr) const;
    bool IsAvailable(const ResId& id) const;
    /** The system path of the image resource, empty when the module has none of the id. */
    std::string FindImageFile(sal_uInt32 id) const;
    bool IsAvailable(sal_uInt32 id) const;

private:
    ResMgr(std::string module, const com::tav::quor::lang::Locale& locale);
    office::ResourceManager& manager() const;

    std::string maModule;
    com::tav::quor::lang::Locale maLocale;
};

/** A manager of strings only, for callers that need nothing but texts. */
class SimpleResMgr
{
public:
    SimpleResMgr(const char* prefixName, const com::tav::quor::lang::Locale& locale);
    static SimpleResMgr*
    Create(const char* prefixName,
           const com::tav::quor::lang::Locale& locale = com::tav::quor::lang::Locale());

    rtl::OUString ReadString(sal_uInt32 id) const;
    bool IsAvailable(RESOURCE_TYPE type, sal_uInt32 id) const;

private:
    std::unique_ptr<ResMgr> mpResMgr;
};
