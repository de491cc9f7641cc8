// A test of a statement's condition on the bytes of a record, before the row is decoded.
#pragma once

#include <dbase/dbffile.hxx>

#include <dbcommon/rowvalue.hxx>
#include <file/fcomp.hxx>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace connectivity::dbase
{

/** The comparisons of a column with a literal or a parameter that every row must meet (the
    terms of the condition's top-level AND), tested on the record's bytes. Each term decides
    as the condition's own comparison does: a number field by the number its text reads as, a
    text field ignoring ASCII case, a date field by its day; a field that reads as NULL meets
    none. Bytes a term cannot read without decoding (text in a multi-byte encoding, numbers
    with other characters than digits, signs, points and exponents) leave it undecided.

    So the test can refuse a row (a term failed), accept it (the condition is nothing but the
    terms, and each held) or leave it to the full evaluation. */
class ORecordFilter
{
public:
    enum class Verdict
    {
        Refused,
        Accepted,
        Undecided
    };

    /** The terms of the code over the table's fields; none when the code has none that can be
        tested on bytes. */
    ORecordFilter(const file::OCodeList& rCode, const DbfTable& rTable);

    bool empty() const { return m_aTerms.empty(); }
    /** Whether the table's fields are still those the terms were made for (a column change
        rebuilds the file). */
    bool fits(const DbfTable& rTable) const;
    /** The verdict on the record the table has loaded. */
    Verdict test(const DbfTable& rTable) { return test(rTable.recordData()); }
    /** The verdict on a record's bytes (the deletion flag first) of the table the filter fits. */
    Verdict test(const unsigned char* pRecord);
    /** The number in a number field's bytes when they are a plain decimal between blanks (an
        optional '+', then a '-', at most 15 digits and at most one point), as its row value
        reads it; nullopt for anything else (NULL too), which only the row value reads. */
    static std::optional<double> plainNumber(const unsigned char* pField, std::size_t nLength);

private:
    enum class FieldKind
    {
        Text,
        Number,
        Date
    };
    // The digits n of a plain decimal with d decimals (and one sign) whose n / 10^d meets a
    // number term: those in [nFrom, nTo) when bInside, those outside it otherwise.
    struct DigitRange
    {
        bool bKnown = false;
        bool bInside = true;
        sal_uInt64 nFrom = 0;
        sal_uInt64 nTo = 0;
    };
    struct Term
    {
        FieldKind eKind;
        std::size_t nField;
        char cType;
        std::size_t nOffset; // of the field in the record
        std::size_t nLength;
        sal_Int32 nOperator; // the comparison kind
        // The value compared with; a parameter's is taken again for each row, a text only
        // when the parameter holds another one.
        const file::OOperand* pParameter = nullptr;
        bool bNullValue = false;
        double fValue = 0;
        rtl::OUString aTakenText;
        std::u16string aText;
        // By decimals, then sign; found when first needed, for the value taken.
        std::array<DigitRange, 32> aRanges{};
    };
    enum class Outcome
    {
        Failed,
        Held,
        Unknown
    };

    // Adds the comparison at the end of the code range [nBegin, nEnd) when it is one.
    bool addTerm(const file::OCodeList& rCode, std::size_t nBegin, std::size_t nEnd,
                 const DbfTable& rTable);
    static void takeValue(Term& rTerm, const ORowSetValue& rValue);
    Outcome testTerm(Term& rTerm, const unsigned char* pRecord) const;
    Outcome testText(const Term& rTerm, const unsigned char* pField) const;
    static Outcome testNumber(Term& rTerm, const unsigned char* pField);
    static DigitRange digitRange(const Term& rTerm, int nDecimals, bool bNegative);
    static Outcome testDate(const Term& rTerm, const unsigned char* pField);

    std::vector<Term> m_aTerms;
    std::size_t m_nFields = 0;
    std::size_t m_nRecordLength = 0;
    const sal_Unicode* m_pByteDecoding = nullptr;
    // Whether the condition is the terms and nothing else.
    bool m_bComplete = false;
};

} // namespace connectivity::dbase
