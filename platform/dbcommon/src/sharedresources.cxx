// The drivers' error texts by number, read from the installed resources, with their placeholders
// filled.
#include <dbcommon/sharedresources.hxx>

#include <office/resource.hxx>
#include <osl/module.hxx>
#include <rtl/ustrbuf.hxx>

#include <memory>
#include <mutex>

namespace connectivity
{

namespace
{

// Looks up driver texts and image paths by number and fills in the $name$ placeholders of the
// texts. Lookups go first to the office resource manager and then to a second manager, built on
// first need over the resource directory beside this library. That directory is found through the
// address of the empty function here, which lies inside the library. Substitution works on the
// text found, and placeholders that got no value are cut out last.
void anchor() {}

// The texts installed with the library: <directory of the library>/resource/<lang>/cnr.res.
office::ResourceManager& installedTexts()
{
    static std::unique_ptr<office::ResourceManager> s_pManager;
    static std::once_flag s_aOnce;
    // Concurrent first callers wait here until one of them has built the manager; later calls skip
    // the block.
    std::call_once(s_aOnce,
                   []
                   {
                       rtl::OUString aLibrary;
                       rtl::OUString aDirectory;
                       // If the library's URL can't be found, or has no slash, aDirectory stays
                       // empty and the manager is still created, so the reference returned below
                       // has an object behind it.
                       if (osl::Module::getUrlFromAddress(
                               reinterpret_cast<oslGenericFunction>(&anchor), aLibrary))
                       {
                           sal_Int32 nSlash = aLibrary.lastIndexOf('/');
                           if (nSlash >= 0)
                               aDirectory = aLibrary.copy(0, nSlash) + u"/resource";
                       }
                       s_pManager = std::make_unique<office::ResourceManager>(aDirectory);
                   });
    return *s_pManager;
}

bool isPlaceholderChar(sal_Unicode c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

rtl::OUString dropLeftOverPlaceholders(const rtl::OUString& rText)
{
    rtl::OUStringBuffer aBuf(rText.getLength());
    sal_Int32 i = 0;
    const sal_Int32 n = rText.getLength();
    while (i < n)
    {
        if (rText[i] == '$')
        {
            sal_Int32 j = i + 1;
            while (j < n && isPlaceholderChar(rText[j]))
                ++j;
            // Only letters or underscores closed by a second '$' count as a placeholder. "Table
            // $tab$ costs $5" loses "$tab$" but keeps "$5", and "$$" stays because no name lies
            // between the signs.
            if (j < n && j > i + 1 && rText[j] == '$')
            {
                i = j + 1;
                continue;
            }
        }
        aBuf.append(rText[i]);
        ++i;
    }
    return aBuf.makeStringAndClear();
}

} // namespace

rtl::OUString SharedResources::getResourceString(sal_uInt32 nId) const
{
    if (auto aText = office::getResourceManager().findString(moduleName(), nId))
        return *aText;
    return installedTexts().getString(moduleName(), nId);
}

std::string SharedResources::getImageFile(ResourceId::ImageId eId) const
{
    const auto nId = static_cast<sal_uInt32>(eId);
    if (auto aPath = office::getResourceManager().findImageFile(moduleName(), nId))
        return *aPath;
    // An image that neither manager knows gives an empty string.
    return installedTexts().findImageFile(moduleName(), nId).value_or(std::string());
}

rtl::OUString SharedResources::getResourceStringWithSubstitution(
    sal_uInt32 nId, std::initializer_list<Substitution> aSubstitutions) const
{
    rtl::OUString aText = getResourceString(nId);
    // Pairs are applied in list order, each to the result of the one before. The placeholder is
    // matched as passed, so it must include its '$' signs.
    for (const Substitution& rSub : aSubstitutions)
        aText = aText.replaceAll(rtl::OUString::createFromAscii(rSub.first), rSub.second);
    return dropLeftOverPlaceholders(aText);
}

rtl::OUString SharedResources::getResourceStringWithSubstitution(sal_uInt32 nId,
                                                                 const char* pPlaceholder,
                                                                 const rtl::OUString& rValue) const
{
    // The braces make a one-element list, which selects the list overload above.
    return getResourceStringWithSubstitution(nId, {Substitution(pPlaceholder, rValue)});
}

rtl::OUString SharedResources::getResourceStringWithSubstitution(sal_uInt32 nId,
                                                                 const char* pPlaceholder1,
                                                                 const rtl::OUString& rValue1,
                                                                 const char* pPlaceholder2,
                                                                 const rtl::OUString& rValue2) const
{
    return getResourceStringWithSubstitution(
        nId, {Substitution(pPlaceholder1, rValue1), Substitution(pPlaceholder2, rValue2)});
}

} // namespace connectivity
