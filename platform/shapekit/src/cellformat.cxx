// A cell's or column's format items and the number format and alignment tab pages that edit them.
#include <shapekit/cellformat.hxx>

#include <appframe/tabdlg.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/numformat.hxx>

#include <memory>

using rtl::OUString;

// Supplies the format items of a cell and two tab pages that edit them through an item set. Each
// page loads its controls in Reset and remembers what it showed. FillItemSet compares against that
// and writes an item only after a change, returning whether it did. The number format page also
// needs the formatter, which arrives separately in PageCreated.
TYPEINIT1(QvxHorJustifyItem, QfxEnumItem);
TYPEINIT1(QvxNumberInfoItem, QfxPoolItem);

QfxPoolItem* QvxHorJustifyItem::Clone(QfxItemPool*) const
{
    return new QvxHorJustifyItem(*this);
}

bool QvxNumberInfoItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxPoolItem::operator==(r))
        return false;
    const auto& rOther = static_cast<const QvxNumberInfoItem&>(r);
    // The formatters are compared by identity, not by the formats they contain.
    return mpFormatter == rOther.mpFormatter && mfValue == rOther.mfValue &&
           maDelFormats == rOther.maDelFormats;
}

QfxPoolItem* QvxNumberInfoItem::Clone(QfxItemPool*) const
{
    return new QvxNumberInfoItem(*this);
}

namespace
{

// Translates a slot id to the which id of the set's pool; the set must have a pool.
sal_uInt16 whichOf(const QfxItemSet& rSet, sal_uInt16 nSlot)
{
    return rSet.GetPool()->GetWhich(nSlot);
}

// Edits a number format as its code text, while the item set carries only the format's key. The
// formatter translates between the two; without one, the code and preview stay empty and nothing
// is written.
class NumberFormatTabPage : public QfxTabPage
{
public:
    NumberFormatTabPage(Window* pParent, const QfxItemSet& rSet)
        : QfxTabPage(pParent, rSet), maLabel(this), maCode(this), maPreview(this)
    {
        maLabel.SetText(u"~Format code");
        maLabel.SetPosSizePixel(Point(6, 6), Size(200, 16));
        maCode.SetPosSizePixel(Point(6, 24), Size(240, 22));
        maCode.SetId(1);
        maCode.SetModifyHdl(LINK(this, NumberFormatTabPage, CodeModified));
        maPreview.SetPosSizePixel(Point(6, 52), Size(240, 16));
        for (Window* pWindow : std::initializer_list<Window*>{&maLabel, &maCode, &maPreview})
            pWindow->Show();
    }

    void PageCreated(QfxItemSet aSet) override
    {
        // The set is a by-value parameter that ends with this call, so the page keeps its own
        // clone of the item. A set without the item leaves mpInfo alone.
        if (const auto* pInfo = aSet.GetItem<QvxNumberInfoItem>(QID_ATTR_NUMBERFORMAT_INFO))
            mpInfo.reset(static_cast<QvxNumberInfoItem*>(pInfo->Clone()));
        ShowCode();
    }

    void Reset(const QfxItemSet& rSet) override
    {
        // Key 0 stands when the set has no format item, so no key from an earlier Reset lingers.
        mnKey = 0;
        if (const auto* pKey =
                rSet.GetItem<QfxUInt32Item>(whichOf(rSet, QID_ATTR_NUMBERFORMAT_VALUE)))
            mnKey = pKey->GetValue();
        ShowCode();
    }

    bool FillItemSet(QfxItemSet& rSet) override
    {
        QvNumberFormatter* pFormatter = formatter();
        // Without a formatter the text cannot become a key, and an unedited code needs no new
        // item; both leave the set untouched.
        if (!pFormatter || !maCode.IsValueChangedFromSaved())
            return false;
        sal_Int32 nCheckPos = 0;
        sal_Int16 nType = 0;
        sal_uInt32 nKey = 0;
        // A code that is no format leaves the format as it was.
        if (!pFormatter->PutEntry(maCode.GetText(), nCheckPos, nType, nKey))
            return false;
        rSet.Put(QfxUInt32Item(whichOf(rSet, QID_ATTR_NUMBERFORMAT_VALUE), nKey));
        return true;
    }

private:
    DECL_LINK(CodeModified, void*);

    QvNumberFormatter* formatter() const { return mpInfo ? mpInfo->GetNumberFormatter() : nullptr; }
    // The page is reset before it learns its formatter: both show the code.
    void ShowCode()
    {
        QvNumberFormatter* pFormatter = formatter();
        maCode.SetText(pFormatter ? pFormatter->GetFormatString(mnKey) : OUString());
        // Must follow SetText: the loaded code becomes the baseline against which FillItemSet
        // detects edits.
        maCode.SaveValue();
        ShowPreview();
    }
    void ShowPreview()
    {
        OUString sPreview;
        // Formats the text now in the field rather than the stored key, so the preview follows
        // typing. A non-null formatter implies that mpInfo is set.
        if (QvNumberFormatter* pFormatter = formatter())
            pFormatter->GetPreviewString(maCode.GetText(), mpInfo->GetValue(), sPreview);
        maPreview.SetText(sPreview);
    }

    FixedText maLabel;
    Edit maCode;
    FixedText maPreview;
    // Owned by the page; null until PageCreated finds an info item.
    std::unique_ptr<QvxNumberInfoItem> mpInfo;
    sal_uInt32 mnKey = 0;
};

IMPL_LINK_NOARG(NumberFormatTabPage, CodeModified)
{
    ShowPreview();
    return 0;
}

// Offers the horizontal alignment as a list whose entry positions double as QvxCellHorJustify
// values.
class AlignmentTabPage : public QfxTabPage
{
public:
    AlignmentTabPage(Window* pParent, const QfxItemSet& rSet)
        : QfxTabPage(pParent, rSet), maLabel(this), maJustify(this, WB_DROPDOWN | WB_TABSTOP)
    {
        maLabel.SetText(u"~Horizontal");
        maLabel.SetPosSizePixel(Point(6, 6), Size(200, 16));
        // The order must match the enum, because FillItemSet casts the position straight to it.
        for (const char16_t* pText : {u"Default", u"Left", u"Center", u"Right"})
            maJustify.InsertEntry(OUString(pText));
        maJustify.SetId(1);
        maJustify.SetPosSizePixel(Point(6, 24), Size(160, 22));
        maLabel.Show();
        maJustify.Show();
    }

    void Reset(const QfxItemSet& rSet) override
    {
        sal_uInt16 nJustify = QVX_HOR_JUSTIFY_STANDARD;
        if (const auto* pItem =
                rSet.GetItem<QvxHorJustifyItem>(whichOf(rSet, QID_ATTR_ALIGN_HOR_JUSTIFY)))
            nJustify = pItem->GetValue();
        // block and repeat show as the default: the page offers the four plain choices
        maJustify.SelectEntryPos(nJustify <= QVX_HOR_JUSTIFY_RIGHT ? nJustify : 0);
        // Remembers the position shown, not the item's value. A block-justified cell shows
        // Default, and leaving the page alone returns false, so the block setting is kept.
        mnSaved = maJustify.GetSelectEntryPos();
    }

    bool FillItemSet(QfxItemSet& rSet) override
    {
        if (maJustify.GetSelectEntryPos() == mnSaved)
            return false;
        rSet.Put(QvxHorJustifyItem(QvxCellHorJustify(maJustify.GetSelectEntryPos()),
                                   whichOf(rSet, QID_ATTR_ALIGN_HOR_JUSTIFY)));
        return true;
    }

private:
    FixedText maLabel;
    ListBox maJustify;
    sal_uInt16 mnSaved = 0;
};

} // namespace

QfxTabPage* CreateNumberFormatTabPage(Window* pParent, const QfxItemSet& rSet)
{
    return new NumberFormatTabPage(pParent, rSet);
}

QfxTabPage* CreateAlignmentTabPage(Window* pParent, const QfxItemSet& rSet)
{
    return new AlignmentTabPage(pParent, rSet);
}
