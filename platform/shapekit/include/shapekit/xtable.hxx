// The model's named tables: colours, dashes, line ends, gradients, hatches, fill bitmaps and
// transparency gradients, each an ordered list of named values. Users pick entries from them,
// so a table keeps entries no object uses; items name an entry and carry its value with them.

#pragma once

#include <shapekit/xnameditems.hxx>

#include <basetools/color.hxx>
#include <basetools/poly.hxx>
#include <guikit/bitmap.hxx>
#include <rtl/ustring.hxx>

#include <utility>
#include <vector>

/** A named value of one of the tables. */
template <class Value> class XPropertyEntryOf
{
public:
    XPropertyEntryOf(const rtl::OUString& rName, const Value& rValue)
        : maName(rName), maValue(rValue)
    {
    }

    const rtl::OUString& GetName() const { return maName; }
    void SetName(const rtl::OUString& rName) { maName = rName; }
    const Value& GetValue() const { return maValue; }
    void SetValue(const Value& rValue) { maValue = rValue; }
    bool operator==(const XPropertyEntryOf&) const = default;

private:
    rtl::OUString maName;
    Value maValue;
};

/** A fill bitmap with the URL it came from (the file format keeps only the link). */
struct XFillBitmap
{
    Bitmap aBitmap;
    rtl::OUString aURL;
    bool operator==(const XFillBitmap&) const = default;
};

using XColorEntry = XPropertyEntryOf<Color>;
using XDashEntry = XPropertyEntryOf<XDash>;
using XLineEndEntry = XPropertyEntryOf<PolyPolygon>;
using XGradientEntry = XPropertyEntryOf<XGradient>;
using XHatchEntry = XPropertyEntryOf<XHatch>;
using XBitmapEntry = XPropertyEntryOf<XFillBitmap>;

/** Entries in order; a name is looked up exactly and the first entry of it wins. */
template <class Entry> class XPropertyList
{
public:
    sal_Int32 Count() const { return sal_Int32(maEntries.size()); }
    const Entry* Get(sal_Int32 nIndex) const
    {
        return nIndex >= 0 && nIndex < Count() ? &maEntries[std::size_t(nIndex)] : nullptr;
    }
    /** The index of the first entry of that name, or -1. */
    sal_Int32 GetIndex(const rtl::OUString& rName) const
    {
        for (std::size_t i = 0; i < maEntries.size(); ++i)
            if (maEntries[i].GetName() == rName)
                return sal_Int32(i);
        return -1;
    }
    const Entry* Get(const rtl::OUString& rName) const { return Get(GetIndex(rName)); }
    /** Before the entry at nIndex; -1 (or past the end) appends. */
    void Insert(Entry aEntry, sal_Int32 nIndex = -1)
    {
        if (nIndex < 0 || nIndex > Count())
            nIndex = Count();
        maEntries.insert(maEntries.begin() + nIndex, std::move(aEntry));
    }
    /** False, with the list unchanged, for an index that holds no entry. */
    bool Replace(Entry aEntry, sal_Int32 nIndex)
    {
        if (nIndex < 0 || nIndex >= Count())
            return false;
        maEntries[std::size_t(nIndex)] = std::move(aEntry);
        return true;
    }
    bool Remove(sal_Int32 nIndex)
    {
        if (nIndex < 0 || nIndex >= Count())
            return false;
        maEntries.erase(maEntries.begin() + nIndex);
        return true;
    }
    void Clear() { maEntries.clear(); }

private:
    std::vector<Entry> maEntries;
};

using XColorTable = XPropertyList<XColorEntry>;
using XDashList = XPropertyList<XDashEntry>;
using XLineEndList = XPropertyList<XLineEndEntry>;
using XGradientList = XPropertyList<XGradientEntry>;
using XHatchList = XPropertyList<XHatchEntry>;
using XBitmapList = XPropertyList<XBitmapEntry>;

/** The colours a colour choice offers when a document's own table is empty: the sixteen basic
    colours and the drawing layer's default fill colour, by English name. */
const XColorTable& QvxStandardColorTable();
