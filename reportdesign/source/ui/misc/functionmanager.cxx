// The formula dialog's view of the report engine's functions.
#include <misc/functionmanager.hxx>

#include <reportjob/formulafunctions.hxx>

namespace rptui
{
using rtl::OUString;

// Presents the report engine's function tables to the formula dialog as objects made on first
// request and then kept. A lookup by name and a lookup through a category both end in
// FunctionManager::getOrCreateFunction, so they give the same description object for a function.
// The manager's maps own the objects, and callers get plain pointers that are valid while the
// manager lives. Descriptions and categories keep references to the manager, to each other and to
// engine table entries, so those must outlive them.
FunctionDescription::FunctionDescription(const FunctionCategory& rCategory,
                                         const FormulaFunctionInfo& rFunction)
    : m_rCategory(rCategory), m_rFunction(rFunction)
{
}

OUString FunctionDescription::getFunctionName() const
{
    return m_rFunction.sName;
}

OUString FunctionDescription::getDescription() const
{
    return m_rFunction.sDescription;
}

OUString FunctionDescription::getSignature() const
{
    return formulaFunctionSignature(m_rFunction);
}

OUString FunctionDescription::getFormula(const std::vector<OUString>& rArguments) const
{
    return createFormulaFunctionCall(m_rFunction, rArguments);
}

sal_uInt32 FunctionDescription::getParameterCount() const
{
    return static_cast<sal_uInt32>(m_rFunction.aArguments.size());
}

OUString FunctionDescription::getParameterName(sal_uInt32 nPos) const
{
    // The position is checked before the array is indexed: with two arguments, 0 and 1 give names
    // and 2 gives an empty string.
    return nPos < getParameterCount() ? m_rFunction.aArguments[nPos].sName : OUString();
}

OUString FunctionDescription::getParameterDescription(sal_uInt32 nPos) const
{
    return nPos < getParameterCount() ? m_rFunction.aArguments[nPos].sDescription : OUString();
}

bool FunctionDescription::isParameterOptional(sal_uInt32 nPos) const
{
    return nPos < getParameterCount() && m_rFunction.aArguments[nPos].bOptional;
}

// The engine category must be a valid index, as it is used here unchecked. The function count is
// read once and bounds later calls of getFunction.
FunctionCategory::FunctionCategory(const FunctionManager& rOwner, sal_uInt32 nNumber,
                                   sal_Int32 nEngineCategory)
    : m_rOwner(rOwner), m_nNumber(nNumber), m_nEngineCategory(nEngineCategory),
      m_nFunctionCount(
          static_cast<sal_uInt32>(formulaFunctionCategories()[nEngineCategory].aFunctions.size()))
{
}

const FunctionDescription* FunctionCategory::getFunction(sal_uInt32 nPos) const
{
    if (nPos >= m_nFunctionCount)
        return nullptr;
    // The category lists indexes into the engine's function table, and the manager turns such an
    // index into the shared description.
    return m_rOwner.getOrCreateFunction(
        formulaFunctionCategories()[m_nEngineCategory].aFunctions[nPos]);
}

OUString FunctionCategory::getName() const
{
    return formulaFunctionCategories()[m_nEngineCategory].sName;
}

sal_uInt32 FunctionManager::getCount() const
{
    return static_cast<sal_uInt32>(formulaFunctionCategories().size());
}

const FunctionCategory* FunctionManager::getCategory(sal_uInt32 nPos) const
{
    if (nPos >= getCount())
        return nullptr;
    return getOrCreateCategory(static_cast<sal_Int32>(nPos));
}

const FunctionCategory* FunctionManager::getOrCreateCategory(sal_Int32 nEngineCategory) const
{
    const OUString aName = formulaFunctionCategories()[nEngineCategory].sName;
    auto it = m_aCategoryIndex.find(aName);
    if (it != m_aCategoryIndex.end())
        return it->second.get();
    // The number shown is one more than the engine's index, so engine category 0 becomes number 1.
    auto pCategory =
        std::make_shared<FunctionCategory>(*this, nEngineCategory + 1, nEngineCategory);
    m_aCategoryIndex.emplace(aName, pCategory);
    if (m_aCategoriesByPos.size() <= static_cast<size_t>(nEngineCategory))
        m_aCategoriesByPos.resize(nEngineCategory + 1);
    m_aCategoriesByPos[nEngineCategory] = pCategory;
    return pCategory.get();
}

const FunctionDescription* FunctionManager::getOrCreateFunction(sal_Int32 nEngineFunction) const
{
    const FormulaFunctionInfo& rInfo = formulaFunctions()[nEngineFunction];
    auto it = m_aFunctionsByName.find(rInfo.sName);
    if (it != m_aFunctionsByName.end())
        return it->second.get();
    // The category comes first because the description stores a reference to it.
    const FunctionCategory* pCategory = getOrCreateCategory(rInfo.nCategory);
    auto pFunction = std::make_shared<FunctionDescription>(*pCategory, rInfo);
    m_aFunctionsByName.emplace(rInfo.sName, pFunction);
    return pFunction.get();
}

const FunctionDescription* FunctionManager::getFunctionByName(const OUString& rName) const
{
    const FormulaFunctionInfo* pInfo = findFormulaFunction(rName);
    if (!pInfo)
        return nullptr;
    // The found entry lies in the engine's contiguous function table, so its distance from the
    // start is its index: the entry at start + 5 gives 5.
    return getOrCreateFunction(static_cast<sal_Int32>(pInfo - formulaFunctions().data()));
}

// Takes a plain integer, so values outside Token are possible and end in the default branch.
sal_Unicode FunctionManager::getSingleToken(sal_Int32 eToken)
{
    switch (eToken)
    {
    case OPEN:
        return u'(';
    case CLOSE:
        return u')';
    case SEPARATOR:
        return u';';
    case ARRAY_OPEN:
        return u'{';
    case ARRAY_CLOSE:
        return u'}';
    default:
        return u'\0';
    }
}
} // namespace rptui
