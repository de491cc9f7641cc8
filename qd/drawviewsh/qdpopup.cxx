// The field context menu: the fixed and variable items and one item per format, each labelled with
// the field in that format, and the field the choice makes.

#include <drawviewsh/qdpopup.hxx>

#include <docshell/drawdocshell.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>

#include <itemstore/numformat.hxx>
#include <itemstore/useroptions.hxx>
#include <shapekit/flditem.hxx>

namespace
{
constexpr sal_uInt16 STR_FIX = 20502;
constexpr sal_uInt16 STR_VAR = 20503;
constexpr sal_uInt16 STR_STANDARD_NORMAL = 20504;
constexpr sal_uInt16 STR_STANDARD_SMALL = 20505;
constexpr sal_uInt16 STR_STANDARD_BIG = 20506;
constexpr sal_uInt16 STR_FILEFORMAT_NAME_EXT = 20507;

// Radio check with auto check: checking one item of the group unchecks the others.
constexpr MenuItemBits RADIO_BITS = MIB_RADIOCHECK | MIB_AUTOCHECK;
constexpr sal_uInt16 FIRST_FORMAT_ITEM = 3;

const QvNumberFormatter& formatter()
{
    return qd::GetModuleNumberFormatter();
}

rtl::OUString withoutBlanks(const rtl::OUString& rText)
{
    return rText.replaceAll(u" ", u"");
}
} // namespace

QdFieldPopup::QdFieldPopup(const QvxFieldData* pField, sal_uInt16 nLanguage) : mpField(pField)
{
    Fill(nLanguage);
}

// The fixed and variable items, then one radio item per format of the field's kind, each
// labelled with the field formatted that way in the language; the field's own are checked.
void QdFieldPopup::Fill(sal_uInt16 nLanguage)
{
    InsertItem(1, QdResId(STR_FIX).toString(), RADIO_BITS);
    InsertItem(2, QdResId(STR_VAR).toString(), RADIO_BITS);
    InsertSeparator();
    const auto* pFormatted = dynamic_cast<const QvxFormattedField*>(mpField);
    if (!pFormatted)
        return;
    CheckItem(pFormatted->GetType() == QVXFIELDTYPE_FIX ? 1 : 2);

    if (const auto* pDate = dynamic_cast<const QvxDateField*>(mpField))
    {
        InsertItem(3, QdResId(STR_STANDARD_SMALL).toString(), RADIO_BITS);
        InsertItem(4, QdResId(STR_STANDARD_BIG).toString(), RADIO_BITS);
        QvxDateField aCopy(*pDate);
        for (sal_Int32 nFormat = 4; nFormat <= 9; ++nFormat)
        {
            aCopy.SetFormat(nFormat);
            InsertItem(sal_uInt16(nFormat + 1), aCopy.GetFormatted(formatter(), nLanguage),
                       RADIO_BITS);
        }
        CheckItem(sal_uInt16(pDate->GetFormat() + 1));
    }
    else if (const auto* pTime = dynamic_cast<const QvxExtTimeField*>(mpField))
    {
        InsertItem(3, QdResId(STR_STANDARD_NORMAL).toString(), RADIO_BITS);
        QvxExtTimeField aCopy(*pTime);
        for (sal_Int32 nFormat = 3; nFormat <= 8; ++nFormat)
        {
            aCopy.SetFormat(nFormat);
            InsertItem(sal_uInt16(nFormat + 1), aCopy.GetFormatted(formatter(), nLanguage),
                       RADIO_BITS);
        }
        CheckItem(sal_uInt16(pTime->GetFormat() + 1));
    }
    else if (const auto* pFile = dynamic_cast<const QvxExtFileField*>(mpField))
    {
        for (sal_uInt16 n = 0; n < 4; ++n)
            InsertItem(sal_uInt16(FIRST_FORMAT_ITEM + n),
                       QdResId(sal_uInt16(STR_FILEFORMAT_NAME_EXT + n)).toString(), RADIO_BITS);
        CheckItem(sal_uInt16(pFile->GetFormat() + 3));
    }
    else if (const auto* pAuthor = dynamic_cast<const QvxAuthorField*>(mpField))
    {
        // Formats that show nothing, or what the item before already shows, are left out;
        // the check mark still goes by the field's own format number.
        QvxAuthorField aCopy(*pAuthor);
        sal_uInt16 nId = FIRST_FORMAT_ITEM;
        rtl::OUString aLast;
        for (sal_Int32 nFormat = 0; nFormat <= 3; ++nFormat)
        {
            aCopy.SetFormat(nFormat);
            const rtl::OUString aText = aCopy.GetFormatted();
            if (aText.isEmpty() || aText == u" " || aText == aLast ||
                (nFormat < 3 && withoutBlanks(aText) == aLast))
                continue;
            InsertItem(nId++, aText, RADIO_BITS);
            aLast = aText;
        }
        CheckItem(sal_uInt16(pAuthor->GetFormat() + 3));
    }
}

sal_uInt16 QdFieldPopup::GetSelectedFormatItem() const
{
    for (sal_uInt16 nId = FIRST_FORMAT_ITEM; nId <= GetItemCount(); ++nId)
        if (IsItemChecked(nId))
            return nId;
    return 0;
}

// The field the checked type and format make (a field turning fixed takes its current value),
// or null when the popup was filled for no formatted field.
std::unique_ptr<QvxFieldData> QdFieldPopup::TakeSelectedField()
{
    const auto* pFormatted = dynamic_cast<const QvxFormattedField*>(mpField);
    if (!pFormatted)
        return nullptr;
    const QvxFieldType eType = IsItemChecked(1) ? QVXFIELDTYPE_FIX : QVXFIELDTYPE_VAR;
    const sal_uInt16 nSelected = GetSelectedFormatItem();
    // No format checked (the author menu may lack the field's own): the format stays.
    auto formatFrom = [&](sal_Int32 nOffset)
    { return nSelected ? sal_Int32(nSelected) - nOffset : pFormatted->GetFormat(); };
    const bool bBecomesFixed =
        pFormatted->GetType() == QVXFIELDTYPE_VAR && eType == QVXFIELDTYPE_FIX;

    if (const auto* pDate = dynamic_cast<const QvxDateField*>(mpField))
    {
        const sal_Int32 nFormat = formatFrom(1);
        if (eType == pDate->GetType() && nFormat == pDate->GetFormat())
            return nullptr;
        auto pNew = std::make_unique<QvxDateField>(*pDate);
        pNew->SetType(eType);
        pNew->SetFormat(nFormat);
        // A field that becomes fixed keeps the day it showed.
        if (bBecomesFixed)
            pNew->SetDate(qvx::GetFieldNow().GetDateOf());
        return pNew;
    }
    if (const auto* pTime = dynamic_cast<const QvxExtTimeField*>(mpField))
    {
        const sal_Int32 nFormat = formatFrom(1);
        if (eType == pTime->GetType() && nFormat == pTime->GetFormat())
            return nullptr;
        auto pNew = std::make_unique<QvxExtTimeField>(*pTime);
        pNew->SetType(eType);
        pNew->SetFormat(nFormat);
        if (bBecomesFixed)
            pNew->SetTime(qvx::GetFieldNow().GetTimeOf());
        return pNew;
    }
    if (const auto* pFile = dynamic_cast<const QvxExtFileField*>(mpField))
    {
        const sal_Int32 nFormat = formatFrom(3);
        if (eType == pFile->GetType() && nFormat == pFile->GetFormat())
            return nullptr;
        auto* pShell = dynamic_cast<qd::DrawDocShell*>(QfxObjectShell::Current());
        if (!pShell)
            return nullptr;
        // The shell's name stands for its medium's; a document never saved has none.
        auto pNew = std::make_unique<QvxExtFileField>(
            pShell->IsNewDocument() ? rtl::OUString() : pShell->GetName(), QVXFIELDTYPE_VAR, 1);
        pNew->SetType(eType);
        pNew->SetFormat(nFormat);
        return pNew;
    }
    if (const auto* pAuthor = dynamic_cast<const QvxAuthorField*>(mpField))
    {
        const sal_Int32 nFormat = formatFrom(3);
        if (eType == pAuthor->GetType() && nFormat == pAuthor->GetFormat())
            return nullptr;
        const QvtUserOptions aUser;
        auto pNew = std::make_unique<QvxAuthorField>(aUser.GetFirstName(), aUser.GetLastName(),
                                                     aUser.GetID(), QVXFIELDTYPE_VAR, 0);
        pNew->SetType(eType);
        pNew->SetFormat(nFormat);
        return pNew;
    }
    return nullptr;
}
