// Text fields: dates, times, URLs, page numbers and file names, and the field item that carries
// them.
#include <shapekit/flditem.hxx>

#include <basetools/urlobj.hxx>
#include <itemstore/numformat.hxx>

namespace
{
std::function<DateTime()>& fieldClock()
{
    static std::function<DateTime()> s_aClock;
    return s_aClock;
}

QvNumberFormatter::DateStyle dateStyle(sal_Int32 nFormat)
{
    using S = QvNumberFormatter::DateStyle;
    switch (nFormat)
    {
    case 3:
        return S::SystemLong;
    case 4:
        return S::DigitsShortYear;
    case 5:
        return S::DigitsLongYear;
    case 6:
        return S::ShortMonth;
    case 7:
        return S::LongMonth;
    case 8:
        return S::ShortDayLongMonth;
    case 9:
        return S::LongDayLongMonth;
    default:
        return S::SystemShort;
    }
}

QvNumberFormatter::TimeStyle timeStyle(sal_Int32 nFormat)
{
    using S = QvNumberFormatter::TimeStyle;
    switch (nFormat)
    {
    case 3:
        return S::Hours24Minutes;
    case 5:
        return S::Hours24Hundredths;
    case 6:
        return S::Hours12Minutes;
    case 7:
        return S::Hours12Seconds;
    case 8:
        return S::Hours12Hundredths;
    default:
        return S::Hours24Seconds;
    }
}

// The system path of a file URL; anything else is taken as a path already.
rtl::OUString systemPath(const rtl::OUString& rFile)
{
    if (rFile.startsWithIgnoreAsciiCase(u"file:"))
    {
        const rtl::OUString aPath = INetURLObject(rFile).getFSysPath();
        if (!aPath.isEmpty())
            return aPath;
    }
    return rFile;
}
} // namespace

namespace qvx
{
void SetFieldClock(std::function<DateTime()> aClock)
{
    fieldClock() = std::move(aClock);
}

DateTime GetFieldNow()
{
    return fieldClock() ? fieldClock()() : DateTime();
}
} // namespace qvx

TYPEINIT0(QvxFieldData);
TYPEINIT1(QvxFormattedField, QvxFieldData);
TYPEINIT1(QvxDateField, QvxFormattedField);
TYPEINIT1(QvxExtTimeField, QvxFormattedField);
TYPEINIT1(QvxExtFileField, QvxFormattedField);
TYPEINIT1(QvxAuthorField, QvxFormattedField);
TYPEINIT1(QvxPageField, QvxFieldData);
TYPEINIT1(QvxPagesField, QvxFieldData);
TYPEINIT1(QvxURLField, QvxFieldData);
TYPEINIT1(QdrMeasureField, QvxFieldData);
TYPEINIT1(QvxHeaderField, QvxFieldData);
TYPEINIT1(QvxFooterField, QvxFieldData);
TYPEINIT1(QvxDateTimeField, QvxFieldData);
TYPEINIT1(QvxFieldItem, QfxPoolItem);

bool QvxFormattedField::operator==(const QvxFieldData& r) const
{
    if (!QvxFieldData::operator==(r))
        return false;
    const auto& rOther = static_cast<const QvxFormattedField&>(r);
    return meType == rOther.meType && mnFormat == rOther.mnFormat;
}

QvxDateField::QvxDateField(const Date& rDate, QvxFieldType eType, sal_Int32 nFormat)
    : QvxFormattedField(eType, nFormat), maDate(rDate)
{
}

rtl::OUString QvxDateField::GetFormatted(const QvNumberFormatter& rFormatter,
                                         sal_uInt16 nLanguage) const
{
    const Date aDate = GetType() == QVXFIELDTYPE_FIX ? maDate : qvx::GetFieldNow().GetDateOf();
    return GetFormatted(aDate, GetFormat(), rFormatter, nLanguage);
}

rtl::OUString QvxDateField::GetFormatted(const Date& rDate, sal_Int32 nFormat,
                                         const QvNumberFormatter& rFormatter, sal_uInt16 nLanguage)
{
    return rFormatter.FormatDate(rDate, dateStyle(nFormat), nLanguage);
}

bool QvxDateField::operator==(const QvxFieldData& r) const
{
    return QvxFormattedField::operator==(r) && static_cast<const QvxDateField&>(r).maDate == maDate;
}

QvxExtTimeField::QvxExtTimeField(const Time& rTime, QvxFieldType eType, sal_Int32 nFormat)
    : QvxFormattedField(eType, nFormat), maTime(rTime)
{
}

rtl::OUString QvxExtTimeField::GetFormatted(const QvNumberFormatter& rFormatter,
                                            sal_uInt16 nLanguage) const
{
    const Time aTime = GetType() == QVXFIELDTYPE_FIX ? maTime : qvx::GetFieldNow().GetTimeOf();
    return GetFormatted(aTime, GetFormat(), rFormatter, nLanguage);
}

rtl::OUString QvxExtTimeField::GetFormatted(const Time& rTime, sal_Int32 nFormat,
                                            const QvNumberFormatter& rFormatter,
                                            sal_uInt16 nLanguage)
{
    return rFormatter.FormatTime(rTime, timeStyle(nFormat), nLanguage);
}

bool QvxExtTimeField::operator==(const QvxFieldData& r) const
{
    return QvxFormattedField::operator==(r) &&
           static_cast<const QvxExtTimeField&>(r).maTime == maTime;
}

QvxExtFileField::QvxExtFileField(const rtl::OUString& rFile, QvxFieldType eType, sal_Int32 nFormat)
    : QvxFormattedField(eType, nFormat), maFile(rFile)
{
}

rtl::OUString QvxExtFileField::GetFormatted() const
{
    const rtl::OUString aPath = systemPath(maFile);
    const sal_Int32 nSlash = aPath.lastIndexOf('/');
    const rtl::OUString aFolder = nSlash >= 0 ? aPath.copy(0, nSlash + 1) : rtl::OUString();
    const rtl::OUString aName = aPath.copy(nSlash + 1);
    switch (GetFormat())
    {
    case 1:
        return aPath;
    case 2:
        return aFolder;
    case 3:
    {
        // A leading dot names a hidden file, not an extension.
        const sal_Int32 nDot = aName.lastIndexOf('.');
        return nDot > 0 ? aName.copy(0, nDot) : aName;
    }
    default:
        return aName;
    }
}

bool QvxExtFileField::operator==(const QvxFieldData& r) const
{
    return QvxFormattedField::operator==(r) &&
           static_cast<const QvxExtFileField&>(r).maFile == maFile;
}

QvxAuthorField::QvxAuthorField(const rtl::OUString& rFirstName, const rtl::OUString& rLastName,
                               const rtl::OUString& rShortName, QvxFieldType eType,
                               sal_Int32 nFormat)
    : QvxFormattedField(eType, nFormat), maFirstName(rFirstName), maLastName(rLastName),
      maShortName(rShortName)
{
}

rtl::OUString QvxAuthorField::GetFormatted() const
{
    switch (GetFormat())
    {
    case 1:
        return maLastName;
    case 2:
        return maFirstName;
    case 3:
        return maShortName;
    default:
        return maFirstName + u" " + maLastName;
    }
}

bool QvxAuthorField::operator==(const QvxFieldData& r) const
{
    if (!QvxFormattedField::operator==(r))
        return false;
    const auto& rOther = static_cast<const QvxAuthorField&>(r);
    return maFirstName == rOther.maFirstName && maLastName == rOther.maLastName &&
           maShortName == rOther.maShortName;
}

bool QvxURLField::operator==(const QvxFieldData& r) const
{
    if (!QvxFieldData::operator==(r))
        return false;
    const auto& rOther = static_cast<const QvxURLField&>(r);
    return maURL == rOther.maURL && maRepresentation == rOther.maRepresentation &&
           maTargetFrame == rOther.maTargetFrame && mnFormat == rOther.mnFormat;
}

rtl::OUString QvxDateTimeField::GetFormatted(const Date& rDate, const Time& rTime,
                                             sal_Int32 nFormat, const QvNumberFormatter& rFormatter,
                                             sal_uInt16 nLanguage)
{
    rtl::OUString aText;
    if (const sal_Int32 nDate = nFormat & 0x0F)
        aText = QvxDateField::GetFormatted(rDate, nDate, rFormatter, nLanguage);
    if (const sal_Int32 nTime = (nFormat >> 4) & 0x0F)
    {
        if (!aText.isEmpty())
            aText += u" ";
        aText += QvxExtTimeField::GetFormatted(rTime, nTime, rFormatter, nLanguage);
    }
    return aText;
}

QvxFieldItem::QvxFieldItem(const QvxFieldData& rField, sal_uInt16 nWhich)
    : QfxPoolItem(nWhich), mpField(rField.Clone())
{
}

QvxFieldItem::QvxFieldItem(const QvxFieldItem& r)
    : QfxPoolItem(r), mpField(r.mpField ? r.mpField->Clone() : nullptr)
{
}

bool QvxFieldItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxPoolItem::operator==(r))
        return false;
    const QvxFieldData* pOther = static_cast<const QvxFieldItem&>(r).mpField.get();
    return mpField && pOther ? *mpField == *pOther : mpField == nullptr && pOther == nullptr;
}

QfxPoolItem* QvxFieldItem::Clone(QfxItemPool*) const
{
    return new QvxFieldItem(*this);
}
