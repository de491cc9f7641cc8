// The grid settings of a drawing view and the pool item that carries them.
#pragma once

#include <itemstore/poolitem.hxx>
#include <sal/types.h>

// The grid settings of a drawing view: coarse and fine distances, snap distances and switches.
class QvxOptionsGrid
{
public:
    QvxOptionsGrid() = default;
    virtual ~QvxOptionsGrid() = default;
    QvxOptionsGrid(const QvxOptionsGrid&) = default;
    QvxOptionsGrid& operator=(const QvxOptionsGrid&) = default;

    void SetFldDrawX(sal_uInt32 n) { mnFldDrawX = n; }
    void SetFldDivisionX(sal_uInt32 n) { mnFldDivisionX = n; }
    void SetFldDrawY(sal_uInt32 n) { mnFldDrawY = n; }
    void SetFldDivisionY(sal_uInt32 n) { mnFldDivisionY = n; }
    void SetFldSnapX(sal_uInt32 n) { mnFldSnapX = n; }
    void SetFldSnapY(sal_uInt32 n) { mnFldSnapY = n; }
    void SetUseGridSnap(bool b) { mbUseGridsnap = b; }
    void SetSynchronize(bool b) { mbSynchronize = b; }
    void SetGridVisible(bool b) { mbGridVisible = b; }
    void SetEqualGrid(bool b) { mbEqualGrid = b; }

    sal_uInt32 GetFldDrawX() const { return mnFldDrawX; }
    sal_uInt32 GetFldDivisionX() const { return mnFldDivisionX; }
    sal_uInt32 GetFldDrawY() const { return mnFldDrawY; }
    sal_uInt32 GetFldDivisionY() const { return mnFldDivisionY; }
    sal_uInt32 GetFldSnapX() const { return mnFldSnapX; }
    sal_uInt32 GetFldSnapY() const { return mnFldSnapY; }
    bool GetUseGridSnap() const { return mbUseGridsnap; }
    bool GetSynchronize() const { return mbSynchronize; }
    bool GetGridVisible() const { return mbGridVisible; }
    bool GetEqualGrid() const { return mbEqualGrid; }

private:
    sal_uInt32 mnFldDrawX = 100;
    sal_uInt32 mnFldDivisionX = 100;
    sal_uInt32 mnFldDrawY = 100;
    sal_uInt32 mnFldDivisionY = 100;
    sal_uInt32 mnFldSnapX = 100;
    sal_uInt32 mnFldSnapY = 100;
    bool mbUseGridsnap = false;
    bool mbSynchronize = false;
    bool mbGridVisible = false;
    bool mbEqualGrid = true;
};

/** The grid settings as a pool item, as option dialogs carry them. */
class QvxGridItem : public QvxOptionsGrid, public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxGridItem(sal_uInt16 nWhich) : QfxPoolItem(nWhich) {}
    QvxGridItem(const QvxGridItem&) = default;
    ~QvxGridItem() override;

    /** Same type and every grid value equal. */
    bool operator==(const QfxPoolItem& rItem) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;
};
