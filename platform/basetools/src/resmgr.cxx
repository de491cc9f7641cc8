// The resource managers: texts and images of a module read from the office's one text directory.
#include <basetools/resid.hxx>
#include <basetools/resmgr.hxx>

#include <office/resource.hxx>

ResMgr::ResMgr(std::string module, const com::tav::quor::lang::Locale& locale)
    : maModule(std::move(module)), maLocale(locale)
{
}

ResMgr::~ResMgr() = default;

// The module name is needed for each lookup, so a null or empty one gives no manager. The caller
// owns the object returned.
ResMgr* ResMgr::CreateResMgr(const char* prefixName, const com::tav::quor::lang::Locale& locale)
{
    if (!prefixName || !*prefixName)
        return nullptr;
    return new ResMgr(prefixName, locale);
}

office::ResourceManager& ResMgr::manager() const
{
    // The office keeps one text directory and one language; every locale reads from it.
    return office::getResourceManager();
}

// Passes found on to the office's manager, which looks the id up under this module's name.
rtl::OUString ResMgr::ReadString(sal_uInt32 id, bool* found) const
{
    return manager().getString(maModule, id, found);
}

bool ResMgr::IsAvailable(sal_uInt32 id) const
{
    return manager().findString(maModule, id).has_value();
}

// An image that is not found gives an empty name, not an error.
std::string ResMgr::FindImageFile(sal_uInt32 id) const
{
    return manager().findImageFile(maModule, id).value_or(std::string());
}

bool ResMgr::IsAvailable(const ResId& id) const
{
    return IsAvailable(id.GetId());
}

// Without a manager the text is a placeholder made from the id, so the missing text can be
// recognised by its number.
rtl::OUString ResId::toString() const
{
    if (!mpResMgr)
        return office::ResourceManager::placeholder("", mnId);
    return mpResMgr->ReadString(mnId);
}

SimpleResMgr::SimpleResMgr(const char* prefixName, const com::tav::quor::lang::Locale& locale)
    : mpResMgr(ResMgr::CreateResMgr(prefixName, locale))
{
}

// Tests the name before building anything, because the constructor itself would accept an empty
// name and keep a null manager. The caller owns the result.
SimpleResMgr* SimpleResMgr::Create(const char* prefixName,
                                   const com::tav::quor::lang::Locale& locale)
{
    if (!prefixName || !*prefixName)
        return nullptr;
    return new SimpleResMgr(prefixName, locale);
}

rtl::OUString SimpleResMgr::ReadString(sal_uInt32 id) const
{
    // An object constructed directly with an empty name has no manager; it answers with an empty
    // text, where ResId::toString gives a placeholder.
    if (!mpResMgr)
        return rtl::OUString();
    return mpResMgr->ReadString(id);
}

// Answers for strings and for requests without a type. Other resource types are reported as not
// available, even if the id exists.
bool SimpleResMgr::IsAvailable(RESOURCE_TYPE type, sal_uInt32 id) const
{
    if (type != RSC_STRING && type != RSC_NOTYPE)
        return false;
    return mpResMgr && mpResMgr->IsAvailable(id);
}
