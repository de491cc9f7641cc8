// Lists of the most recently used items, newest first, and the font pick list.
#pragma once

#include <guikit/font.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

// The most recently used items, newest first, at most a maximum count. The items are owned by
// the list and handled through the derived class's item operations.
class QmPickList
{
public:
    QmPickList(sal_uInt16 nInitSize, sal_uInt16 nMaxItems);
    QmPickList(const QmPickList&) = delete;
    virtual ~QmPickList();
    QmPickList& operator=(const QmPickList& r);

    // Moves an item equal to pItem (or a copy of pItem) to the front, dropping the oldest beyond
    // the maximum count.
    virtual void Insert(const void* pItem);
    // Replaces the first item equal to pItem by a copy of pNewItem.
    virtual void Update(const void* pItem, const void* pNewItem);
    // Takes out the entry holding this very pointer, without destroying it.
    virtual void Remove(const void* pItem);

    void Clear();
    sal_uInt16 Count() const { return sal_uInt16(maItems.size()); }
    sal_uInt16 GetMaxItems() const { return mnMaxItems; }
    void* Get(sal_uInt16 n) const { return n < maItems.size() ? maItems[n] : nullptr; }

protected:
    virtual void* CreateItem(const void* pItem) = 0;
    virtual void* CreateDefaultItem() = 0;
    virtual void DestroyItem(void* pItem) = 0;
    virtual bool CompareItem(const void* pFirst, const void* pSecond) const = 0;
    virtual rtl::OUString GetStringItem(const void* pItem) const = 0;

    std::vector<void*> maItems;
    sal_uInt16 mnMaxItems;
};

// Recently used fonts; equal when name, family, character set, weight and italic agree.
class QmFontPickList : public QmPickList
{
public:
    QmFontPickList(sal_uInt16 nInitSize = 5, sal_uInt16 nMaxItems = 5);
    ~QmFontPickList() override;
    QmFontPickList& operator=(const QmFontPickList& r)
    {
        QmPickList::operator=(r);
        return *this;
    }

    void Insert(const Font& rFont) { QmPickList::Insert(&rFont); }
    void Update(const Font& rFont, const Font& rNewFont) { QmPickList::Update(&rFont, &rNewFont); }
    const Font* GetFont(sal_uInt16 n) const { return static_cast<const Font*>(Get(n)); }
    // The font's name, with ", " and the words for italic and bold as they apply.
    rtl::OUString DisplayText(const Font& rFont) const { return GetStringItem(&rFont); }

protected:
    void* CreateItem(const void* pItem) override;
    void* CreateDefaultItem() override;
    void DestroyItem(void* pItem) override;
    bool CompareItem(const void* pFirst, const void* pSecond) const override;
    rtl::OUString GetStringItem(const void* pItem) const override;
};
