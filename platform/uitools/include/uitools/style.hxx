// Style sheets and style sheet pools.
//
// A pool keeps its sheets as counted references in insertion order (the pool order) and
// broadcasts QfxStyleSheetHint for sheets created, modified and erased. A sheet has a name
// unique within its family, a parent and a follow named within the family, a 16-bit mask, a
// help id and an item set made on first use. QfxStyleSheet is also a broadcaster and a
// listener: a sheet listens to its parent and passes the parent's hints on, so objects that
// use a sheet hear about changes of its ancestors. Searches filter by family (QFX_STYLE_FAMILY_ALL
// for any) and mask (QFXSTYLEBIT_ALL for any, else sheets sharing a bit with it).

#pragma once

#include <basetools/rtti.hxx>
#include <basetools/stream.hxx>
#include <cppo/weak.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/poolitem.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

enum QfxStyleFamily
{
    QFX_STYLE_FAMILY_NONE = 0,
    QFX_STYLE_FAMILY_CHAR = 1,
    QFX_STYLE_FAMILY_PARA = 2,  // graphic styles of the drawing layer
    QFX_STYLE_FAMILY_FRAME = 4, // cell styles
    QFX_STYLE_FAMILY_PAGE = 8,  // presentation layout styles
    QFX_STYLE_FAMILY_PSEUDO = 16,
    QFX_STYLE_FAMILY_ALL = 0x7FFF
};

inline constexpr sal_uInt16 QFXSTYLEBIT_AUTO = 0x0000;
inline constexpr sal_uInt16 QFXSTYLEBIT_READONLY = 0x2000;
inline constexpr sal_uInt16 QFXSTYLEBIT_USERDEF = 0x8000;
inline constexpr sal_uInt16 QFXSTYLEBIT_ALL = 0xFFFF;

inline constexpr sal_uInt16 QFX_STYLESHEET_CREATED = 1;
inline constexpr sal_uInt16 QFX_STYLESHEET_MODIFIED = 2;
inline constexpr sal_uInt16 QFX_STYLESHEET_CHANGED = 3;
inline constexpr sal_uInt16 QFX_STYLESHEET_ERASED = 4;
inline constexpr sal_uInt16 QFX_STYLESHEET_INDESTRUCTION = 5;

class QfxStyleSheetBase;
class QfxStyleSheet;
class QfxStyleSheetBasePool;

class QfxStyleSheetHint : public QfxHint
{
public:
    TYPEINFO_OVERRIDE();
    QfxStyleSheetHint(sal_uInt16 hint, QfxStyleSheetBase& sheet) : nHint(hint), pStyleSh(&sheet) {}

    sal_uInt16 GetHint() const { return nHint; }
    QfxStyleSheetBase* GetStyleSheet() const { return pStyleSh; }

private:
    sal_uInt16 nHint;
    QfxStyleSheetBase* pStyleSh;
};

inline constexpr sal_uInt16 QFX_STYLESHEETPOOL_CHANGED = 1;

/** A pool's news about its sheets as a whole: QFX_STYLESHEETPOOL_CHANGED when they may have
    changed and style lists should read them again. */
class QfxStyleSheetPoolHint : public QfxHint
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxStyleSheetPoolHint(sal_uInt16 hint) : nHint(hint) {}

    sal_uInt16 GetHint() const { return nHint; }

private:
    sal_uInt16 nHint;
};

/** A modification that renamed the sheet: carries the old name. */
class QfxStyleSheetHintExtended : public QfxStyleSheetHint
{
public:
    TYPEINFO_OVERRIDE();
    QfxStyleSheetHintExtended(sal_uInt16 hint, const rtl::OUString& oldName,
                              QfxStyleSheetBase& sheet)
        : QfxStyleSheetHint(hint, sheet), aOldName(oldName)
    {
    }

    const rtl::OUString& GetOldName() const { return aOldName; }

private:
    rtl::OUString aOldName;
};

class QfxStyleSheetBase : public cppo::OWeakObject
{
    friend class QfxStyleSheetBasePool;

public:
    virtual bool Load(QvStream& stream, sal_uInt16 version);
    virtual bool Store(QvStream& stream);

    TYPEINFO();

    virtual const rtl::OUString& GetName() const;
    /** Renames within the family (false for an empty or taken name); sheets naming this one
        as parent or follow are updated. */
    virtual bool SetName(const rtl::OUString& name);
    /** The display name, or the name when none is set. */
    virtual rtl::OUString GetDisplayName() const;
    virtual void SetDisplayName(const rtl::OUString& name);
    virtual const rtl::OUString& GetParent() const;
    /** Stores the parent's name (empty: none). Refused for the sheet's own name and for a
        parent that would make a cycle. */
    virtual bool SetParent(const rtl::OUString& name);
    virtual const rtl::OUString& GetFollow() const;
    /** Refused unless a sheet of that name exists in the family. */
    virtual bool SetFollow(const rtl::OUString& name);
    virtual bool SupportsFollow() const;
    virtual bool SupportsParent() const;
    virtual bool SupportsClearingParent() const;
    virtual bool IsReferenced() const;
    /** The set items' presentations, joined by " + ". */
    virtual rtl::OUString GetDescription();
    virtual rtl::OUString GetDescription(QfxMapUnit unit);
    virtual sal_uInt32 GetHelpId(rtl::OUString& helpFile);
    virtual void SetHelpId(const rtl::OUString& helpFile, sal_uInt32 id);
    /** The sheet's attributes, made on first use over the pool's item pool. */
    virtual QfxItemSet& GetItemSet();
    virtual sal_uInt16 GetVersion() const;

    QfxStyleSheetBasePool& GetPool() { return rPool; }
    QfxStyleFamily GetFamily() const { return nFamily; }
    sal_uInt16 GetMask() const { return nMask; }
    void SetMask(sal_uInt16 mask) { nMask = mask; }
    bool IsUserDefined() const { return (nMask & QFXSTYLEBIT_USERDEF) != 0; }
    bool HasItemSet() const { return pSet != nullptr; }

protected:
    QfxStyleSheetBase(const rtl::OUString& name, QfxStyleSheetBasePool& pool, QfxStyleFamily family,
                      sal_uInt16 mask);
    /** Copies name, parent, follow, family, mask, help and the items. */
    QfxStyleSheetBase(const QfxStyleSheetBase& r);
    ~QfxStyleSheetBase() override;

    /** Lets a derived class install its own set (owned when own is true). */
    void SetItemSetPtr(QfxItemSet* set, bool own);

    QfxStyleSheetBasePool& rPool;
    QfxStyleFamily nFamily;
    rtl::OUString aName;
    rtl::OUString aParent;
    rtl::OUString aFollow;
    rtl::OUString aDisplayName;
    rtl::OUString aHelpFile;
    sal_uInt32 nHelpId = 0;
    QfxItemSet* pSet = nullptr;
    bool bMySet = false;
    sal_uInt16 nMask;
};

/** Walks a pool's sheets in pool order that match a family and a mask. */
class QfxStyleSheetIterator
{
public:
    QfxStyleSheetIterator(QfxStyleSheetBasePool* pool, QfxStyleFamily family,
                          sal_uInt16 mask = QFXSTYLEBIT_ALL);
    virtual ~QfxStyleSheetIterator();

    QfxStyleFamily GetSearchFamily() const { return nSearchFamily; }
    sal_uInt16 GetSearchMask() const { return nMask; }
    bool Matches(const QfxStyleSheetBase& sheet) const;

    virtual sal_uInt16 Count();
    virtual QfxStyleSheetBase* operator[](sal_uInt16 idx);
    virtual QfxStyleSheetBase* First();
    virtual QfxStyleSheetBase* Next();
    virtual QfxStyleSheetBase* Find(const rtl::OUString& name);

private:
    QfxStyleSheetBasePool* pBasePool;
    QfxStyleFamily nSearchFamily;
    sal_uInt16 nMask;
    std::size_t nPos = 0; // pool index of the current sheet
};

class QfxStyleSheetBasePool : public QfxBroadcaster, public cppo::OWeakObject
{
    friend class QfxStyleSheetIterator;
    friend class QfxStyleSheetBase;

public:
    TYPEINFO_OVERRIDE();

    explicit QfxStyleSheetBasePool(QfxItemPool& pool);
    ~QfxStyleSheetBasePool() override;

    QfxItemPool& GetPool() { return rPool; }
    const QfxItemPool& GetPool() const { return rPool; }

    virtual QfxStyleSheetIterator* CreateIterator(QfxStyleFamily family, sal_uInt16 mask);
    /** Count, index, First and Next walk the sheets that match the search mask. */
    virtual sal_uInt16 Count();
    virtual QfxStyleSheetBase* operator[](sal_uInt16 idx);
    /** The sheet of that name in the family (of any mask), made and appended (or inserted at
        pos among the sheets of the search mask) when there is none. */
    virtual QfxStyleSheetBase& Make(const rtl::OUString& name, QfxStyleFamily family,
                                    sal_uInt16 mask = QFXSTYLEBIT_ALL, sal_uInt16 pos = 0xFFFF);
    /** Gives target the follow, parent and items of source. */
    virtual void Replace(QfxStyleSheetBase& source, QfxStyleSheetBase& target);
    /** Removes the sheet: sheets deriving from it take its parent; broadcasts ERASED. */
    virtual void Remove(QfxStyleSheetBase* sheet);
    /** Appends a sheet made elsewhere (refused when its name is taken in its family). */
    virtual void Insert(QfxStyleSheetBase* sheet);
    virtual void Clear();
    virtual QfxStyleSheetBase* First();
    virtual QfxStyleSheetBase* Next();
    virtual QfxStyleSheetBase* Find(const rtl::OUString& name,
                                    QfxStyleFamily family = QFX_STYLE_FAMILY_ALL,
                                    sal_uInt16 mask = QFXSTYLEBIT_ALL);
    virtual bool SetParent(QfxStyleFamily family, const rtl::OUString& child,
                           const rtl::OUString& parent);

    void SetSearchMask(QfxStyleFamily family, sal_uInt16 mask = QFXSTYLEBIT_ALL);
    QfxStyleFamily GetSearchFamily() const { return nSearchFamily; }
    sal_uInt16 GetSearchMask() const { return nSearchMask; }

    /** All sheets in pool order. */
    const std::vector<rtl::Reference<QfxStyleSheetBase>>& GetStyles() const { return aStyles; }

protected:
    virtual QfxStyleSheetBase* Create(const QfxStyleSheetBase& source);
    virtual QfxStyleSheetBase* Create(const rtl::OUString& name, QfxStyleFamily family,
                                      sal_uInt16 mask);

    /** Every sheet of the family whose parent is oldName gets newName (virtually: through
        SetParent, else the name only). */
    void ChangeParent(QfxStyleFamily family, const rtl::OUString& oldName,
                      const rtl::OUString& newName, bool virtually);

private:
    QfxStyleSheetIterator& iter();

    QfxItemPool& rPool;
    std::vector<rtl::Reference<QfxStyleSheetBase>> aStyles;
    QfxStyleFamily nSearchFamily = QFX_STYLE_FAMILY_ALL;
    sal_uInt16 nSearchMask = QFXSTYLEBIT_ALL;
    std::unique_ptr<QfxStyleSheetIterator> pIter;
};

class QfxStyleSheet : public QfxStyleSheetBase, public QfxListener, public QfxBroadcaster
{
public:
    TYPEINFO_OVERRIDE();

    QfxStyleSheet(const rtl::OUString& name, QfxStyleSheetBasePool& pool, QfxStyleFamily family,
                  sal_uInt16 mask);
    QfxStyleSheet(const QfxStyleSheet& r);

    /** As the base, and then listens to the new parent instead of the old one. */
    bool SetParent(const rtl::OUString& name) override;
    /** True when anything but the sheet itself listens to it. */
    bool IsReferenced() const override;
    /** Passes the hints of the sheets it listens to (its parent) on to its own listeners. */
    void Notify(QfxBroadcaster& bc, const QfxHint& hint) override;

protected:
    ~QfxStyleSheet() override;
};

class QfxStyleSheetPool : public QfxStyleSheetBasePool
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxStyleSheetPool(QfxItemPool& pool) : QfxStyleSheetBasePool(pool) {}

protected:
    QfxStyleSheetBase* Create(const QfxStyleSheetBase& source) override;
    QfxStyleSheetBase* Create(const rtl::OUString& name, QfxStyleFamily family,
                              sal_uInt16 mask) override;
    virtual QfxStyleSheetBase* Create(const QfxStyleSheet& source);
};
