// Moves the formula module's general settings between the configuration and the option dialogs'
// items.
#include <qmconfig.hxx>

#include <itemstore/hint.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace
{
// Gives null unless the item is explicitly set, so a default or ambiguous value does not overwrite
// a setting.
const QfxPoolItem* itemIfSet(const QfxItemSet& rSet, sal_uInt16 nId)
{
    if (rSet.GetItemState(nId, true) != QFX_ITEM_SET)
        return nullptr;
    return rSet.GetItem(nId, true);
}

// Items are stored under the pool's which ids, so the id is translated first; a set without a pool
// takes it unchanged.
sal_uInt16 whichOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    return rSet.GetPool() ? rSet.GetPool()->GetWhich(nId, true) : nId;
}
} // namespace

QmConfig::QmConfig() = default;

QmConfig::~QmConfig() = default;

// A dynamic_cast of null is null, so an item that is not set and one of an unexpected type are
// both passed over, and the setting keeps its value.
void QmConfig::ApplyOptionItems(const QfxItemSet& rSet)
{
    if (auto* p = dynamic_cast<const QfxUInt16Item*>(itemIfSet(rSet, QM_ITEM_PRINTSIZE)))
        SetPrintSize(p->GetValue());
    if (auto* p = dynamic_cast<const QfxUInt16Item*>(itemIfSet(rSet, QM_ITEM_PRINTZOOM)))
        SetPrintZoomFactor(p->GetValue());
    if (auto* p = dynamic_cast<const QfxBoolItem*>(itemIfSet(rSet, QM_ITEM_PRINTTITLE)))
        SetPrintTitle(p->GetValue());
    if (auto* p = dynamic_cast<const QfxBoolItem*>(itemIfSet(rSet, QM_ITEM_PRINTTEXT)))
        SetPrintFormulaText(p->GetValue());
    if (auto* p = dynamic_cast<const QfxBoolItem*>(itemIfSet(rSet, QM_ITEM_PRINTFRAME)))
        SetPrintFrame(p->GetValue());
    if (auto* p = dynamic_cast<const QfxBoolItem*>(itemIfSet(rSet, QM_ITEM_AUTOREDRAW)))
        SetAutoRedraw(p->GetValue());
    if (auto* p = dynamic_cast<const QfxBoolItem*>(itemIfSet(rSet, QM_ITEM_NOSPACESRIGHT)))
    {
        // Listeners are told just of a real change, which spares them a new layout when the dialog
        // is confirmed with the same value.
        if (p->GetValue() != GetIgnoreSpacesRight())
        {
            // The value is stored before the broadcast, so a listener that reads it while handling
            // the hint gets the new one.
            SetIgnoreSpacesRight(p->GetValue());
            // The layout of every formula depends on it.
            Broadcast(QfxSimpleHint(QM_HINT_FORMATCHANGED));
        }
    }
    WriteGeneralSettings(); // writes only what changed
}

// The counterpart of ApplyOptionItems: both must name the same items with the same types, or a
// value put here would be skipped on the way back.
void QmConfig::FillOptionItems(QfxItemSet& rSet)
{
    rSet.Put(QfxUInt16Item(whichOf(rSet, QM_ITEM_PRINTSIZE), sal_uInt16(GetPrintSize())));
    rSet.Put(QfxUInt16Item(whichOf(rSet, QM_ITEM_PRINTZOOM), GetPrintZoomFactor()));
    rSet.Put(QfxBoolItem(whichOf(rSet, QM_ITEM_PRINTTITLE), GetPrintTitle()));
    rSet.Put(QfxBoolItem(whichOf(rSet, QM_ITEM_PRINTTEXT), GetPrintFormulaText()));
    rSet.Put(QfxBoolItem(whichOf(rSet, QM_ITEM_PRINTFRAME), GetPrintFrame()));
    rSet.Put(QfxBoolItem(whichOf(rSet, QM_ITEM_AUTOREDRAW), GetAutoRedraw()));
    rSet.Put(QfxBoolItem(whichOf(rSet, QM_ITEM_NOSPACESRIGHT), GetIgnoreSpacesRight()));
}
