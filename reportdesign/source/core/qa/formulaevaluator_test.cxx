// Report formulas evaluated against a row: they see the row's fields and the report's
// functions, and nothing else.

#include <conditionalexpression.hxx>
#include <formulaevaluator.hxx>
#include <reportjob/calendar.hxx>
#include <reportjob/formulaparser.hxx>
#include <reportjob/formulafunctions.hxx>

#include <rtl/ustrbuf.hxx>

#include <gtest/gtest.h>

#include <commalocale.hxx>

#include <clocale>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

using rptui::FormulaValue;
using rtl::OUString;

namespace
{
namespace formulaevaluatortest
{
// Turns an OUString into UTF-8 so that gtest can compare and print it. Callers also pass char16_t
// literals, which convert to OUString on the way in. The result is built from a C string, so text
// after an embedded NUL would be cut off.
std::string str(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// An in-memory scope whose public maps a test fills directly. Fields and functions sit in separate
// maps, so the same name may exist in both. Keys match exactly, case included.
class RowScope : public rptui::FormulaScope
{
public:
    std::map<OUString, FormulaValue> fields;
    std::map<OUString, FormulaValue> functions;
    // Left unset, it stands for a scope in which no report runs, and TODAY() is then refused.
    std::optional<double> runTime;
    std::optional<double> getRunTime() const override { return runTime; }
    // Answers 3 for the page number and 7 for the other page field. The two differ so that a
    // mix-up of PAGENUMBER() and PAGECOUNT() shows in the result. It always has a value, so page
    // functions never fail for want of one here.
    std::optional<FormulaValue> getPageField(PageField e) const override
    {
        return FormulaValue::number(e == PageNumber ? 3 : 7);
    }
    // The return value says whether the name exists, not whether it holds anything. A field stored
    // as an empty FormulaValue still returns true, which is why [Note] evaluates to EMPTY while
    // the absent [Salary] is an error.
    bool getFieldValue(const OUString& rName, FormulaValue& rValue) const override
    {
        return find(fields, rName, rValue);
    }
    bool getFunctionValue(const OUString& rName, FormulaValue& rValue) const override
    {
        return find(functions, rName, rValue);
    }

private:
    // Shared by both lookups. On a miss rValue stays as the caller left it, so it may be read only
    // after a true result.
    static bool find(const std::map<OUString, FormulaValue>& rMap, const OUString& rName,
                     FormulaValue& rValue)
    {
        auto it = rMap.find(rName);
        if (it == rMap.end())
            return false;
        rValue = it->second;
        return true;
    }
};

// Returns a fresh scope on each call, so a test that changes its copy, such as by clearing
// runTime, leaves the others alone. The run time counts days from 1899-12-30: 45351 is the date
// and .75 of a day is 18:00.
RowScope sampleRow()
{
    RowScope aScope;
    // 2024-02-29 18:00, the run's start.
    aScope.runTime = 45351.75;
    aScope.fields[u"Amount"] = FormulaValue::number(42);
    aScope.fields[u"Country"] = FormulaValue::text(u"Norway");
    // Present but empty, unlike a name that was never added.
    aScope.fields[u"Note"] = FormulaValue();
    aScope.functions[u"SumAmount"] = FormulaValue::number(1000);
    return aScope;
}

// The value as the test tables write it: numbers plainly, texts quoted, TRUE/FALSE, EMPTY.
std::string show(const FormulaValue& v)
{
    // Numbers go through std::to_string, which writes six decimals, so 7 shows as 7.000000 and
    // expectations have to be written the same way. It uses the decimal point of the current C
    // locale. Quotes inside a text are not doubled, so the text say "hi" simply gains one outer
    // pair.
    switch (v.eKind)
    {
    case FormulaValue::Empty:
        return "EMPTY";
    case FormulaValue::Number:
        return std::to_string(v.fNumber);
    case FormulaValue::Text:
        return "\"" + str(v.sText) + "\"";
    case FormulaValue::Boolean:
        // A Boolean keeps its truth in fNumber, with any nonzero value being true.
        return v.fNumber != 0 ? "TRUE" : "FALSE";
    }
    return "?";
}

// Each row is one formula with the shown form of its value. For example, -[Amount] / 4 is -42 / 4,
// hence -10.5.
TEST(FormulaEvaluator, ComputesOverTheRowAndTheFunctions)
{
    const RowScope aScope = sampleRow();
    struct Row
    {
        const char16_t* formula;
        std::string expected;
    };
    // Some rows pin rules that are easy to break. An empty field equals both 0 and the empty text.
    // The & operator writes 42 as 42, without show()'s six decimals. Function names are read in
    // either case. An IF whose test fails and which has no third argument gives FALSE, not EMPTY.
    const Row aRows[] = {
        {u"1 + 2 * 3", std::to_string(7.0)},
        {u"(1 + 2) * 3", std::to_string(9.0)},
        {u"-[Amount] / 4", std::to_string(-10.5)},
        {u"[Amount] * 2 - 4", std::to_string(80.0)},
        {u"2.5e1", std::to_string(25.0)},
        {u"[SumAmount] - [Amount]", std::to_string(958.0)},
        {u"[Country] & \"/\" & [Amount]", "\"Norway/42\""},
        {u"\"say \"\"hi\"\"\"", "\"say \"hi\"\""},
        {u"[Note]", "EMPTY"},
        {u"[Note] = 0", "TRUE"},
        {u"[Note] = \"\"", "TRUE"},
        {u"[Country] = \"Norway\"", "TRUE"},
        {u"[Country] < \"Oslo\"", "TRUE"},
        {u"1 <> 1", "FALSE"},
        {u"2 >= 2", "TRUE"},
        {u"and(TRUE(); 1 < 2)", "TRUE"},
        {u"OR(FALSE(); 0)", "FALSE"},
        {u"NOT(0)", "TRUE"},
        // The minimum and maximum of the report functions.
        {u"IF([Amount] < 50;[Amount];50)", std::to_string(42.0)},
        {u"IF([Amount] > 50;[Amount];50)", std::to_string(50.0)},
        {u"IF(1 > 2; \"a\")", "FALSE"},
        // The filled comparison templates evaluate as conditions.
        {u"AND( ( [Amount] ) >= ( 1 ); ( [Amount] ) <= ( 50 ) )", "TRUE"},
        {u"NOT( AND( ( [Amount] ) >= ( 1 ); ( [Amount] ) <= ( 50 ) ) )", "FALSE"},
        {u"( [Amount] ) > ( 100 )", "FALSE"},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.formula));
        OUString aError;
        auto v = rptui::evaluateFormula(r.formula, aScope, aError);
        // Has to stop the test on failure, since the next line dereferences v. The evaluator's own
        // error is printed as the reason.
        ASSERT_TRUE(v) << str(aError);
        EXPECT_EQ(show(*v), r.expected);
    }
}

// A process whose numeric locale writes decimal commas (a macro or a library may set it)
// still reads a formula's numbers with their full stop, and prints them so.
TEST(FormulaEvaluator, NumbersReadTheSameWhateverTheProcesssLocale)
{
    // Must stay in scope for the whole test, because everything below is meant to run under the
    // comma locale.
    const quortest::CommaLocale aLocale;
    ASSERT_TRUE(aLocale.isActive()) << quortest::CommaLocale::MISSING;
    // Asks the C library itself which decimal point is in force. Were it still a full stop, the
    // checks below would pass without showing anything about commas.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    const RowScope aScope = sampleRow();
    // Results are compared as doubles and not through show(), whose std::to_string would write a
    // comma here. The row 1.e-1 covers a full stop followed directly by an exponent, and 0.25 * 42
    // gives 10.5.
    const struct
    {
        const char16_t* pFormula;
        double fExpected;
    } aRows[] = {{u"1.5 + 2", 3.5}, {u"0.25 * [Amount]", 10.5}, {u"2.5e1", 25.0}, {u"1.e-1", 0.1}};
    for (const auto& r : aRows)
    {
        SCOPED_TRACE(str(r.pFormula));
        OUString aError;
        const auto v = rptui::evaluateFormula(r.pFormula, aScope, aError);
        ASSERT_TRUE(v) << str(aError);
        ASSERT_EQ(v->eKind, FormulaValue::Number);
        EXPECT_DOUBLE_EQ(v->fNumber, r.fExpected);
    }
    // A comma is no decimal separator of a formula.
    OUString aError;
    EXPECT_FALSE(rptui::evaluateFormula(u"1,5 + 2", aScope, aError));
    // Writing numbers is checked along two routes: printing parsed tokens back as a formula, and
    // turning a computed value into text with formulaText.
    std::vector<rptui::FormulaToken> aTokens;
    rptui::FormulaParseError aParseError;
    ASSERT_TRUE(rptui::FormulaParser().parseFormula(u"0.5*[Amount]", aTokens, aParseError));
    EXPECT_EQ(str(rptui::FormulaParser().printFormula(aTokens)), "0.5 * [Amount]");
    EXPECT_EQ(str(rptui::formulaText(FormulaValue::number(2.5))), "2.5");
}

// Temporal values are day numbers with the time as a fraction of a day: 0.5 is 12:00 and 0.75 is
// 18:00. Comparing one with a text works on either side of the operator if the text is an ISO date
// or time.
TEST(FormulaEvaluator, DatesOfTheDataCompareWithTheirIsoTextAndComputeAsDayNumbers)
{
    RowScope aScope;
    aScope.fields[u"Day"] =
        FormulaValue::temporal(rptui::dayNumberOf(2024, 2, 29), FormulaValue::DateValue);
    aScope.fields[u"Sold"] =
        FormulaValue::temporal(rptui::dayNumberOf(2024, 2, 29) + 0.5, FormulaValue::DateTimeValue);
    aScope.fields[u"At"] = FormulaValue::temporal(0.75, FormulaValue::TimeValue);
    struct Row
    {
        const char16_t* formula;
        std::string expected;
    };
    // Joining with an empty text forces the value into its text form, which shows that date, date
    // with time and time each print differently. A date with time is accepted with a blank or a T
    // between its parts. Adding 1 to day 45351 yields the plain number 45352.
    const Row aRows[] = {
        {u"[Day] = \"2024-02-29\"", "TRUE"},
        {u"[Day] < \"2024-03-01\"", "TRUE"},
        {u"[Sold] > \"2024-02-29 11:59:59\"", "TRUE"},
        {u"\"2024-02-29T12:00:00\" = [Sold]", "TRUE"},
        {u"[At] = \"18:00:00\"", "TRUE"},
        {u"[Day] & \"\"", "\"2024-02-29\""},
        {u"[Sold] & \"\"", "\"2024-02-29 12:00:00\""},
        {u"[At] & \"\"", "\"18:00:00\""},
        {u"[Day] + 1", std::to_string(45352.0)}, // 1899-12-30 is day 0
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.formula));
        OUString aError;
        auto v = rptui::evaluateFormula(r.formula, aScope, aError);
        ASSERT_TRUE(v) << str(aError);
        EXPECT_EQ(show(*v), r.expected);
    }
    // A text that is no date stays a text compared with a number.
    for (const char16_t* pFormula : {u"[Day] = \"2024-02-30\"", u"[Day] = \"29.02.2024\"",
                                     u"[Sold] = \"2024-02-29 24:00:00\""})
    {
        // The three texts fail for different reasons: a day that February lacks, an order that is
        // not ISO, and an hour past 23. Each must end in an error, because a quiet FALSE would
        // hide the mistyped date from whoever wrote the formula.
        SCOPED_TRACE(str(pFormula));
        OUString aError;
        EXPECT_FALSE(rptui::evaluateFormula(pFormula, aScope, aError));
        EXPECT_NE(str(aError).find("a text compared with a number"), std::string::npos)
            << str(aError);
    }
}

TEST(FormulaEvaluator, RefusesWhatTheScopeDoesNotHold)
{
    const RowScope aScope = sampleRow();
    struct Row
    {
        const char16_t* formula;
        const char* message; // part of the error
    };
    // The rows mix errors found while parsing, such as a missing bracket, with errors that need
    // the row's values, such as 1 / (42 - 42). A bare Amount is read as a function name and
    // reported in upper case, since fields are reached only through brackets.
    const Row aRows[] = {
        // No name outside the row and the functions is reachable.
        {u"[Salary]", "no field or function [Salary]"},
        {u"SHELL(\"rm -rf /\")", "unknown function SHELL"},
        {u"WEBSERVICE(\"http://127.0.0.1/\")", "unknown function WEBSERVICE"},
        {u"INDIRECT(\"A1\")", "unknown function INDIRECT"},
        {u"Amount", "\"(\" expected after AMOUNT"},
        {u"[Amount", "\"]\" expected"},
        {u"(1 + 2", "\")\" expected"},
        {u"\"open", "closing quote"},
        {u"1 +", "formula ends early"},
        {u"1 2", "unexpected text"},
        {u"1 / ([Amount] - 42)", "division by zero"},
        {u"[Country] * 2", "text where a number is needed"},
        {u"[Country] > 1", "a text compared with a number"},
        {u"NOT(1; 2)", "NOT needs one argument"},
        {u"IF(TRUE())", "IF needs two or three arguments"},
        {u"1e999", "bad number"},
        {u"#", "unexpected character"},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.formula));
        OUString aError;
        EXPECT_FALSE(rptui::evaluateFormula(r.formula, aScope, aError));
        EXPECT_NE(str(aError).find(r.message), std::string::npos) << str(aError);
        // The position is required of evaluation errors as well as parse errors, so a division by
        // zero also says where it happened.
        EXPECT_NE(str(aError).find("at position"), std::string::npos) << str(aError);
    }
}

TEST(FormulaEvaluator, DeepNestingIsRefusedNotOverflowed)
{
    // One level past the bound is refused with the reason: without the bound such a formula
    // evaluates (and a deep enough one overflows the stack), so the first refused depth shows
    // the guard at work for parentheses and signs alike.
    const RowScope aScope = sampleRow();
    const int nMax = rptui::MAX_FORMULA_NESTING;
    // Puts nDepth openers before a 1 and as many closers after it. With a depth of 3, parentheses
    // give (((1))) and signs, whose closer is empty, give ---1.
    auto nested = [](int nDepth, const char16_t* pOpen, const char16_t* pClose)
    {
        rtl::OUStringBuffer aBuf;
        for (int i = 0; i < nDepth; ++i)
            aBuf.append(pOpen);
        aBuf.append(u"1");
        for (int i = 0; i < nDepth; ++i)
            aBuf.append(pClose);
        return aBuf.makeStringAndClear();
    };
    // Each kind of nesting is tried at the bound and one past it, so a limit that is off by one in
    // either direction fails a row.
    const struct
    {
        OUString formula;
        bool accepted;
    } aCases[] = {
        {nested(nMax, u"(", u")"), true},
        {nested(nMax + 1, u"(", u")"), false},
        {nested(nMax, u"-", u""), true},
        {nested(nMax + 1, u"-", u""), false},
    };
    for (const auto& c : aCases)
    {
        // The trace names a formula by its first three characters and its length, as the full text
        // would be a long run of one sign. Taking three characters needs nMax to be at least 2,
        // which makes the shortest formula --1.
        SCOPED_TRACE(str(c.formula.copy(0, 3)) + " ... of length " +
                     std::to_string(c.formula.getLength()));
        OUString aError;
        auto v = rptui::evaluateFormula(c.formula, aScope, aError);
        if (c.accepted)
        {
            ASSERT_TRUE(v) << str(aError);
            // The absolute value is compared because an odd number of minus signs gives -1 and an
            // even number gives 1, so the sign depends on whether the bound is odd.
            EXPECT_EQ(std::abs(v->fNumber), 1.0);
        }
        else
        {
            EXPECT_FALSE(v);
            EXPECT_NE(str(aError).find("nested too deeply"), std::string::npos) << str(aError);
        }
    }
}

// The function list offered to people writing formulas names what the evaluator computes:
// each listed function, called as the list builds the call, gives the expected value, and
// the list holds nothing the evaluator would refuse as unknown.
TEST(FormulaEvaluator, TheFunctionListCallsEvaluate)
{
    const RowScope aScope = sampleRow();
    // Names are looked up in any case, but the call is built in upper case. Trailing blank
    // arguments are dropped: IF with a third argument of one blank becomes a two-argument call,
    // and FALSE with one empty argument becomes FALSE(). TODAY() shows as a number because a
    // date's kind is still Number; only its text form is a date.
    const struct
    {
        const char16_t* name;
        std::vector<OUString> arguments;
        const char* call;
        const char* value;
    } aCases[] = {
        {u"and", {u"[Amount] > 3", u"TRUE()"}, "AND([Amount] > 3;TRUE())", "TRUE"},
        {u"IF", {u"[Amount] > 50", u"\"many\"", u" "}, "IF([Amount] > 50;\"many\")", "FALSE"},
        {u"IF",
         {u"[Amount] = 42", u"\"many\"", u"\"few\""},
         "IF([Amount] = 42;\"many\";\"few\")",
         "\"many\""},
        {u"NOT", {u"FALSE()"}, "NOT(FALSE())", "TRUE"},
        {u"OR",
         {u"FALSE()", u"[Country] = \"Norway\""},
         "OR(FALSE();[Country] = \"Norway\")",
         "TRUE"},
        {u"TRUE", {}, "TRUE()", "TRUE"},
        {u"FALSE", {u""}, "FALSE()", "FALSE"},
        {u"TODAY", {}, "TODAY()", "45351.000000"},
        {u"NOW", {}, "NOW()", "45351.750000"},
        {u"PageNumber", {}, "PAGENUMBER()", "3.000000"},
        {u"PAGECOUNT", {}, "PAGECOUNT()", "7.000000"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(str(c.name));
        const rptui::FormulaFunctionInfo* pFunction = rptui::findFormulaFunction(c.name);
        // Stops the test before the pointer is dereferenced, since an unlisted name yields null.
        ASSERT_NE(pFunction, nullptr);
        const OUString aCall = rptui::createFormulaFunctionCall(*pFunction, c.arguments);
        EXPECT_EQ(str(aCall), c.call);
        OUString aError;
        const auto v = rptui::evaluateFormula(aCall, aScope, aError);
        ASSERT_TRUE(v) << str(aError);
        EXPECT_EQ(show(*v), c.value);
    }
    // Adds up the functions by category and compares the sum with the flat list, so one that is
    // missing from the categories or listed under two of them changes the count.
    size_t nListed = 0;
    for (const rptui::FormulaFunctionCategory& rCategory : rptui::formulaFunctionCategories())
        nListed += rCategory.aFunctions.size();
    EXPECT_EQ(nListed, rptui::formulaFunctions().size());
    // The cases above cover ten different names, IF appearing twice. A function added to the list
    // breaks this count, which is the reminder to give it a case as well.
    EXPECT_EQ(nListed, 10u);
    EXPECT_EQ(rptui::findFormulaFunction(u"SUM"), nullptr);
    OUString aError;
    EXPECT_FALSE(rptui::evaluateFormula(u"SUM(1;2)", aScope, aError));
    // Dereferences the lookup without a check, relying on the loop above having already found IF.
    // Square brackets in the signature mark the argument that may be left out.
    EXPECT_EQ(str(rptui::formulaFunctionSignature(*rptui::findFormulaFunction(u"IF"))),
              "IF(Test; Then value; [Otherwise value])");
}

// TODAY() and NOW() are the run's start: a date and a date with time, printed as such; where
// no report runs they are refused with the reason, not given some clock's value.
TEST(FormulaEvaluator, TodayAndNowAreTheRunsStart)
{
    // Not const, unlike in most tests here, because the run time is removed further down.
    RowScope aScope = sampleRow();
    const struct
    {
        const char16_t* formula;
        // This is the output of formulaText, so texts stand without quotes and dates are written
        // out. NOW() is later than TODAY() because 45351.75 exceeds 45351.
        const char* text;
    } aCases[] = {{u"TODAY()", "2024-02-29"},
                  {u"NOW()", "2024-02-29 18:00:00"},
                  {u"IF(NOW() > TODAY(); \"later\"; \"midnight\")", "later"}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(str(c.formula));
        OUString aError;
        const auto v = rptui::evaluateFormula(c.formula, aScope, aError);
        ASSERT_TRUE(v) << str(aError);
        EXPECT_EQ(str(rptui::formulaText(*v)), c.text);
    }
    // From here getRunTime() returns no value, and the formula that gave a date above has to fail.
    aScope.runTime.reset();
    OUString aError;
    EXPECT_FALSE(rptui::evaluateFormula(u"TODAY()", aScope, aError));
    EXPECT_NE(str(aError).find("TODAY has no report run"), std::string::npos) << str(aError);
}

// ---- the parser and its opcode mapper
// ------------------------------------------------------------

TEST(ReportFormulaParser, PrintsWhatItReadsAndReadsWhatItPrints)
{
    const rptui::FormulaParser aParser;
    struct Row
    {
        const char16_t* formula;
        const char16_t* printed;
    };
    // The printed form has one blank on each side of a binary operator, none after a leading minus
    // and none around a semicolon. Function names become upper case, and parentheses stay even
    // where they change nothing. Numbers are rewritten from their value, so 2.5e1 prints as 25 and
    // 1e-7 as 1e-07.
    const Row aRows[] = {
        {u"1+2*3", u"1 + 2 * 3"},
        {u"(1 + 2) * 3", u"(1 + 2) * 3"},
        {u"-[Amount]/4", u"-[Amount] / 4"},
        {u"1 - -2", u"1 - -2"},
        {u"2.5e1", u"25"},
        {u"0.1 + 1e-7 + 1e20", u"0.1 + 1e-07 + 1e+20"},
        {u"[Country]&\"/\"&[Amount]", u"[Country] & \"/\" & [Amount]"},
        {u"\"say \"\"hi\"\"\"", u"\"say \"\"hi\"\"\""},
        {u"[Note]<>\"\"", u"[Note] <> \"\""},
        {u"and( TRUE() ; 1<=2 )", u"AND(TRUE();1 <= 2)"},
        {u"if([Amount] >= 50;[Amount];50)", u"IF([Amount] >= 50;[Amount];50)"},
        {u"NOT( AND( ( [Amount] ) >= ( 1 ); ( [Amount] ) <= ( 5 ) ) )",
         u"NOT(AND(([Amount]) >= (1);([Amount]) <= (5)))"},
        {u"today() < now()", u"TODAY() < NOW()"},
        {u"\"Page \" & PageNumber() & \" of \" & PageCount()",
         u"\"Page \" & PAGENUMBER() & \" of \" & PAGECOUNT()"},
        {u"[Field with blanks]>1", u"[Field with blanks] > 1"},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.formula));
        std::vector<rptui::FormulaToken> aTokens, aAgain;
        rptui::FormulaParseError aError;
        ASSERT_TRUE(aParser.parseFormula(r.formula, aTokens, aError)) << str(aError.sMessage);
        const OUString aPrinted = aParser.printFormula(aTokens);
        EXPECT_EQ(str(aPrinted), str(r.printed));
        // Reading the printed text again shows that printing loses nothing. Tokens are compared
        // with sameAs and not by position, because the added blanks move them: the plus of 1+2
        // moves from offset 1 to 2.
        ASSERT_TRUE(aParser.parseFormula(aPrinted, aAgain, aError)) << str(aError.sMessage);
        // Keeps the loop below from indexing past the end of aAgain.
        ASSERT_EQ(aAgain.size(), aTokens.size());
        for (size_t i = 0; i < aTokens.size(); ++i)
            EXPECT_TRUE(aAgain[i].sameAs(aTokens[i])) << "token " << i;
    }
}

TEST(ReportFormulaParser, ReadsTokensWithTheirPositions)
{
    using rptui::FormulaOpCode;
    using rptui::FormulaToken;
    std::vector<FormulaToken> aTokens;
    rptui::FormulaParseError aError;
    ASSERT_TRUE(
        rptui::FormulaParser().parseFormula(u"IF([A] >= 1.5; \"x\"\"y\")", aTokens, aError));
    // Operands share the opcode Push and are told apart by their data kind. A reference is stored
    // without its brackets and a text without its outer quotes, doubled quotes becoming one, yet
    // the position is that of the opening bracket or quote. Hence A is at 3 and x"y at 15, while
    // the closing parenthesis follows at 21.
    const struct
    {
        FormulaOpCode opcode;
        FormulaToken::DataKind data;
        const char* text;
        double number;
        sal_Int32 position;
    } aExpected[] = {
        {FormulaOpCode::If, FormulaToken::NoData, "", 0, 0},
        {FormulaOpCode::Open, FormulaToken::NoData, "", 0, 2},
        {FormulaOpCode::Push, FormulaToken::ReferenceData, "A", 0, 3},
        {FormulaOpCode::GreaterEqual, FormulaToken::NoData, "", 0, 7},
        {FormulaOpCode::Push, FormulaToken::NumberData, "", 1.5, 10},
        {FormulaOpCode::Separator, FormulaToken::NoData, "", 0, 13},
        {FormulaOpCode::Push, FormulaToken::TextData, "x\"y", 0, 15},
        {FormulaOpCode::Close, FormulaToken::NoData, "", 0, 21},
    };
    // Both sequences are indexed together below, so their lengths have to agree first.
    ASSERT_EQ(aTokens.size(), std::size(aExpected));
    for (size_t i = 0; i < aTokens.size(); ++i)
    {
        SCOPED_TRACE("token " + std::to_string(i));
        EXPECT_EQ(aTokens[i].eOpCode, aExpected[i].opcode);
        EXPECT_EQ(aTokens[i].eData, aExpected[i].data);
        EXPECT_EQ(str(aTokens[i].sText), aExpected[i].text);
        EXPECT_EQ(aTokens[i].fNumber, aExpected[i].number);
        EXPECT_EQ(aTokens[i].nPosition, aExpected[i].position);
    }
}

TEST(ReportFormulaParser, SaysWhatDoesNotParseAndWhere)
{
    struct Row
    {
        const char16_t* formula;
        const char* message;
        sal_Int32 position; // 0-based
    };
    // Where an error points depends on its kind. An unclosed bracket or quote is reported where it
    // opens, and a missing parenthesis where it was expected. A wrong number of arguments is
    // reported at the function's name, which is why 1 = IF(TRUE()) gives 4. In IF(1;;2) the
    // missing operand is noticed at the second semicolon, offset 5.
    const Row aRows[] = {
        {u"", "formula ends early", 0},
        {u"1 +", "formula ends early", 3},
        {u"1 2", "unexpected text", 2},
        {u"(1 + 2", "\")\" expected", 6},
        {u"[Amount", "\"]\" expected", 0},
        {u"1 & \"open", "text without its closing quote", 4},
        {u"1e999", "bad number", 0},
        {u"1.2.3", "bad number", 0},
        {u"2 # 3", "unexpected character", 2},
        {u"Amount", "\"(\" expected after AMOUNT", 6},
        {u"1 + shell(\"rm\")", "unknown function SHELL", 4},
        {u"NOT(1; 2)", "NOT needs one argument", 0},
        {u"1 = IF(TRUE())", "IF needs two or three arguments", 4},
        {u"AND()", "AND needs arguments", 0},
        {u"TRUE(1)", "TRUE needs no arguments", 0},
        {u"1 + * 2", "an operand expected", 4},
        {u"IF(1;;2)", "an operand expected", 5},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.formula));
        std::vector<rptui::FormulaToken> aTokens;
        rptui::FormulaParseError aError;
        EXPECT_FALSE(rptui::FormulaParser().parseFormula(r.formula, aTokens, aError));
        // A failed parse hands out no partial token list, even when the first tokens were fine, as
        // in 1 2.
        EXPECT_TRUE(aTokens.empty());
        // The message counts positions from 1 for the reader, while nPosition counts from 0 for
        // code, hence the added 1. Unlike the evaluator's table, this one compares the whole
        // message.
        EXPECT_EQ(str(aError.sMessage),
                  std::string(r.message) + " at position " + std::to_string(r.position + 1));
        EXPECT_EQ(aError.nPosition, r.position);
    }
}

TEST(ReportFormulaParser, TheMapperNamesEveryOpCodeTheEvaluatorComputes)
{
    const rptui::FormulaOpCodeMapper& rMapper = rptui::FormulaParser().getFormulaOpCodeMapper();
    // Yields one token per name, in the order given, and ignores case for functions. A name it
    // does not know is not dropped but gets the unknown opcode.
    const auto aTokens = rMapper.getMappings({u"(", u";", u"<=", u"if", u"Today", u"SHELL"});
    const rptui::FormulaOpCode aExpected[] = {
        rptui::FormulaOpCode::Open,      rptui::FormulaOpCode::Separator,
        rptui::FormulaOpCode::LessEqual, rptui::FormulaOpCode::If,
        rptui::FormulaOpCode::Today,     rptui::FormulaOpCodeMapper::getOpCodeUnknown()};
    ASSERT_EQ(aTokens.size(), std::size(aExpected));
    for (size_t i = 0; i < aTokens.size(); ++i)
        EXPECT_EQ(aTokens[i].eOpCode, aExpected[i]) << i;
    // An unknown name stays in the token's text, so it is still there to be named.
    EXPECT_EQ(str(aTokens[5].sText), "SHELL");

    // The functions it maps are the engine's function list, and each one's call evaluates.
    std::vector<std::string> aMapped, aListed;
    for (const auto& r : rMapper.getAvailableMappings(rptui::MAP_FUNCTIONS))
        aMapped.push_back(str(r.sName));
    for (const auto& r : rptui::formulaFunctions())
        aListed.push_back(str(r.sName));
    // Compares order as well as content, so the mapper must list the functions in the same
    // sequence as formulaFunctions().
    EXPECT_EQ(aMapped, aListed);
    std::vector<std::string> aSeparators;
    for (const auto& r : rMapper.getAvailableMappings(rptui::MAP_SEPARATORS))
        aSeparators.push_back(str(r.sName));
    EXPECT_EQ(aSeparators, (std::vector<std::string>{"(", ")", ";"}));
    // The eleven are the four arithmetic operators, & and the six comparisons.
    EXPECT_EQ(rMapper.getAvailableMappings(rptui::MAP_BINARY_OPERATORS).size(), 11u);
    // One more than the ten functions, three separators and eleven binary operators add up to. A
    // new function or operator changes this total along with the count of its own group.
    EXPECT_EQ(rMapper.getAvailableMappings(rptui::MAP_ALL).size(), 25u);
}
} // namespace formulaevaluatortest
} // namespace
