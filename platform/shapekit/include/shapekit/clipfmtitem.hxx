// The clipboard formats a view can paste, as the paste-special menu offers them: format ids of
// the storage library's numbering in their order, each with a display name or none.

#pragma once

#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class QvxClipboardFmtItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();

    explicit QvxClipboardFmtItem(sal_uInt16 nWhich = 10922) : QfxPoolItem(nWhich) {}

    /** Appends a format without a name (its display name is the format's own). */
    void AddClipbrdFormat(sal_uInt32 nId);
    void AddClipbrdFormat(sal_uInt32 nId, const rtl::OUString& rName);
    sal_uInt16 Count() const { return sal_uInt16(maEntries.size()); }
    sal_uInt32 GetClipbrdFormatId(sal_uInt16 nPos) const;
    /** Empty for an entry without a name and past the end. */
    rtl::OUString GetClipbrdFormatName(sal_uInt16 nPos) const;

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    struct Entry
    {
        sal_uInt32 nId;
        rtl::OUString aName;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> maEntries;
};
