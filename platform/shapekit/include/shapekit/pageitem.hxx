// The page dialogs' items: how pages are used and numbered, and a size.

#pragma once

#include <basetools/gen.hxx>
#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>

inline constexpr sal_uInt16 SID_ATTR_PAGE = 10050;
inline constexpr sal_uInt16 SID_ATTR_PAGE_SIZE = 10051;
inline constexpr sal_uInt16 SID_ATTR_PAGE_MAXSIZE = 10052;

/** Which pages a page style is for. */
enum QvxPageUsage : sal_uInt16
{
    QVX_PAGE_LEFT = 1,
    QVX_PAGE_RIGHT = 2,
    QVX_PAGE_ALL = 3,
    QVX_PAGE_MIRROR = 7
};

/** A page's description, usage, orientation and page number format (the numbering types of
    numitem.hxx). */
class QvxPageItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxPageItem(sal_uInt16 which = SID_ATTR_PAGE) : QfxPoolItem(which) {}

    const rtl::OUString& GetDescName() const { return maDescName; }
    void SetDescName(const rtl::OUString& rName) { maDescName = rName; }
    QvxPageUsage GetPageUsage() const { return meUsage; }
    void SetPageUsage(QvxPageUsage eUsage) { meUsage = eUsage; }
    bool IsLandscape() const { return mbLandscape; }
    void SetLandscape(bool bLandscape) { mbLandscape = bLandscape; }
    sal_Int32 GetNumType() const { return mnNumType; }
    void SetNumType(sal_Int32 nType) { mnNumType = nType; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    rtl::OUString maDescName;
    QvxPageUsage meUsage = QVX_PAGE_ALL;
    bool mbLandscape = false;
    sal_Int32 mnNumType = 4; // arabic
};

/** A size in the pool's unit. */
class QvxSizeItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxSizeItem(sal_uInt16 which = SID_ATTR_PAGE_SIZE, const Size& rSize = Size())
        : QfxPoolItem(which), maSize(rSize)
    {
    }

    const Size& GetSize() const { return maSize; }
    void SetSize(const Size& rSize) { maSize = rSize; }

    bool operator==(const QfxPoolItem& r) const override;
    bool HasMetrics() const override { return true; }
    bool ScaleMetrics(long mult, long div) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    Size maSize;
};
