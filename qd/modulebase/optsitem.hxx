// The option groups of a document type, bound to the office configuration.
#pragma once

#include <shapekit/optgrid.hxx>
#include <utilkit/configitem.hxx>

#include <memory>

// Keeps the user options of a document type in seven groups, each with its own configuration node,
// load state and modified mark. The inline readers of option values call Init() first, so a group
// is loaded when it is first asked for something. With modification enabled, setValue loads the
// group, compares, marks the configuration item and stores the new value. Writing back runs
// through that item, which refers to its group, while the group's virtual functions supply the
// property names and convert between its members and the configuration's values. EnableModify has
// to be called before changes count as the user's.
constexpr sal_uInt16 QD_OPTION_PRESENTATION = 23001;
constexpr sal_uInt16 QD_OPTION_DRAW = 23003;

// Each group has a bit of its own, so groups can be combined in the masks that QdOptions takes:
// layout and grid together are 0x01 | 0x20 = 0x21. A further group needs the next free bit, 0x80.
constexpr sal_Int32 QD_OPTIONS_LAYOUT = 0x01;
constexpr sal_Int32 QD_OPTIONS_CONTENTS = 0x02;
constexpr sal_Int32 QD_OPTIONS_MISC = 0x04;
constexpr sal_Int32 QD_OPTIONS_SNAP = 0x08;
constexpr sal_Int32 QD_OPTIONS_ZOOM = 0x10;
constexpr sal_Int32 QD_OPTIONS_GRID = 0x20;
constexpr sal_Int32 QD_OPTIONS_PRINT = 0x40;
// In two's complement -1 has every bit set, so a test against any group's bit succeeds, including
// bits added later.
constexpr sal_Int32 QD_OPTIONS_ALL = -1;

class QdOptionsGeneric;

/** The configuration item through which one group reads and writes its node. */
class QdOptionsItem : public utl::ConfigItem
{
public:
    // The item keeps a reference to the group, not a copy, so the group must outlive it. Ownership
    // through mpCfgItem ensures this, as the item is destroyed with its group.
    QdOptionsItem(const QdOptionsGeneric& rParent, const rtl::OUString& rSubTree);
    ~QdOptionsItem() override;

    // Public because the group calls in from outside: QdOptionsItem is a friend of the group, but
    // the group is not a friend of the item.
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>
    GetProperties(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames);
    // The two sequences run in parallel: the value at index i belongs to the name at index i, so
    // both need the same length and order.
    bool PutProperties(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames,
                       const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rValues);
    void SetModified();
    /** Writes the group when it changed, then hands the changes to the configuration. */
    void Commit() override;

private:
    // Const is enough for writing back, because the group's Commit and WriteData are const and
    // change nothing in the options themselves.
    const QdOptionsGeneric& mrParent;
};

/** What every option group shares: its node, lazy loading, change marking and write-back. */
class QdOptionsGeneric
{
    // Lets the item reach the group's private Commit and protected data functions, which stay
    // hidden from users of the options.
    friend class QdOptionsItem;

public:
    QdOptionsGeneric(sal_uInt16 nConfigId, const rtl::OUString& rSubTree);
    // Copies are only made of unbound groups; a copy never shares a configuration item.
    QdOptionsGeneric(const QdOptionsGeneric& rSource);
    // The unique_ptr member rules out a compiler-generated copy, so both copy operations are
    // written by hand. Declaring them also suppresses the implicit moves: moving a group falls
    // back to copying, which keeps an item's reference to its parent from being carried over to
    // another object.
    QdOptionsGeneric& operator=(const QdOptionsGeneric& rSource);
    virtual ~QdOptionsGeneric();

    const rtl::OUString& GetSubTree() const { return maSubTree; }
    sal_uInt16 GetConfigId() const { return mnConfigId; }
    // Starts out off. While off, a setter neither loads the group nor marks it. A value set that
    // way before the first read can therefore still be replaced when the group is loaded later,
    // which suits defaults but not a user's choice.
    void EnableModify(bool bModify) { mbEnableModify = bModify; }
    void Store();
    /** Whether the items of the configuration item's platform are marked modified. */
    bool IsConfigModified() const { return mpCfgItem && mpCfgItem->IsModified(); }

    static bool isMetricSystem();

protected:
    // Const although it loads, because the const readers call it. This is why mbInit and mpCfgItem
    // are mutable. Since any reader may trigger the load, even a const group is not free of side
    // effects on its first read.
    void Init() const;
    /** A value set before the group's first read: the load comes first, so that it cannot
        replace the value afterwards. The load's own sets and the defaults of a constructor run
        with modification off and load nothing. */
    void LoadBeforeSet() const
    {
        // Tests the same switch as OptionsChanged, so a setter either loads and marks or does
        // neither.
        if (mbEnableModify)
            Init();
    }
    void OptionsChanged() const
    {
        // A group without a configuration item has nowhere to write, so there is nothing to mark.
        // The setter still stores the value, and such a group works as a plain set of values in
        // memory.
        if (mpCfgItem && mbEnableModify)
            mpCfgItem->SetModified();
    }
    // Static, so that a derived constructor can call it while still building the argument for its
    // base class, before any group object exists.
    static rtl::OUString MakeSubTree(sal_uInt16 nConfigId, bool bUseConfig,
                                     const char16_t* pNodeName);

    // Fixes the order of the group's properties. ReadData and WriteData get a bare pointer without
    // a count, so index i in their arrays means name i here. Adding, removing or reordering a name
    // requires the same change in both of them.
    virtual void GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const = 0;
    virtual bool ReadData(const com::tav::quor::orv::Any* pValues) = 0;
    // Fills an array the caller provides, which must have room for as many values as
    // GetPropNameArray reports.
    virtual bool WriteData(com::tav::quor::orv::Any* pValues) const = 0;

private:
    com::tav::quor::orv::Sequence<rtl::OUString> GetPropertyNames() const;
    void Commit(QdOptionsItem& rCfgItem) const;

    rtl::OUString maSubTree;
    // Null for a group that is not bound to the configuration; IsConfigModified and OptionsChanged
    // both test for that. Mutable so that const functions can work with it.
    mutable std::unique_ptr<QdOptionsItem> mpCfgItem;
    sal_uInt16 mnConfigId;
    // Kept per group, so reading one group of a QdOptions does not load the other six.
    mutable bool mbInit;
    bool mbEnableModify = false;
};

/** Shared compare-and-store of the groups whose values are plain members. */
class QdOptionsValues : public QdOptionsGeneric
{
public:
    using QdOptionsGeneric::QdOptionsGeneric;

protected:
    // T is deduced from both arguments, so the member and the new value must have exactly the same
    // type. A sal_uInt16 member with a sal_Int32 argument does not compile, which prevents silent
    // narrowing.
    template <typename T> void setValue(T& rStored, T aNew)
    {
        // Has to come before the comparison. Suppose the member still holds false, the
        // configuration holds true and the user sets false. Without the load, false equals false,
        // nothing is marked, and the later load turns the value into true. With it, the member
        // becomes true first, differs from false, and the change is marked and stored.
        LoadBeforeSet();
        // Setting a value to what it already is leaves the group unmarked, so confirming a dialog
        // without changes causes no write.
        if (rStored != aNew)
        {
            OptionsChanged();
            rStored = aNew;
        }
    }
};

class QdOptionsLayout : public QdOptionsValues
{
public:
    QdOptionsLayout(sal_uInt16 nConfigId, bool bUseConfig);
    void SetDefaults();
    bool operator==(const QdOptionsLayout& rOpt) const;

    // The comma operator finishes Init() before the member is read, so the value returned is the
    // loaded one. Reading the member directly elsewhere would bypass the load.
    bool IsRulerVisible() const { return Init(), mbRuler; }
    bool IsMoveOutline() const { return Init(), mbMoveOutline; }
    bool IsDragStripes() const { return Init(), mbDragStripes; }
    bool IsHandlesBezier() const { return Init(), mbHandlesBezier; }
    bool IsHelplines() const { return Init(), mbHelplines; }
    sal_uInt16 GetMetric() const;
    sal_uInt16 GetDefTab() const { return Init(), mnDefTab; }

    void SetRulerVisible(bool b) { setValue(mbRuler, b); }
    void SetMoveOutline(bool b) { setValue(mbMoveOutline, b); }
    void SetDragStripes(bool b) { setValue(mbDragStripes, b); }
    void SetHandlesBezier(bool b) { setValue(mbHandlesBezier, b); }
    void SetHelplines(bool b) { setValue(mbHelplines, b); }
    void SetMetric(sal_uInt16 n) { setValue(mnMetric, n); }
    void SetDefTab(sal_uInt16 n) { setValue(mnDefTab, n); }

protected:
    void GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const override;
    bool ReadData(const com::tav::quor::orv::Any* pValues) override;
    bool WriteData(com::tav::quor::orv::Any* pValues) const override;

private:
    // These members have no initialiser, unlike the zoom pair, so the constructor must see to it
    // that they get values. A new option also needs its place in SetDefaults, the comparison, the
    // name array, ReadData and WriteData.
    bool mbRuler;
    bool mbMoveOutline;
    bool mbDragStripes;
    bool mbHandlesBezier;
    bool mbHelplines;
    sal_uInt16 mnMetric;
    sal_uInt16 mnDefTab;
};

// Holds no values, hence the empty SetDefaults and a comparison that is true for any two objects.
// It derives directly from QdOptionsGeneric because it has nothing for setValue to store.
class QdOptionsContents : public QdOptionsGeneric
{
public:
    QdOptionsContents(sal_uInt16 nConfigId, bool bUseConfig);
    void SetDefaults() {}
    bool operator==(const QdOptionsContents&) const { return true; }

protected:
    void GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const override;
    bool ReadData(const com::tav::quor::orv::Any* pValues) override;
    bool WriteData(com::tav::quor::orv::Any* pValues) const override;
};

// The flag setters of the groups below compare and store one value at a time.
#define QD_OPTION_FLAG(GET, SET, MEMBER)                                                           \
    bool GET() const                                                                               \
    {                                                                                              \
        return Init(), MEMBER;                                                                     \
    }                                                                                              \
    void SET(bool b)                                                                               \
    {                                                                                              \
        setValue(MEMBER, b);                                                                       \
    }
// TYPE must be the member's exact type, because setValue deduces one type from both. The expansion
// needs setValue, so the macro works only in classes derived from QdOptionsValues; both macros are
// undefined again after the last group that uses them.
#define QD_OPTION_VALUE(TYPE, GET, SET, MEMBER)                                                    \
    TYPE GET() const                                                                               \
    {                                                                                              \
        return Init(), MEMBER;                                                                     \
    }                                                                                              \
    void SET(TYPE n)                                                                               \
    {                                                                                              \
        setValue(MEMBER, n);                                                                       \
    }

class QdOptionsMisc : public QdOptionsValues
{
public:
    QdOptionsMisc(sal_uInt16 nConfigId, bool bUseConfig);
    void SetDefaults();
    bool operator==(const QdOptionsMisc& rOpt) const;

    QD_OPTION_VALUE(sal_uInt32, GetDefaultObjectSizeWidth, SetDefaultObjectSizeWidth, mnDefWidth)
    QD_OPTION_VALUE(sal_uInt32, GetDefaultObjectSizeHeight, SetDefaultObjectSizeHeight, mnDefHeight)
    QD_OPTION_FLAG(IsStartWithTemplate, SetStartWithTemplate, mbStartWithTemplate)
    QD_OPTION_FLAG(IsMarkedHitMovesAlways, SetMarkedHitMovesAlways, mbMarkedHitMovesAlways)
    QD_OPTION_FLAG(IsMoveOnlyDragging, SetMoveOnlyDragging, mbMoveOnlyDragging)
    QD_OPTION_FLAG(IsCrookNoContortion, SetCrookNoContortion, mbCrookNoContortion)
    QD_OPTION_FLAG(IsQuickEdit, SetQuickEdit, mbQuickEdit)
    QD_OPTION_FLAG(IsMasterPagePaintCaching, SetMasterPagePaintCaching, mbMasterPageCache)
    QD_OPTION_FLAG(IsDragWithCopy, SetDragWithCopy, mbDragWithCopy)
    QD_OPTION_FLAG(IsPickThrough, SetPickThrough, mbPickThrough)
    QD_OPTION_FLAG(IsBigHandles, SetBigHandles, mbBigHandles)
    QD_OPTION_FLAG(IsDoubleClickTextEdit, SetDoubleClickTextEdit, mbDoubleClickTextEdit)
    QD_OPTION_FLAG(IsClickChangeRotation, SetClickChangeRotation, mbClickChangeRotation)
    QD_OPTION_FLAG(IsStartWithActualPage, SetStartWithActualPage, mbStartWithActualPage)
    QD_OPTION_FLAG(IsSolidDragging, SetSolidDragging, mbSolidDragging)
    QD_OPTION_FLAG(IsSolidMarkHdl, SetSolidMarkHdl, mbSolidMarkHdl)
    QD_OPTION_FLAG(IsSummationOfParagraphs, SetSummationOfParagraphs, mbSummationOfParagraphs)
    QD_OPTION_FLAG(IsShowUndoDeleteWarning, SetShowUndoDeleteWarning, mbShowUndoDeleteWarning)
    QD_OPTION_FLAG(IsSlideshowRespectZOrder, SetSlideshowRespectZOrder, mbSlideshowRespectZOrder)
    QD_OPTION_FLAG(IsPreviewNewEffects, SetPreviewNewEffects, mbPreviewNewEffects)
    QD_OPTION_FLAG(IsPreviewChangedEffects, SetPreviewChangedEffects, mbPreviewChangedEffects)
    QD_OPTION_FLAG(IsPreviewTransitions, SetPreviewTransitions, mbPreviewTransitions)
    QD_OPTION_FLAG(IsPreviewAnimationSchemes, SetPreviewAnimationSchemes, mbPreviewAnimationSchemes)
    QD_OPTION_VALUE(sal_Int32, GetDisplay, SetDisplay, mnDisplay)
    QD_OPTION_VALUE(sal_uInt16, GetPrinterIndependentLayout, SetPrinterIndependentLayout,
                    mnPrinterIndependentLayout)

protected:
    void GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const override;
    bool ReadData(const com::tav::quor::orv::Any* pValues) override;
    bool WriteData(com::tav::quor::orv::Any* pValues) const override;

private:
    // Declared sal_uInt32 to match the TYPE given to QD_OPTION_VALUE above; changing one without
    // the other breaks the setter.
    sal_uInt32 mnDefWidth;
    sal_uInt32 mnDefHeight;
    bool mbStartWithTemplate, mbMarkedHitMovesAlways, mbMoveOnlyDragging, mbCrookNoContortion;
    bool mbQuickEdit, mbMasterPageCache, mbDragWithCopy, mbPickThrough;
    bool mbBigHandles, mbDoubleClickTextEdit, mbClickChangeRotation, mbStartWithActualPage;
    bool mbSolidDragging, mbSolidMarkHdl, mbSummationOfParagraphs, mbShowUndoDeleteWarning;
    bool mbSlideshowRespectZOrder;
    bool mbPreviewNewEffects, mbPreviewChangedEffects, mbPreviewTransitions;
    bool mbPreviewAnimationSchemes;
    sal_Int32 mnDisplay;
    sal_uInt16 mnPrinterIndependentLayout;
};

class QdOptionsSnap : public QdOptionsValues
{
public:
    QdOptionsSnap(sal_uInt16 nConfigId, bool bUseConfig);
    void SetDefaults();
    bool operator==(const QdOptionsSnap& rOpt) const;

    QD_OPTION_FLAG(IsSnapHelplines, SetSnapHelplines, mbSnapHelplines)
    QD_OPTION_FLAG(IsSnapBorder, SetSnapBorder, mbSnapBorder)
    QD_OPTION_FLAG(IsSnapFrame, SetSnapFrame, mbSnapFrame)
    QD_OPTION_FLAG(IsSnapPoints, SetSnapPoints, mbSnapPoints)
    QD_OPTION_FLAG(IsOrtho, SetOrtho, mbOrtho)
    QD_OPTION_FLAG(IsBigOrtho, SetBigOrtho, mbBigOrtho)
    QD_OPTION_FLAG(IsRotate, SetRotate, mbRotate)
    QD_OPTION_VALUE(sal_Int16, GetSnapArea, SetSnapArea, mnSnapArea)
    QD_OPTION_VALUE(sal_Int16, GetAngle, SetAngle, mnAngle)
    QD_OPTION_VALUE(sal_Int16, GetEliminatePolyPointLimitAngle, SetEliminatePolyPointLimitAngle,
                    mnBezAngle)

protected:
    void GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const override;
    bool ReadData(const com::tav::quor::orv::Any* pValues) override;
    bool WriteData(com::tav::quor::orv::Any* pValues) const override;

private:
    bool mbSnapHelplines, mbSnapBorder, mbSnapFrame, mbSnapPoints, mbOrtho, mbBigOrtho, mbRotate;
    sal_Int16 mnSnapArea, mnAngle, mnBezAngle;
};

class QdOptionsZoom : public QdOptionsValues
{
public:
    QdOptionsZoom(sal_uInt16 nConfigId, bool bUseConfig);
    // Goes through the normal setter, so with modification enabled a reset is treated as a change
    // like any other, while in a constructor it is not.
    void SetDefaults() { SetZoomScale(1, 1); }
    bool operator==(const QdOptionsZoom& rOpt) const;

    void GetZoomScale(sal_Int32& rX, sal_Int32& rY) const;
    // Both numbers are passed in one call because they belong together as one scale; a separate
    // setter for each would leave a mixed pair between two calls.
    void SetZoomScale(sal_Int32 nX, sal_Int32 nY);

protected:
    void GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const override;
    bool ReadData(const com::tav::quor::orv::Any* pValues) override;
    bool WriteData(com::tav::quor::orv::Any* pValues) const override;

private:
    // Starts as 1 to 1, the same scale SetDefaults gives, so the pair is usable from construction
    // on.
    sal_Int32 mnX = 1;
    sal_Int32 mnY = 1;
};

// The values live in QvxOptionsGrid, not in members of this class, so setValue is of no use here
// and the class derives from QdOptionsGeneric directly. The readers and setters below hide the
// base's functions of the same names to add the loading.
class QdOptionsGrid : public QdOptionsGeneric, public QvxOptionsGrid
{
public:
    QdOptionsGrid(sal_uInt16 nConfigId, bool bUseConfig);
    void SetDefaults();
    bool operator==(const QdOptionsGrid& rOpt) const;

    // Readers load the group first.
    sal_uInt32 GetFldDrawX() const { return Init(), QvxOptionsGrid::GetFldDrawX(); }
    // The qualified call is needed: without QvxOptionsGrid:: the function would call itself
    // without end. For the same reason, a caller who qualifies the name that way skips the load.
    sal_uInt32 GetFldDivisionX() const { return Init(), QvxOptionsGrid::GetFldDivisionX(); }
    sal_uInt32 GetFldDrawY() const { return Init(), QvxOptionsGrid::GetFldDrawY(); }
    sal_uInt32 GetFldDivisionY() const { return Init(), QvxOptionsGrid::GetFldDivisionY(); }
    sal_uInt32 GetFldSnapX() const { return Init(), QvxOptionsGrid::GetFldSnapX(); }
    sal_uInt32 GetFldSnapY() const { return Init(), QvxOptionsGrid::GetFldSnapY(); }
    bool GetUseGridSnap() const { return Init(), QvxOptionsGrid::GetUseGridSnap(); }
    bool GetSynchronize() const { return Init(), QvxOptionsGrid::GetSynchronize(); }
    bool GetGridVisible() const { return Init(), QvxOptionsGrid::GetGridVisible(); }
    bool GetEqualGrid() const { return Init(), QvxOptionsGrid::GetEqualGrid(); }

    // The setters are declared here again so that a call on the grid group finds these, not the
    // plain ones of QvxOptionsGrid, which know nothing of the configuration item.
    void SetFldDrawX(sal_uInt32 n);
    void SetFldDivisionX(sal_uInt32 n);
    void SetFldDrawY(sal_uInt32 n);
    void SetFldDivisionY(sal_uInt32 n);
    void SetFldSnapX(sal_uInt32 n);
    void SetFldSnapY(sal_uInt32 n);
    void SetUseGridSnap(bool b);
    void SetSynchronize(bool b);
    void SetGridVisible(bool b);
    void SetEqualGrid(bool b);

protected:
    void GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const override;
    bool ReadData(const com::tav::quor::orv::Any* pValues) override;
    bool WriteData(com::tav::quor::orv::Any* pValues) const override;
};

class QdOptionsPrint : public QdOptionsValues
{
public:
    QdOptionsPrint(sal_uInt16 nConfigId, bool bUseConfig);
    void SetDefaults();
    bool operator==(const QdOptionsPrint& rOpt) const;
    /** Takes the printer settings of another group without marking; both are loaded first. */
    void SetPrinterOptions(const QdOptionsPrint* pOptions);

    QD_OPTION_FLAG(IsDraw, SetDraw, mbDraw)
    QD_OPTION_FLAG(IsNotes, SetNotes, mbNotes)
    QD_OPTION_FLAG(IsHandout, SetHandout, mbHandout)
    QD_OPTION_FLAG(IsOutline, SetOutline, mbOutline)
    QD_OPTION_FLAG(IsDate, SetDate, mbDate)
    QD_OPTION_FLAG(IsTime, SetTime, mbTime)
    QD_OPTION_FLAG(IsPagename, SetPagename, mbPagename)
    QD_OPTION_FLAG(IsHiddenPages, SetHiddenPages, mbHiddenPages)
    QD_OPTION_FLAG(IsPagesize, SetPagesize, mbPagesize)
    QD_OPTION_FLAG(IsPagetile, SetPagetile, mbPagetile)
    QD_OPTION_FLAG(IsWarningPrinter, SetWarningPrinter, mbWarningPrinter)
    QD_OPTION_FLAG(IsWarningSize, SetWarningSize, mbWarningSize)
    QD_OPTION_FLAG(IsWarningOrientation, SetWarningOrientation, mbWarningOrientation)
    QD_OPTION_FLAG(IsBooklet, SetBooklet, mbBooklet)
    QD_OPTION_FLAG(IsFrontPage, SetFrontPage, mbFront)
    QD_OPTION_FLAG(IsBackPage, SetBackPage, mbBack)
    QD_OPTION_FLAG(IsCutPage, SetCutPage, mbCutPage)
    QD_OPTION_FLAG(IsPaperbin, SetPaperbin, mbPaperbin)
    QD_OPTION_FLAG(IsHandoutHorizontal, SetHandoutHorizontal, mbHandoutHorizontal)
    QD_OPTION_VALUE(sal_uInt16, GetHandoutPages, SetHandoutPages, mnHandoutPages)
    QD_OPTION_VALUE(sal_uInt16, GetOutputQuality, SetOutputQuality, mnQuality)

protected:
    void GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const override;
    bool ReadData(const com::tav::quor::orv::Any* pValues) override;
    bool WriteData(com::tav::quor::orv::Any* pValues) const override;

private:
    bool mbDraw, mbNotes, mbHandout, mbOutline, mbDate, mbTime, mbPagename, mbHiddenPages;
    // The flags are independent: setting one clears no other, so mbPagesize and mbPagetile can
    // both be true. Code that needs just one of them has to decide which comes first.
    bool mbPagesize, mbPagetile, mbWarningPrinter, mbWarningSize, mbWarningOrientation;
    bool mbBooklet, mbFront, mbBack, mbCutPage, mbPaperbin, mbHandoutHorizontal;
    sal_uInt16 mnHandoutPages;
    sal_uInt16 mnQuality;
};

#undef QD_OPTION_FLAG
#undef QD_OPTION_VALUE

/** All seven groups of one document type. */
class QdOptions : public QdOptionsLayout,
                  public QdOptionsContents,
                  public QdOptionsMisc,
                  public QdOptionsSnap,
                  public QdOptionsZoom,
                  public QdOptionsGrid,
                  public QdOptionsPrint
{
public:
    // QdOptionsGeneric is not a virtual base, so the object holds seven of them, each with its own
    // node and modified mark. Names that several groups share, such as Store, EnableModify,
    // SetDefaults or GetConfigId, are ambiguous on a QdOptions and need the group's name, as in
    // QdOptionsSnap::Store(). Converting straight to QdOptionsGeneric is ambiguous too; go through
    // a group first.
    explicit QdOptions(sal_uInt16 nConfigId);
    // Virtual through the base destructors, so deleting the object through a pointer to one of its
    // groups destroys all seven.
    ~QdOptions();

    // The mask is built from the QD_OPTIONS_ bits: QD_OPTIONS_SNAP | QD_OPTIONS_ZOOM, 0x18, names
    // those two groups.
    void ResetGroupsToDefaults(sal_Int32 nMask);
    void StoreGroups(sal_Int32 nMask);
};

/** Whether the search dialog was switched on from the slide sorter. */
bool GetSearchDialogFlag();
// Takes no document or view, so the flag is shared by all callers and does not belong to one set
// of options.
void SetSearchDialogFlag(bool bOn);
