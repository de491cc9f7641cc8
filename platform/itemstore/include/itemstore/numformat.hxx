// The number formatter of the item library: a table of number formats by key (the standard
// formats and those added by format code), the text a value shows in a format, and the reading
// of typed text back into a value. Every language formats in the conventions of English (United
// States), and reads numbers so; typed dates are read in the order and with the separator set
// for them (a locale's, through DateInputOf), M/D/Y with slashes at start.

#pragma once

#include <basetools/date.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <map>
#include <string_view>
#include <utility>

/** What GetEntryKey gives for a code the formatter does not hold. */
constexpr sal_uInt32 NUMBERFORMAT_ENTRY_NOT_FOUND = 0xffffffff;

class QvNumberFormatter
{
public:
    enum class DateStyle
    {
        SystemShort,       // 2/13/96
        SystemLong,        // Tuesday, February 13, 1996
        DigitsShortYear,   // 02/13/96
        DigitsLongYear,    // 02/13/1996
        ShortMonth,        // Feb 13, 1996
        LongMonth,         // February 13, 1996
        ShortDayLongMonth, // Tue, February 13, 1996
        LongDayLongMonth   // Tuesday, February 13, 1996
    };
    enum class TimeStyle
    {
        Hours24Minutes,    // 13:45
        Hours24Seconds,    // 13:45:30
        Hours24Hundredths, // 13:45:30.25
        Hours12Minutes,    // 01:45 PM
        Hours12Seconds,    // 01:45:30 PM
        Hours12Hundredths  // 01:45:30.25 PM
    };

    /** Language 0 is the system's. */
    explicit QvNumberFormatter(sal_uInt16 nLanguage = 0);

    sal_uInt16 GetLanguage() const { return mnLanguage; }
    rtl::OUString FormatDate(const Date& rDate, DateStyle eStyle, sal_uInt16 nLanguage) const;
    rtl::OUString FormatTime(const Time& rTime, TimeStyle eStyle, sal_uInt16 nLanguage) const;

    // The format table. Types are the flags of com.tav.quor.util.NumberFormat.

    /** The key of the standard format of a type (0, the general number format, for a type or
        combination without one). */
    sal_uInt32 GetStandardFormat(sal_Int16 nType, sal_uInt16 nLanguage = 0) const;
    sal_uInt32 GetStandardIndex(sal_uInt16 /*nLanguage*/ = 0) const { return 0; }
    bool HasEntry(sal_uInt32 nKey) const { return maEntries.count(nKey) != 0; }
    /** The type of a format; UNDEFINED (2048) for a key the formatter does not hold. */
    sal_Int16 GetType(sal_uInt32 nKey) const;
    bool IsTextFormat(sal_uInt32 nKey) const;
    /** The format code; empty for a key the formatter does not hold. */
    rtl::OUString GetFormatString(sal_uInt32 nKey) const;
    sal_uInt16 GetFormatLanguage(sal_uInt32 nKey) const;
    /** The key of a format code (compared as written), NUMBERFORMAT_ENTRY_NOT_FOUND without one. */
    sal_uInt32 GetEntryKey(const rtl::OUString& rCode, sal_uInt16 nLanguage = 0) const;
    /** Adds a format by its code; a code already held gives its key. False when the code is no
        format code: rCheckPos is then the position of the fault and nothing is added. */
    bool PutEntry(const rtl::OUString& rCode, sal_Int32& rCheckPos, sal_Int16& rType,
                  sal_uInt32& rKey, sal_uInt16 nLanguage = 0);
    /** Removes a format that was added; the standard formats stay. */
    bool DeleteEntry(sal_uInt32 nKey);

    // Values shown in a format. A key the formatter does not hold shows as the general format.

    rtl::OUString GetOutputString(double fValue, sal_uInt32 nKey) const;
    /** Text in a format: the text section of the format (as "@" places it), else the text. */
    rtl::OUString GetOutputString(const rtl::OUString& rText, sal_uInt32 nKey) const;
    /** The value as it is typed to be read back: dates as MM/DD/YYYY, times as HH:MM:SS,
        numbers in full. */
    rtl::OUString GetInputString(double fValue, sal_uInt32 nKey) const;
    /** A value in a format code that need not be in the table; false for a code that is none. */
    bool GetPreviewString(const rtl::OUString& rCode, double fValue, rtl::OUString& rOut,
                          sal_uInt16 nLanguage = 0) const;

    /** Reads typed text: a number (grouping, "$", "%", exponent), a date (in the set order, or
        YYYY-MM-DD),
        a time (H:MM[:SS] [AM/PM]), a date with a time, TRUE or FALSE. On success rValue is the
        value (dates as days since the null date) and rKey the given key when its type fits
        the text, else the standard format of the text's type. */
    bool IsNumberFormat(const rtl::OUString& rText, sal_uInt32& rKey, double& rValue) const;

    /** The order of day, month and year in a typed date that is not ISO's YYYY-MM-DD. */
    enum class DateOrder
    {
        MDY, // 12/31/2008
        DMY, // 31.12.2008
        YMD  // 2008/12/31
    };
    /** Typed dates are read in this order with this separator ('/', '.' or '-'; another is
        '/'). ISO's dates are read in every order. */
    void SetInputDateOrder(DateOrder eOrder, char cSeparator);
    DateOrder GetInputDateOrder() const { return meDateOrder; }
    /** The order and separator of a locale's short dates, by its ISO language and country
        codes; M/D/Y with slashes for no language. */
    static std::pair<DateOrder, char> DateInputOf(std::u16string_view aLanguage,
                                                  std::u16string_view aCountry);

    /** How ambiguous dates are read; only kept here, the order set above decides. */
    void SetEvalDateFormat(sal_uInt16 nMode) { mnEvalDateFormat = nMode; }
    sal_uInt16 GetEvalDateFormat() const { return mnEvalDateFormat; }
    /** The day that date values count from; 12/30/1899 at start. */
    const Date& GetNullDate() const { return maNullDate; }
    void ChangeNullDate(sal_uInt16 nDay, sal_uInt16 nMonth, sal_uInt16 nYear);

    struct Entry
    {
        rtl::OUString aCode;
        sal_Int16 nType;
        sal_uInt16 nLanguage;
        bool bBuiltIn;
    };

private:
    sal_uInt16 mnLanguage;
    sal_uInt16 mnEvalDateFormat = 0;
    DateOrder meDateOrder = DateOrder::MDY;
    char mcDateSeparator = '/';
    Date maNullDate;
    sal_uInt32 mnNextKey;
    std::map<sal_uInt32, Entry> maEntries;
};
