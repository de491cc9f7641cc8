// The report engine's functions as the formula dialog shows them: categories made on first
// request, each function's description and arguments, the tokens of a call.
#pragma once

#include <rtl/ustring.hxx>

#include <map>
#include <memory>
#include <vector>

namespace rptui
{
struct FormulaFunctionInfo;
class FunctionManager;
class FunctionCategory;

class FunctionDescription
{
public:
    FunctionDescription(const FunctionCategory& rCategory, const FormulaFunctionInfo& rFunction);

    rtl::OUString getFunctionName() const;
    const FunctionCategory& getCategory() const { return m_rCategory; }
    rtl::OUString getDescription() const;
    rtl::OUString getSignature() const;
    /** The call made from the argument texts. */
    rtl::OUString getFormula(const std::vector<rtl::OUString>& rArguments) const;
    sal_uInt32 getParameterCount() const;
    /** Empty at or beyond the count. */
    rtl::OUString getParameterName(sal_uInt32 nPos) const;
    rtl::OUString getParameterDescription(sal_uInt32 nPos) const;
    /** False at or beyond the count. */
    bool isParameterOptional(sal_uInt32 nPos) const;

private:
    const FunctionCategory& m_rCategory;
    const FormulaFunctionInfo& m_rFunction;
};

class FunctionCategory
{
public:
    FunctionCategory(const FunctionManager& rOwner, sal_uInt32 nNumber, sal_Int32 nEngineCategory);

    const FunctionManager& getFunctionManager() const { return m_rOwner; }
    sal_uInt32 getCount() const { return m_nFunctionCount; }
    /** Null at or beyond the count. */
    const FunctionDescription* getFunction(sal_uInt32 nPos) const;
    /** 1-based. */
    sal_uInt32 getNumber() const { return m_nNumber; }
    rtl::OUString getName() const;

private:
    const FunctionManager& m_rOwner;
    sal_uInt32 m_nNumber;
    sal_Int32 m_nEngineCategory;
    sal_uInt32 m_nFunctionCount;
    mutable std::vector<std::shared_ptr<FunctionDescription>> m_aFunctions;
};

class FunctionManager
{
public:
    enum Token
    {
        OPEN,
        CLOSE,
        SEPARATOR,
        ARRAY_OPEN,
        ARRAY_CLOSE,
    };

    sal_uInt32 getCount() const;
    /** Null beyond the count. */
    const FunctionCategory* getCategory(sal_uInt32 nPos) const;
    /** Null for a name the engine does not know. */
    const FunctionDescription* getFunctionByName(const rtl::OUString& rName) const;
    /** The character of a call's token, '\0' for any other kind. */
    static sal_Unicode getSingleToken(sal_Int32 eToken);

    /** The function's description, made once. */
    const FunctionDescription* getOrCreateFunction(sal_Int32 nEngineFunction) const;

private:
    const FunctionCategory* getOrCreateCategory(sal_Int32 nEngineCategory) const;

    mutable std::map<rtl::OUString, std::shared_ptr<FunctionCategory>> m_aCategoryIndex;
    mutable std::vector<std::shared_ptr<FunctionCategory>> m_aCategoriesByPos;
    mutable std::map<rtl::OUString, std::shared_ptr<FunctionDescription>> m_aFunctionsByName;
};
} // namespace rptui
