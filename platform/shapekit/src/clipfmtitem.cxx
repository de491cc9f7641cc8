// The clipboard formats a view can paste, with their names, as the paste-special menu offers them.
#include <shapekit/clipfmtitem.hxx>

// Keeps an ordered list of format ids with optional names; the position at which a format was
// added is the index both getters take.
TYPEINIT1(QvxClipboardFmtItem, QfxPoolItem);

void QvxClipboardFmtItem::AddClipbrdFormat(sal_uInt32 nId)
{
    maEntries.push_back({nId, rtl::OUString()});
}

void QvxClipboardFmtItem::AddClipbrdFormat(sal_uInt32 nId, const rtl::OUString& rName)
{
    maEntries.push_back({nId, rName});
}

sal_uInt32 QvxClipboardFmtItem::GetClipbrdFormatId(sal_uInt16 nPos) const
{
    // A position past the end gives 0 here and an empty string in the name getter.
    return nPos < maEntries.size() ? maEntries[nPos].nId : 0;
}

rtl::OUString QvxClipboardFmtItem::GetClipbrdFormatName(sal_uInt16 nPos) const
{
    return nPos < maEntries.size() ? maEntries[nPos].aName : rtl::OUString();
}

bool QvxClipboardFmtItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxPoolItem::operator==(r))
        return false;
    const auto* p = dynamic_cast<const QvxClipboardFmtItem*>(&r);
    // Equal means the same entries in the same order.
    return p && p->maEntries == maEntries;
}

QfxPoolItem* QvxClipboardFmtItem::Clone(QfxItemPool*) const
{
    return new QvxClipboardFmtItem(*this);
}
