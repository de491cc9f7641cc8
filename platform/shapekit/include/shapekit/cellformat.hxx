// A cell's or column's format as item dialogs edit it: the horizontal justification, the
// number format information a number format page works on, and the two pages.

#pragma once

#include <itemstore/items.hxx>

#include <vector>

class QfxItemSet;
class QfxTabPage;
class QvNumberFormatter;
class Window;

// Slots of the items the pages edit, mapped to which-ids by the set's pool.
inline constexpr sal_uInt16 QID_ATTR_NUMBERFORMAT_VALUE = 10085;
inline constexpr sal_uInt16 QID_ATTR_ALIGN_HOR_JUSTIFY = 10226;
inline constexpr sal_uInt16 QID_ATTR_NUMBERFORMAT_INFO = 10086;
inline constexpr sal_uInt16 QID_ATTR_NUMBERFORMAT_ONE_AREA = 10580;
// The pages' ids in tab dialogs.
inline constexpr sal_uInt16 QID_PAGE_NUMBERFORMAT = 10041;
inline constexpr sal_uInt16 QID_PAGE_ALIGNMENT = 10090;

enum QvxCellHorJustify : sal_uInt16
{
    QVX_HOR_JUSTIFY_STANDARD = 0,
    QVX_HOR_JUSTIFY_LEFT = 1,
    QVX_HOR_JUSTIFY_CENTER = 2,
    QVX_HOR_JUSTIFY_RIGHT = 3,
    QVX_HOR_JUSTIFY_BLOCK = 4,
    QVX_HOR_JUSTIFY_REPEAT = 5
};

class QvxHorJustifyItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxHorJustifyItem(QvxCellHorJustify eJustify = QVX_HOR_JUSTIFY_STANDARD,
                               sal_uInt16 nWhich = 0)
        : QfxEnumItem(nWhich, eJustify)
    {
    }
    sal_uInt16 GetValueCount() const override { return QVX_HOR_JUSTIFY_REPEAT + 1; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** The formatter a number format page works with, the value it previews, and the formats the
    user deleted there (the caller deletes them from the formatter). */
class QvxNumberInfoItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxNumberInfoItem(sal_uInt16 nWhich = 0) : QfxPoolItem(nWhich) {}
    QvxNumberInfoItem(QvNumberFormatter* pFormatter, double fValue, sal_uInt16 nWhich)
        : QfxPoolItem(nWhich), mpFormatter(pFormatter), mfValue(fValue)
    {
    }

    QvNumberFormatter* GetNumberFormatter() const { return mpFormatter; }
    double GetValue() const { return mfValue; }
    const std::vector<sal_uInt32>& GetDelFormats() const { return maDelFormats; }
    void SetDelFormats(const std::vector<sal_uInt32>& rKeys) { maDelFormats = rKeys; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    QvNumberFormatter* mpFormatter = nullptr;
    double mfValue = 0;
    std::vector<sal_uInt32> maDelFormats;
};

// The number format page: the format code of the set's format key (QID_ATTR_NUMBERFORMAT_VALUE),
// typed or left as it is, with a preview of the information item's value; a code the formatter
// does not hold yet is added to it. Until PageCreated gives it an information item it edits the
// code without a preview.
QfxTabPage* CreateNumberFormatTabPage(Window* pParent, const QfxItemSet& rSet);
// The alignment page: the horizontal justification (QID_ATTR_ALIGN_HOR_JUSTIFY).
QfxTabPage* CreateAlignmentTabPage(Window* pParent, const QfxItemSet& rSet);
