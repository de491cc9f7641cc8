// The settings of a search and replace request: what to look for and put instead, in which
// direction, and which command the search dialog gave. Its members are reached by id 1 to 18.

#pragma once

#include <com/tav/quor/lang/Locale.hxx>
#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>

/** The command of a search request. */
enum QvxSearchCmd : sal_uInt16
{
    QVX_SEARCHCMD_FIND = 0,
    QVX_SEARCHCMD_FIND_ALL = 1,
    QVX_SEARCHCMD_REPLACE = 2,
    QVX_SEARCHCMD_REPLACE_ALL = 3
};

/** The application the search runs in; the presentation module's is 2. */
enum QvxSearchApp : sal_uInt16
{
    QVX_SEARCHAPP_WRITER = 0,
    QVX_SEARCHAPP_CALC = 1,
    QVX_SEARCHAPP_DRAW = 2,
    QVX_SEARCHAPP_BASE = 3
};

/** SearchFlags bit: only whole words match. */
inline constexpr sal_Int32 QVX_SEARCHFLAG_WORD_ONLY = 0x10;
/** TransliterateFlags bit: letters match whatever their case. */
inline constexpr sal_Int32 QVX_TRANSLITERATE_IGNORE_CASE = 0x100;

class QvxSearchItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();

    explicit QvxSearchItem(sal_uInt16 nWhich = 10291);

    QvxSearchCmd GetCommand() const { return meCommand; }
    void SetCommand(QvxSearchCmd eCommand) { meCommand = eCommand; }
    const rtl::OUString& GetSearchString() const { return maSearchString; }
    void SetSearchString(const rtl::OUString& r) { maSearchString = r; }
    const rtl::OUString& GetReplaceString() const { return maReplaceString; }
    void SetReplaceString(const rtl::OUString& r) { maReplaceString = r; }
    bool GetBackward() const { return mbBackward; }
    void SetBackward(bool b) { mbBackward = b; }
    /** Letters match only in the same case. */
    bool GetExact() const { return (mnTransliterateFlags & QVX_TRANSLITERATE_IGNORE_CASE) == 0; }
    void SetExact(bool bExact);
    bool GetWordOnly() const { return (mnSearchFlags & QVX_SEARCHFLAG_WORD_ONLY) != 0; }
    void SetWordOnly(bool bWordOnly);
    QvxSearchApp GetAppFlag() const { return meApp; }
    void SetAppFlag(QvxSearchApp eApp) { meApp = eApp; }

    bool operator==(const QfxPoolItem& rItem) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;
    /** The member of the id (1 "StyleFamily" to 18 "Command"); false for another id or a
        value of the wrong type. */
    bool QueryValue(com::tav::quor::orv::Any& rValue, sal_uInt8 nMemberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& rValue, sal_uInt8 nMemberId = 0) override;

private:
    sal_Int32* intMember(sal_uInt8 nMemberId);
    bool* boolMember(sal_uInt8 nMemberId);
    rtl::OUString* stringMember(sal_uInt8 nMemberId);

    QvxSearchCmd meCommand = QVX_SEARCHCMD_FIND;
    QvxSearchApp meApp = QVX_SEARCHAPP_WRITER;
    rtl::OUString maSearchString;
    rtl::OUString maReplaceString;
    com::tav::quor::lang::Locale maLocale;
    bool mbBackward = false;
    bool mbPattern = false;
    bool mbContent = false;
    bool mbAsianOptions = false;
    bool mbAllTables = false;
    bool mbRowDirection = true;
    sal_Int32 mnStyleFamily = 2;
    sal_Int32 mnCellType = 0;
    sal_Int32 mnAlgorithmType = 0;
    sal_Int32 mnSearchFlags = 0;
    sal_Int32 mnChangedChars = 0;
    sal_Int32 mnDeletedChars = 0;
    sal_Int32 mnInsertedChars = 0;
    sal_Int32 mnTransliterateFlags = QVX_TRANSLITERATE_IGNORE_CASE;
};
