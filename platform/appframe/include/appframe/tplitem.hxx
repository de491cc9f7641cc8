// The framework's item of the style in use: the style's name and its family bits.

#pragma once

#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>

class QfxTemplateItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxTemplateItem(sal_uInt16 nWhich = 0, const rtl::OUString& rStyle = rtl::OUString(),
                             sal_uInt16 nFamily = 0)
        : QfxPoolItem(nWhich), maStyle(rStyle), mnFamily(nFamily)
    {
    }
    const rtl::OUString& GetStyleName() const { return maStyle; }
    sal_uInt16 GetValue() const { return mnFamily; }
    bool operator==(const QfxPoolItem& rItem) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;

private:
    rtl::OUString maStyle;
    sal_uInt16 mnFamily;
};
