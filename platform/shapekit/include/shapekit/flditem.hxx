// Text fields: the field data classes an edit engine's text can hold, the item that carries
// one (which-id 4038), and the record an outliner's field-value handler fills in.

#pragma once

#include <basetools/color.hxx>
#include <basetools/date.hxx>
#include <basetools/rtti.hxx>
#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <memory>
#include <optional>

class Outliner;
class QdrPage;
class QvNumberFormatter;

/** Fixed fields keep their value; variable ones show the current one. */
enum QvxFieldType : sal_Int32
{
    QVXFIELDTYPE_FIX = 0,
    QVXFIELDTYPE_VAR = 1
};

// Date formats: 0 the application's default, 1 the system's and 2 the standard short form
// (2/13/96), 3 the standard long form (Tuesday, February 13, 1996), 4 02/13/96, 5 02/13/1996,
// 6 Feb 13, 1996, 7 February 13, 1996, 8 Tue, February 13, 1996, 9 Tuesday, February 13, 1996.
inline constexpr sal_Int32 QVXDATEFORMAT_COUNT = 10;
// Time formats: 0 to 2 the standard form (13:45:30), 3 13:45, 4 13:45:30, 5 13:45:30.25,
// 6 01:45 PM, 7 01:45:30 PM, 8 01:45:30.25 PM.
inline constexpr sal_Int32 QVXTIMEFORMAT_COUNT = 9;
// File formats: 0 name with extension, 1 full path, 2 the folder's path, 3 name without
// extension.
inline constexpr sal_Int32 QVXFILEFORMAT_COUNT = 4;
// Author formats: 0 first and last name, 1 last name, 2 first name, 3 the short name (ID).
inline constexpr sal_Int32 QVXAUTHORFORMAT_COUNT = 4;

namespace qvx
{
/** The date and time variable fields show; the system clock until a host or test sets one. */
void SetFieldClock(std::function<DateTime()> aClock);
DateTime GetFieldNow();
} // namespace qvx

class QvxFieldData
{
public:
    TYPEINFO();
    virtual ~QvxFieldData() = default;
    virtual QvxFieldData* Clone() const = 0;
    /** Same class and same values. */
    virtual bool operator==(const QvxFieldData& r) const { return Type() == r.Type(); }
};

/** What the date, time, file and author fields share: their type and format. */
class QvxFormattedField : public QvxFieldData
{
public:
    TYPEINFO_OVERRIDE();
    QvxFieldType GetType() const { return meType; }
    void SetType(QvxFieldType eType) { meType = eType; }
    sal_Int32 GetFormat() const { return mnFormat; }
    void SetFormat(sal_Int32 nFormat) { mnFormat = nFormat; }
    bool operator==(const QvxFieldData& r) const override;

protected:
    QvxFormattedField(QvxFieldType eType, sal_Int32 nFormat) : meType(eType), mnFormat(nFormat) {}

private:
    QvxFieldType meType;
    sal_Int32 mnFormat;
};

class QvxDateField : public QvxFormattedField
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxDateField(const Date& rDate = Date(Date::EMPTY),
                          QvxFieldType eType = QVXFIELDTYPE_VAR, sal_Int32 nFormat = 5);
    const Date& GetDate() const { return maDate; }
    void SetDate(const Date& rDate) { maDate = rDate; }
    /** The stored date (fixed) or today (variable) in the field's format. */
    rtl::OUString GetFormatted(const QvNumberFormatter& rFormatter, sal_uInt16 nLanguage) const;
    static rtl::OUString GetFormatted(const Date& rDate, sal_Int32 nFormat,
                                      const QvNumberFormatter& rFormatter, sal_uInt16 nLanguage);
    QvxFieldData* Clone() const override { return new QvxDateField(*this); }
    bool operator==(const QvxFieldData& r) const override;

private:
    Date maDate;
};

class QvxExtTimeField : public QvxFormattedField
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxExtTimeField(const Time& rTime = Time(Time::EMPTY),
                             QvxFieldType eType = QVXFIELDTYPE_VAR, sal_Int32 nFormat = 2);
    const Time& GetTime() const { return maTime; }
    void SetTime(const Time& rTime) { maTime = rTime; }
    /** The stored time (fixed) or now (variable) in the field's format. */
    rtl::OUString GetFormatted(const QvNumberFormatter& rFormatter, sal_uInt16 nLanguage) const;
    static rtl::OUString GetFormatted(const Time& rTime, sal_Int32 nFormat,
                                      const QvNumberFormatter& rFormatter, sal_uInt16 nLanguage);
    QvxFieldData* Clone() const override { return new QvxExtTimeField(*this); }
    bool operator==(const QvxFieldData& r) const override;

private:
    Time maTime;
};

class QvxExtFileField : public QvxFormattedField
{
public:
    TYPEINFO_OVERRIDE();
    /** The file is a file URL or a system path. */
    explicit QvxExtFileField(const rtl::OUString& rFile = rtl::OUString(),
                             QvxFieldType eType = QVXFIELDTYPE_VAR, sal_Int32 nFormat = 0);
    const rtl::OUString& GetFile() const { return maFile; }
    void SetFile(const rtl::OUString& rFile) { maFile = rFile; }
    rtl::OUString GetFormatted() const;
    QvxFieldData* Clone() const override { return new QvxExtFileField(*this); }
    bool operator==(const QvxFieldData& r) const override;

private:
    rtl::OUString maFile;
};

class QvxAuthorField : public QvxFormattedField
{
public:
    TYPEINFO_OVERRIDE();
    QvxAuthorField(const rtl::OUString& rFirstName = rtl::OUString(),
                   const rtl::OUString& rLastName = rtl::OUString(),
                   const rtl::OUString& rShortName = rtl::OUString(),
                   QvxFieldType eType = QVXFIELDTYPE_VAR, sal_Int32 nFormat = 0);
    const rtl::OUString& GetFirstName() const { return maFirstName; }
    const rtl::OUString& GetLastName() const { return maLastName; }
    const rtl::OUString& GetShortName() const { return maShortName; }
    /** The full name is the first and the last name with a blank between them. */
    rtl::OUString GetFormatted() const;
    QvxFieldData* Clone() const override { return new QvxAuthorField(*this); }
    bool operator==(const QvxFieldData& r) const override;

private:
    rtl::OUString maFirstName;
    rtl::OUString maLastName;
    rtl::OUString maShortName;
};

class QvxPageField : public QvxFieldData
{
public:
    TYPEINFO_OVERRIDE();
    QvxFieldData* Clone() const override { return new QvxPageField(*this); }
};

/** The number of pages of the document (a file's page count field). */
class QvxPagesField : public QvxFieldData
{
public:
    TYPEINFO_OVERRIDE();
    QvxFieldData* Clone() const override { return new QvxPagesField(*this); }
};

class QvxURLField : public QvxFieldData
{
public:
    TYPEINFO_OVERRIDE();
    /** Formats: 0 the application's choice, 1 the URL, 2 the representation. */
    QvxURLField(const rtl::OUString& rURL = rtl::OUString(),
                const rtl::OUString& rRepresentation = rtl::OUString(),
                const rtl::OUString& rTargetFrame = rtl::OUString(), sal_Int32 nFormat = 0)
        : maURL(rURL), maRepresentation(rRepresentation), maTargetFrame(rTargetFrame),
          mnFormat(nFormat)
    {
    }
    const rtl::OUString& GetURL() const { return maURL; }
    const rtl::OUString& GetRepresentation() const { return maRepresentation; }
    const rtl::OUString& GetTargetFrame() const { return maTargetFrame; }
    sal_Int32 GetFormat() const { return mnFormat; }
    void SetFormat(sal_Int32 nFormat) { mnFormat = nFormat; }
    QvxFieldData* Clone() const override { return new QvxURLField(*this); }
    bool operator==(const QvxFieldData& r) const override;

private:
    rtl::OUString maURL;
    rtl::OUString maRepresentation;
    rtl::OUString maTargetFrame;
    sal_Int32 mnFormat;
};

class QdrMeasureField : public QvxFieldData
{
public:
    TYPEINFO_OVERRIDE();
    QvxFieldData* Clone() const override { return new QdrMeasureField(*this); }
};

class QvxHeaderField : public QvxFieldData
{
public:
    TYPEINFO_OVERRIDE();
    QvxFieldData* Clone() const override { return new QvxHeaderField(*this); }
};

class QvxFooterField : public QvxFieldData
{
public:
    TYPEINFO_OVERRIDE();
    QvxFieldData* Clone() const override { return new QvxFooterField(*this); }
};

class QvxDateTimeField : public QvxFieldData
{
public:
    TYPEINFO_OVERRIDE();
    QvxFieldData* Clone() const override { return new QvxDateTimeField(*this); }
    /** The format's low four bits name the date format, the next four the time format; 0 in
        either leaves that part out. Both present are joined by a blank. */
    static rtl::OUString GetFormatted(const Date& rDate, const Time& rTime, sal_Int32 nFormat,
                                      const QvNumberFormatter& rFormatter, sal_uInt16 nLanguage);
};

/** A field in text (which-id 4038); owns its copy of the field data. */
class QvxFieldItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxFieldItem(const QvxFieldData& rField, sal_uInt16 nWhich = 4038);
    QvxFieldItem(const QvxFieldItem& r);
    const QvxFieldData* GetField() const { return mpField.get(); }
    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;

private:
    std::unique_ptr<QvxFieldData> mpField;
};

/** What an outliner asks its field-value handler (the handler's argument): the field, where it
    stands, the page being painted; the handler writes the text and, optionally, colours. */
struct EditFieldInfo
{
    Outliner* pOutliner;
    const QvxFieldItem& rFieldItem;
    sal_uInt16 nPara;
    sal_uInt16 nPos;
    const QdrPage* pPage = nullptr;
    rtl::OUString aRepresentation;
    std::optional<Color> oTextColor;
    std::optional<Color> oFieldColor;
    /** A handler may replace the field (a variable author field becomes the current user's);
        the representation belongs to the replacement then. */
    std::unique_ptr<QvxFieldData> pReplacement;

    const QvxFieldData* GetField() const
    {
        return pReplacement ? pReplacement.get() : rFieldItem.GetField();
    }
};
