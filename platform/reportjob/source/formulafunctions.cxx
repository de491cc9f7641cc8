// The function list of report formulas; it names exactly what the evaluator computes.
#include <reportjob/formulafunctions.hxx>

namespace rptui
{
using rtl::OUString;

namespace
{
// The values index the category list built in formulaFunctionCategories, so both must keep the
// same order: PAGE is 2 and u"Page" stands third.
enum Category : sal_Int32
{
    LOGICAL,
    DATE_AND_TIME,
    PAGE,
};

FormulaFunctionArgument required(const char16_t* pName, const char16_t* pDescription)
{
    // The last member is the bOptional flag that formulaFunctionSignature reads to decide on
    // brackets.
    return {pName, pDescription, false};
}

FormulaFunctionArgument optional(const char16_t* pName, const char16_t* pDescription)
{
    return {pName, pDescription, true};
}
} // namespace

const std::vector<FormulaFunctionInfo>& formulaFunctions()
{
    // Built on the first call and kept, so pointers and indices into it stay valid. Names must be
    // in capitals, because findFormulaFunction raises only the name it is given. A new entry also
    // needs a row in the parser's table and a branch in Evaluator::call.
    static const std::vector<FormulaFunctionInfo> aFunctions{
        {u"AND",
         LOGICAL,
         u"TRUE when every argument is true.",
         {required(u"Logical value 1", u"The first condition."),
          optional(u"Logical value 2", u"Further conditions, separated by semicolons.")}},
        {u"FALSE", LOGICAL, u"The logical value FALSE.", {}},
        {u"IF",
         LOGICAL,
         u"The second argument when the test is true, else the third.",
         {required(u"Test", u"The condition to test."),
          required(u"Then value", u"The result when the test is true."),
          optional(u"Otherwise value", u"The result when the test is false (FALSE if none).")}},
        {u"NOT",
         LOGICAL,
         u"The opposite of a logical value.",
         {required(u"Logical value", u"The condition to turn round.")}},
        {u"NOW", DATE_AND_TIME, u"The date and time the report run started.", {}},
        {u"OR",
         LOGICAL,
         u"TRUE when at least one argument is true.",
         {required(u"Logical value 1", u"The first condition."),
          optional(u"Logical value 2", u"Further conditions, separated by semicolons.")}},
        {u"PAGECOUNT", PAGE, u"The number of pages of the report's output.", {}},
        {u"PAGENUMBER", PAGE, u"The number of the page the field is printed on.", {}},
        {u"TODAY", DATE_AND_TIME, u"The date the report run started.", {}},
        {u"TRUE", LOGICAL, u"The logical value TRUE.", {}},
    };
    return aFunctions;
}

const std::vector<FormulaFunctionCategory>& formulaFunctionCategories()
{
    // The lambda fills the list once, at the first call.
    static const std::vector<FormulaFunctionCategory> aCategories = []
    {
        std::vector<FormulaFunctionCategory> a{
            {u"Logical", {}}, {u"Date and Time", {}}, {u"Page", {}}};
        const std::vector<FormulaFunctionInfo>& rFunctions = formulaFunctions();
        // Categories hold indices into formulaFunctions(), in its order: Page gets 6 and 7, Date
        // and Time gets 4 and 8.
        for (size_t i = 0; i < rFunctions.size(); ++i)
            a[rFunctions[i].nCategory].aFunctions.push_back(static_cast<sal_Int32>(i));
        return a;
    }();
    return aCategories;
}

// Blanks around the name and its case don't matter: " and " finds AND. The pointer is into the
// static list, so the caller doesn't own it; null means no such function.
const FormulaFunctionInfo* findFormulaFunction(const OUString& rName)
{
    const OUString aUpper = rName.trim().toAsciiUpperCase();
    for (const FormulaFunctionInfo& r : formulaFunctions())
        if (r.sName == aUpper)
            return &r;
    return nullptr;
}

// For IF this gives "IF(Test; Then value; [Otherwise value])".
OUString formulaFunctionSignature(const FormulaFunctionInfo& rFunction)
{
    OUString a = rFunction.sName + u"(";
    for (size_t i = 0; i < rFunction.aArguments.size(); ++i)
    {
        const FormulaFunctionArgument& r = rFunction.aArguments[i];
        if (i)
            a += u"; ";
        a += r.bOptional ? u"[" + r.sName + u"]" : r.sName;
    }
    return a + u")";
}

OUString createFormulaFunctionCall(const FormulaFunctionInfo& rFunction,
                                   const std::vector<OUString>& rArguments)
{
    size_t nCount = rArguments.size();
    // Drops blank arguments from the end only, so unused optional ones leave no stray semicolons:
    // "a", "b", "" gives IF(a;b). A blank one before a filled one keeps its place, so later
    // arguments don't shift.
    while (nCount && rArguments[nCount - 1].trim().isEmpty())
        --nCount;
    OUString a = rFunction.sName + u"(";
    for (size_t i = 0; i < nCount; ++i)
        a += (i ? u";" : u"") + rArguments[i].trim();
    return a + u")";
}

} // namespace rptui
