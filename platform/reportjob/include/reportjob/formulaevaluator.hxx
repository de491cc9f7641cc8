// Evaluation of report formulas (the expression part of "rpt:..." formulas: conditions, print
// expressions, function formulas). A formula comes from the report file, so it can see nothing
// but what its scope hands it: the current row's fields and the report's functions, both
// written "[Name]". The operators and the few built-in functions (AND, OR, NOT, IF, TRUE, FALSE,
// TODAY and NOW of the run's start, PAGENUMBER and PAGECOUNT) compute on those values only;
// there is no name that reaches a file, a command, a data source or a macro.
#pragma once

#include <reportjob/formulaparser.hxx>

#include <rtl/ustring.hxx>

#include <optional>

namespace rptui
{

struct FormulaValue
{
    enum Kind
    {
        Empty,
        Number,
        Text,
        Boolean,
    };
    /** A number read from a date or time column: its day number (see calendar.hxx). Values
        computed from it are plain numbers. */
    enum Temporal
    {
        NotTemporal,
        DateValue,
        TimeValue,
        DateTimeValue,
    };
    Kind eKind = Empty;
    double fNumber = 0;
    rtl::OUString sText;
    Temporal eTemporal = NotTemporal;

    static FormulaValue number(double f) { return {Number, f, {}}; }
    static FormulaValue text(const rtl::OUString& s) { return {Text, 0, s}; }
    static FormulaValue boolean(bool b) { return {Boolean, b ? 1.0 : 0.0, {}}; }
    static FormulaValue temporal(double f, Temporal e) { return {Number, f, {}, e}; }
};

/** What a formula may see. */
class FormulaScope
{
public:
    virtual ~FormulaScope() = default;
    /** The current row's value of the field; false when the row has no such field. */
    virtual bool getFieldValue(const rtl::OUString& rName, FormulaValue& rValue) const = 0;
    /** The current value of the report function; false when there is none of that name. */
    virtual bool getFunctionValue(const rtl::OUString& rName, FormulaValue& rValue) const = 0;
    /** The local date and time the report run started, as a day number (calendar.hxx), for
        TODAY() and NOW(); none where no report runs. One instant for the whole run, so every
        field shows the same date. */
    virtual std::optional<double> getRunTime() const { return std::nullopt; }
    enum PageField
    {
        PageNumber,
        PageCount,
    };
    /** What PAGENUMBER() and PAGECOUNT() give: the pages are counted where the output is laid
        out, so a report run hands out a mark its writer turns into the document's page field;
        none where no report runs. */
    virtual std::optional<FormulaValue> getPageField(PageField) const { return std::nullopt; }
};

/** The value as a report prints it: whole numbers without a fraction, TRUE/FALSE, empty;
    dates and times of the data as 2024-02-29, 13:45:00 and 2024-02-29 13:45:00. */
rtl::OUString formulaText(const FormulaValue& v);

/** Evaluates rFormula (without its "rpt:" prefix). On an error the result is empty and
    rError says what is wrong and where. */
std::optional<FormulaValue> evaluateFormula(const rtl::OUString& rFormula,
                                            const FormulaScope& rScope, rtl::OUString& rError);

} // namespace rptui
