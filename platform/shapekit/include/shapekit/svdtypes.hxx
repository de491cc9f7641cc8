// Basic types of the drawing layer: inventors, object identifiers, layer ids and layer sets,
// insert reasons, user-call notification kinds.

#pragma once

#include <sal/types.h>

#include <bitset>

/** Four characters in 32 bits, the first in the lowest byte. */
constexpr sal_uInt32 QdrMakeInventor(char a, char b, char c, char d)
{
    return sal_uInt32(sal_uInt8(a)) | sal_uInt32(sal_uInt8(b)) << 8 |
           sal_uInt32(sal_uInt8(c)) << 16 | sal_uInt32(sal_uInt8(d)) << 24;
}

inline constexpr sal_uInt32 QdrInventor = QdrMakeInventor('Q', 'V', 'D', 'r');
inline constexpr sal_uInt32 E3dInventor = QdrMakeInventor('E', '3', 'D', '1');
inline constexpr sal_uInt32 FmFormInventor = QdrMakeInventor('F', 'M', '0', '1');

/** Identifiers of the drawing layer's own objects (inventor QdrInventor). */
enum QdrObjKind : sal_uInt16
{
    OBJ_NONE = 0,
    OBJ_GRUP = 1,
    OBJ_LINE = 2,
    OBJ_RECT = 3,
    OBJ_CIRC = 4,
    OBJ_SECT = 5,
    OBJ_CARC = 6,
    OBJ_CCUT = 7,
    OBJ_POLY = 8,
    OBJ_PLIN = 9,
    OBJ_PATHLINE = 10,
    OBJ_PATHFILL = 11,
    OBJ_FREELINE = 12,
    OBJ_FREEFILL = 13,
    OBJ_SPLNLINE = 14,
    OBJ_SPLNFILL = 15,
    OBJ_TEXT = 16,
    OBJ_TEXTEXT = 17,
    OBJ_TITLETEXT = 20,
    OBJ_OUTLINETEXT = 21,
    OBJ_GRAF = 22,
    OBJ_OLE2 = 23,
    OBJ_EDGE = 24,
    OBJ_CAPTION = 25,
    OBJ_PATHPOLY = 26,
    OBJ_PATHPLIN = 27,
    OBJ_PAGE = 28,
    OBJ_MEASURE = 29,
    OBJ_FRAME = 31,
    OBJ_UNO = 32,
    OBJ_CUSTOMSHAPE = 33,
    OBJ_MEDIA = 34,
    OBJ_TABLE = 35
};

typedef sal_uInt8 QdrLayerID;
/** "No layer": the answer of a failed layer lookup. */
inline constexpr QdrLayerID QDRLAYER_NOTFOUND = 0xFF;

/** A set of the 256 layer ids. */
class SetOfByte
{
public:
    explicit SetOfByte(bool initAll = false)
    {
        if (initAll)
            aData.set();
    }

    void Set(sal_uInt8 id) { aData.set(id); }
    void Clear(sal_uInt8 id) { aData.reset(id); }
    void Set(sal_uInt8 id, bool on) { aData.set(id, on); }
    bool IsSet(sal_uInt8 id) const { return aData.test(id); }
    void SetAll() { aData.set(); }
    void ClearAll() { aData.reset(); }
    bool IsEmpty() const { return aData.none(); }
    bool IsFull() const { return aData.all(); }
    sal_uInt16 GetSetCount() const { return sal_uInt16(aData.count()); }

    bool operator==(const SetOfByte& r) const { return aData == r.aData; }
    bool operator!=(const SetOfByte& r) const { return aData != r.aData; }

private:
    std::bitset<256> aData;
};

enum QdrInsertReasonKind
{
    QDRREASON_UNKNOWN = 0,
    QDRREASON_STREAMING,
    QDRREASON_UNDO,
    QDRREASON_COPY,
    QDRREASON_VIEWCREATE,
    QDRREASON_VIEWCALL
};

class QdrObject;

struct QdrInsertReason
{
    QdrInsertReasonKind eReason = QDRREASON_UNKNOWN;
    const QdrObject* pRefObj = nullptr;

    QdrInsertReason() = default;
    explicit QdrInsertReason(QdrInsertReasonKind kind, const QdrObject* refObj = nullptr)
        : eReason(kind), pRefObj(refObj)
    {
    }
    QdrInsertReasonKind GetReason() const { return eReason; }
};

/** Kinds of change a user call is told about. */
enum QdrUserCallType
{
    QDRUSERCALL_MOVEONLY = 0,
    QDRUSERCALL_RESIZE = 1,
    QDRUSERCALL_CHGATTR = 2,
    QDRUSERCALL_DELETE = 3,
    QDRUSERCALL_COPY = 4,
    QDRUSERCALL_INSERTED = 5,
    QDRUSERCALL_REMOVED = 6
};

/** Walking modes of QdrObjListIter. */
enum QdrIterMode
{
    IM_FLAT = 0,
    IM_DEEPWITHGROUPS = 1,
    IM_DEEPNOGROUPS = 2
};

inline constexpr sal_uInt16 QDRPAGE_NOTFOUND = 0xFFFF;
// Positions are 32-bit: the append marker lies past any list a page can hold.
inline constexpr sal_uInt32 QDR_APPEND = 0xFFFFFFFF;
