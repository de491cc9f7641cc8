// The functions report formulas can call, as the report engine's evaluator knows them: their
// categories, arguments and descriptions, for the designer's function manager.
#pragma once

#include <rtl/ustring.hxx>

#include <vector>

namespace rptui
{

struct FormulaFunctionArgument
{
    rtl::OUString sName;
    rtl::OUString sDescription;
    bool bOptional = false;
};

struct FormulaFunctionInfo
{
    rtl::OUString sName;
    /** Index into formulaFunctionCategories(). */
    sal_Int32 nCategory = 0;
    rtl::OUString sDescription;
    std::vector<FormulaFunctionArgument> aArguments;
};

struct FormulaFunctionCategory
{
    rtl::OUString sName;
    /** Indexes into formulaFunctions(), in the category's order. */
    std::vector<sal_Int32> aFunctions;
};

const std::vector<FormulaFunctionCategory>& formulaFunctionCategories();
const std::vector<FormulaFunctionInfo>& formulaFunctions();

/** The function of that name (any case, as the evaluator reads names); null when the engine
    has none. */
const FormulaFunctionInfo* findFormulaFunction(const rtl::OUString& rName);

/** "NAME(first; second)", optional arguments in brackets. */
rtl::OUString formulaFunctionSignature(const FormulaFunctionInfo& rFunction);

/** The call of the function with the argument texts, the empty ones at the end left out:
    "IF([QTY] > 3;'many';'few')". */
rtl::OUString createFormulaFunctionCall(const FormulaFunctionInfo& rFunction,
                                        const std::vector<rtl::OUString>& rArguments);

} // namespace rptui
