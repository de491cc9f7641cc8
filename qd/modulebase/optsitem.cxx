// The option groups of a document type: each group's values read from and written to its
// configuration node, with their defaults.

#include <modulebase/optsitem.hxx>
#include <modulebase/configurationaccess.hxx>

#include <shapekit/dlgutil.hxx>
#include <utilkit/syslocale.hxx>

#include <cmath>

namespace orv = com::tav::quor::orv;
using orv::Any;
using orv::Sequence;
using rtl::OUString;

namespace
{
bool g_bSearchDialogFlag = false;

// Applies a present boolean through a setter; an absent or other value changes nothing.
template <typename Group> void readBool(const Any& rValue, Group& rGroup, void (Group::*pSet)(bool))
{
    bool b = false;
    if (rValue >>= b)
        (rGroup.*pSet)(b);
}

// The 32-bit value of a present number, whatever integer width the configuration gave.
bool readInt(const Any& rValue, sal_Int32& rOut)
{
    sal_Int64 n = 0;
    if (!(rValue >>= n))
        return false;
    rOut = static_cast<sal_Int32>(n);
    return true;
}

double subdivisionOf(sal_uInt32 nCoarse, sal_uInt32 nFine)
{
    if (nFine == 0)
        return 0.0;
    return double(nCoarse) / double(nFine) - 1.0;
}

// Half away from zero; a count below zero is taken as none, so the divisor is never zero.
sal_uInt32 fineOf(sal_uInt32 nCoarse, double fSubdivision)
{
    sal_Int32 n =
        fSubdivision > 0 ? sal_Int32(fSubdivision + 0.5) : -sal_Int32(-fSubdivision + 0.5);
    if (n < 0)
        n = 0;
    return nCoarse / (sal_uInt32(n) + 1);
}
} // namespace

bool GetSearchDialogFlag()
{
    return g_bSearchDialogFlag;
}

void SetSearchDialogFlag(bool bOn)
{
    g_bSearchDialogFlag = bOn;
}

// QdOptionsItem

namespace
{
// A presentation group's sub tree ("Office.Brevant/Layout") lies in the module's one root.
OUString nodePathOf(const OUString& rSubTree)
{
    OUString aBelow;
    if (!rSubTree.startsWith(OUString(u"Office.Brevant/"), &aBelow))
        return rSubTree;
    // the item adds the leading slash itself
    return OUString(qd::tools::PRESENTATION_CONFIGURATION_ROOT).copy(1) + aBelow;
}
} // namespace

QdOptionsItem::QdOptionsItem(const QdOptionsGeneric& rParent, const OUString& rSubTree)
    : utl::ConfigItem(nodePathOf(rSubTree), utl::CONFIG_MODE_DELAYED_UPDATE), mrParent(rParent)
{
}

QdOptionsItem::~QdOptionsItem() = default;

Sequence<Any> QdOptionsItem::GetProperties(const Sequence<OUString>& rNames)
{
    return utl::ConfigItem::GetProperties(rNames);
}

bool QdOptionsItem::PutProperties(const Sequence<OUString>& rNames, const Sequence<Any>& rValues)
{
    return utl::ConfigItem::PutProperties(rNames, rValues);
}

void QdOptionsItem::SetModified()
{
    utl::ConfigItem::SetModified();
}

void QdOptionsItem::Commit()
{
    if (!IsModified())
        return;
    mrParent.Commit(*this);
    CommitChanges();
}

// QdOptionsGeneric

QdOptionsGeneric::QdOptionsGeneric(sal_uInt16 nConfigId, const OUString& rSubTree)
    : maSubTree(rSubTree), mnConfigId(nConfigId), mbInit(rSubTree.isEmpty())
{
}

QdOptionsGeneric::QdOptionsGeneric(const QdOptionsGeneric& rSource)
    : maSubTree(rSource.maSubTree), mnConfigId(rSource.mnConfigId), mbInit(rSource.mbInit),
      mbEnableModify(rSource.mbEnableModify)
{
}

QdOptionsGeneric& QdOptionsGeneric::operator=(const QdOptionsGeneric& rSource)
{
    if (this != &rSource)
    {
        maSubTree = rSource.maSubTree;
        mpCfgItem.reset();
        mnConfigId = rSource.mnConfigId;
        mbInit = rSource.mbInit;
        mbEnableModify = rSource.mbEnableModify;
    }
    return *this;
}

QdOptionsGeneric::~QdOptionsGeneric() = default;

OUString QdOptionsGeneric::MakeSubTree(sal_uInt16 nConfigId, bool bUseConfig,
                                       const char16_t* pNodeName)
{
    if (!bUseConfig)
        return OUString();
    return OUString(nConfigId == QD_OPTION_DRAW ? u"Office.Draw/" : u"Office.Brevant/") +
           OUString(pNodeName);
}

void QdOptionsGeneric::Init() const
{
    if (mbInit)
        return;
    auto* pThis = const_cast<QdOptionsGeneric*>(this);
    if (!mpCfgItem)
        mpCfgItem.reset(new QdOptionsItem(*this, maSubTree));
    const Sequence<OUString> aNames = GetPropertyNames();
    const Sequence<Any> aValues = mpCfgItem->GetProperties(aNames);
    if (aNames.getLength() && aValues.getLength() == aNames.getLength())
    {
        pThis->EnableModify(false);
        mbInit = pThis->ReadData(aValues.getConstArray());
        pThis->EnableModify(true);
    }
    else
        mbInit = true;
}

void QdOptionsGeneric::Store()
{
    if (mpCfgItem)
        mpCfgItem->Commit();
}

Sequence<OUString> QdOptionsGeneric::GetPropertyNames() const
{
    const char** ppNames = nullptr;
    sal_uInt32 nCount = 0;
    GetPropNameArray(ppNames, nCount);
    Sequence<OUString> aNames(static_cast<sal_Int32>(nCount));
    OUString* pNames = aNames.getArray();
    for (sal_uInt32 i = 0; i < nCount; ++i)
        pNames[i] = OUString::createFromAscii(ppNames[i]);
    return aNames;
}

void QdOptionsGeneric::Commit(QdOptionsItem& rCfgItem) const
{
    const Sequence<OUString> aNames = GetPropertyNames();
    Sequence<Any> aValues(aNames.getLength());
    if (aNames.getLength() && aValues.getLength() == aNames.getLength())
    {
        if (WriteData(aValues.getArray()))
            rCfgItem.PutProperties(aNames, aValues);
    }
}

bool QdOptionsGeneric::isMetricSystem()
{
    QvtSysLocale aSysLocale;
    return aSysLocale.GetLocaleData().getMeasurementSystemEnum() == MeasurementSystem::Metric;
}

// QdOptionsLayout

QdOptionsLayout::QdOptionsLayout(sal_uInt16 nConfigId, bool bUseConfig)
    : QdOptionsValues(nConfigId, MakeSubTree(nConfigId, bUseConfig, u"Layout")), mbRuler(true),
      mbMoveOutline(true), mbDragStripes(false), mbHandlesBezier(false), mbHelplines(true),
      mnMetric(isMetricSystem() ? FUNIT_CM : FUNIT_INCH), mnDefTab(1250)
{
    EnableModify(true);
}

void QdOptionsLayout::SetDefaults()
{
    SetRulerVisible(true);
    SetHelplines(true);
    SetHandlesBezier(false);
    SetMoveOutline(true);
    SetDragStripes(false);
    SetMetric(isMetricSystem() ? FUNIT_CM : FUNIT_INCH);
    SetDefTab(1250);
}

sal_uInt16 QdOptionsLayout::GetMetric() const
{
    Init();
    return mnMetric == 0xffff ? sal_uInt16(GetModuleFieldUnit()) : mnMetric;
}

bool QdOptionsLayout::operator==(const QdOptionsLayout& rOpt) const
{
    return IsRulerVisible() == rOpt.IsRulerVisible() && IsMoveOutline() == rOpt.IsMoveOutline() &&
           IsDragStripes() == rOpt.IsDragStripes() && IsHandlesBezier() == rOpt.IsHandlesBezier() &&
           IsHelplines() == rOpt.IsHelplines() && GetMetric() == rOpt.GetMetric() &&
           GetDefTab() == rOpt.GetDefTab();
}

void QdOptionsLayout::GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const
{
    static const char* aMetric[] = {
        "Display/Ruler",    "Display/Bezier",           "Display/Contour",     "Display/Guide",
        "Display/Helpline", "Other/MeasureUnit/Metric", "Other/TabStop/Metric"};
    static const char* aNonMetric[] = {"Display/Ruler",          "Display/Bezier",
                                       "Display/Contour",        "Display/Guide",
                                       "Display/Helpline",       "Other/MeasureUnit/NonMetric",
                                       "Other/TabStop/NonMetric"};
    ppNames = isMetricSystem() ? aMetric : aNonMetric;
    rCount = 7;
}

bool QdOptionsLayout::ReadData(const Any* pValues)
{
    readBool(pValues[0], *this, &QdOptionsLayout::SetRulerVisible);
    readBool(pValues[1], *this, &QdOptionsLayout::SetHandlesBezier);
    readBool(pValues[2], *this, &QdOptionsLayout::SetMoveOutline);
    readBool(pValues[3], *this, &QdOptionsLayout::SetDragStripes);
    readBool(pValues[4], *this, &QdOptionsLayout::SetHelplines);
    sal_Int32 n = 0;
    if (readInt(pValues[5], n))
        SetMetric(sal_uInt16(n));
    if (readInt(pValues[6], n))
        SetDefTab(sal_uInt16(n));
    return true;
}

bool QdOptionsLayout::WriteData(Any* pValues) const
{
    pValues[0] <<= IsRulerVisible();
    pValues[1] <<= IsHandlesBezier();
    pValues[2] <<= IsMoveOutline();
    pValues[3] <<= IsDragStripes();
    pValues[4] <<= IsHelplines();
    pValues[5] <<= sal_Int32(GetMetric());
    pValues[6] <<= sal_Int32(GetDefTab());
    return true;
}

// QdOptionsContents

QdOptionsContents::QdOptionsContents(sal_uInt16 nConfigId, bool bUseConfig)
    : QdOptionsGeneric(nConfigId, MakeSubTree(nConfigId, bUseConfig, u"Content"))
{
    EnableModify(true);
}

void QdOptionsContents::GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const
{
    static const char* aNames[] = {"Display/PicturePlaceholder", "Display/ContourMode",
                                   "Display/LineContour", "Display/TextPlaceholder"};
    ppNames = aNames;
    rCount = 4;
}

bool QdOptionsContents::ReadData(const Any*)
{
    return true;
}

bool QdOptionsContents::WriteData(Any* pValues) const
{
    for (int i = 0; i < 4; ++i)
        pValues[i] <<= false;
    return true;
}

// QdOptionsMisc

QdOptionsMisc::QdOptionsMisc(sal_uInt16 nConfigId, bool bUseConfig)
    : QdOptionsValues(nConfigId, MakeSubTree(nConfigId, bUseConfig, u"Misc")), mnDefWidth(8000),
      mnDefHeight(5000), mbStartWithTemplate(true), mbMarkedHitMovesAlways(true),
      mbMoveOnlyDragging(false), mbCrookNoContortion(false),
      mbQuickEdit(nConfigId != QD_OPTION_DRAW), mbMasterPageCache(true), mbDragWithCopy(false),
      mbPickThrough(true), mbBigHandles(false), mbDoubleClickTextEdit(true),
      mbClickChangeRotation(false), mbStartWithActualPage(false), mbSolidDragging(true),
      mbSolidMarkHdl(true), mbSummationOfParagraphs(false), mbShowUndoDeleteWarning(true),
      mbSlideshowRespectZOrder(true), mbPreviewNewEffects(true), mbPreviewChangedEffects(false),
      mbPreviewTransitions(true), mbPreviewAnimationSchemes(true), mnDisplay(0),
      mnPrinterIndependentLayout(1)
{
    EnableModify(true);
}

void QdOptionsMisc::SetDefaults()
{
    SetStartWithTemplate(true);
    SetMarkedHitMovesAlways(true);
    SetMoveOnlyDragging(false);
    SetCrookNoContortion(false);
    SetQuickEdit(GetConfigId() != QD_OPTION_DRAW);
    SetMasterPagePaintCaching(true);
    SetDragWithCopy(false);
    SetPickThrough(true);
    SetBigHandles(false);
    SetDoubleClickTextEdit(true);
    SetClickChangeRotation(false);
    SetStartWithActualPage(false);
    SetSummationOfParagraphs(false);
    SetSolidDragging(true);
    SetSolidMarkHdl(true);
    SetShowUndoDeleteWarning(true);
    SetPrinterIndependentLayout(1);
    SetDefaultObjectSizeWidth(8000);
    SetDefaultObjectSizeHeight(5000);
    SetPreviewNewEffects(true);
    SetPreviewChangedEffects(false);
    SetPreviewTransitions(true);
    SetDisplay(0);
}

bool QdOptionsMisc::operator==(const QdOptionsMisc& rOpt) const
{
    return IsStartWithTemplate() == rOpt.IsStartWithTemplate() &&
           IsMarkedHitMovesAlways() == rOpt.IsMarkedHitMovesAlways() &&
           IsMoveOnlyDragging() == rOpt.IsMoveOnlyDragging() &&
           IsCrookNoContortion() == rOpt.IsCrookNoContortion() &&
           IsQuickEdit() == rOpt.IsQuickEdit() &&
           IsMasterPagePaintCaching() == rOpt.IsMasterPagePaintCaching() &&
           IsDragWithCopy() == rOpt.IsDragWithCopy() && IsPickThrough() == rOpt.IsPickThrough() &&
           IsBigHandles() == rOpt.IsBigHandles() &&
           IsDoubleClickTextEdit() == rOpt.IsDoubleClickTextEdit() &&
           IsClickChangeRotation() == rOpt.IsClickChangeRotation() &&
           IsStartWithActualPage() == rOpt.IsStartWithActualPage() &&
           IsSolidDragging() == rOpt.IsSolidDragging() &&
           IsSolidMarkHdl() == rOpt.IsSolidMarkHdl() &&
           IsSummationOfParagraphs() == rOpt.IsSummationOfParagraphs() &&
           IsShowUndoDeleteWarning() == rOpt.IsShowUndoDeleteWarning() &&
           IsSlideshowRespectZOrder() == rOpt.IsSlideshowRespectZOrder() &&
           GetPrinterIndependentLayout() == rOpt.GetPrinterIndependentLayout() &&
           GetDefaultObjectSizeWidth() == rOpt.GetDefaultObjectSizeWidth() &&
           GetDefaultObjectSizeHeight() == rOpt.GetDefaultObjectSizeHeight() &&
           IsPreviewNewEffects() == rOpt.IsPreviewNewEffects() &&
           IsPreviewChangedEffects() == rOpt.IsPreviewChangedEffects() &&
           IsPreviewTransitions() == rOpt.IsPreviewTransitions() &&
           IsPreviewAnimationSchemes() == rOpt.IsPreviewAnimationSchemes() &&
           GetDisplay() == rOpt.GetDisplay();
}

void QdOptionsMisc::GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const
{
    static const char* aNames[] = {"ObjectMoveable",
                                   "NoDistort",
                                   "TextObject/QuickEditing",
                                   "BackgroundCache",
                                   "CopyWhileMoving",
                                   "TextObject/Selectable",
                                   "BigHandles",
                                   "DclickTextedit",
                                   "RotateClick",
                                   "Preview",
                                   "ModifyWithAttributes",
                                   "SimpleHandles",
                                   "DefaultObjectSize/Width",
                                   "DefaultObjectSize/Height",
                                   "Compatibility/PrinterIndependentLayout",
                                   "NewDoc/AutoPilot",
                                   "Start/CurrentPage",
                                   "Compatibility/AddBetween",
                                   "ShowUndoDeleteWarning",
                                   "SlideshowRespectZOrder",
                                   "PreviewNewEffects",
                                   "PreviewChangedEffects",
                                   "PreviewTransitions",
                                   "PreviewAnimationSchemes",
                                   "Display"};
    ppNames = aNames;
    rCount = GetConfigId() == QD_OPTION_PRESENTATION ? 25 : 15;
}

bool QdOptionsMisc::ReadData(const Any* pValues)
{
    using M = QdOptionsMisc;
    readBool(pValues[0], *this, &M::SetMarkedHitMovesAlways);
    readBool(pValues[1], *this, &M::SetCrookNoContortion);
    readBool(pValues[2], *this, &M::SetQuickEdit);
    readBool(pValues[3], *this, &M::SetMasterPagePaintCaching);
    readBool(pValues[4], *this, &M::SetDragWithCopy);
    readBool(pValues[5], *this, &M::SetPickThrough);
    readBool(pValues[6], *this, &M::SetBigHandles);
    readBool(pValues[7], *this, &M::SetDoubleClickTextEdit);
    readBool(pValues[8], *this, &M::SetClickChangeRotation);
    // Key 9 ("Preview") is kept for older configurations and means nothing now.
    readBool(pValues[10], *this, &M::SetSolidDragging);
    readBool(pValues[11], *this, &M::SetSolidMarkHdl);
    sal_Int32 n = 0;
    if (readInt(pValues[12], n))
        SetDefaultObjectSizeWidth(sal_uInt32(n));
    if (readInt(pValues[13], n))
        SetDefaultObjectSizeHeight(sal_uInt32(n));
    if (readInt(pValues[14], n))
        SetPrinterIndependentLayout(sal_uInt16(n));
    if (GetConfigId() == QD_OPTION_PRESENTATION)
    {
        readBool(pValues[15], *this, &M::SetStartWithTemplate);
        readBool(pValues[16], *this, &M::SetStartWithActualPage);
        readBool(pValues[17], *this, &M::SetSummationOfParagraphs);
        readBool(pValues[18], *this, &M::SetShowUndoDeleteWarning);
        readBool(pValues[19], *this, &M::SetSlideshowRespectZOrder);
        readBool(pValues[20], *this, &M::SetPreviewNewEffects);
        readBool(pValues[21], *this, &M::SetPreviewChangedEffects);
        readBool(pValues[22], *this, &M::SetPreviewTransitions);
        readBool(pValues[23], *this, &M::SetPreviewAnimationSchemes);
        if (readInt(pValues[24], n))
            SetDisplay(n);
    }
    return true;
}

bool QdOptionsMisc::WriteData(Any* pValues) const
{
    pValues[0] <<= IsMarkedHitMovesAlways();
    pValues[1] <<= IsCrookNoContortion();
    pValues[2] <<= IsQuickEdit();
    pValues[3] <<= IsMasterPagePaintCaching();
    pValues[4] <<= IsDragWithCopy();
    pValues[5] <<= IsPickThrough();
    pValues[6] <<= IsBigHandles();
    pValues[7] <<= IsDoubleClickTextEdit();
    pValues[8] <<= IsClickChangeRotation();
    pValues[9] <<= 0.0;
    pValues[10] <<= IsSolidDragging();
    pValues[11] <<= IsSolidMarkHdl();
    pValues[12] <<= GetDefaultObjectSizeWidth();
    pValues[13] <<= GetDefaultObjectSizeHeight();
    pValues[14] <<= GetPrinterIndependentLayout();
    if (GetConfigId() == QD_OPTION_PRESENTATION)
    {
        pValues[15] <<= IsStartWithTemplate();
        pValues[16] <<= IsStartWithActualPage();
        pValues[17] <<= IsSummationOfParagraphs();
        pValues[18] <<= IsShowUndoDeleteWarning();
        pValues[19] <<= IsSlideshowRespectZOrder();
        pValues[20] <<= IsPreviewNewEffects();
        pValues[21] <<= IsPreviewChangedEffects();
        pValues[22] <<= IsPreviewTransitions();
        pValues[23] <<= IsPreviewAnimationSchemes();
        pValues[24] <<= GetDisplay();
    }
    return true;
}

// QdOptionsSnap

QdOptionsSnap::QdOptionsSnap(sal_uInt16 nConfigId, bool bUseConfig)
    : QdOptionsValues(nConfigId, MakeSubTree(nConfigId, bUseConfig, u"Snap")),
      mbSnapHelplines(true), mbSnapBorder(true), mbSnapFrame(false), mbSnapPoints(false),
      mbOrtho(false), mbBigOrtho(true), mbRotate(false), mnSnapArea(5), mnAngle(1500),
      mnBezAngle(1500)
{
    EnableModify(true);
}

void QdOptionsSnap::SetDefaults()
{
    SetSnapHelplines(true);
    SetSnapBorder(true);
    SetSnapFrame(false);
    SetSnapPoints(false);
    SetOrtho(false);
    SetBigOrtho(true);
    SetRotate(false);
    SetSnapArea(5);
    SetAngle(1500);
    SetEliminatePolyPointLimitAngle(1500);
}

bool QdOptionsSnap::operator==(const QdOptionsSnap& rOpt) const
{
    return IsSnapHelplines() == rOpt.IsSnapHelplines() && IsSnapBorder() == rOpt.IsSnapBorder() &&
           IsSnapFrame() == rOpt.IsSnapFrame() && IsSnapPoints() == rOpt.IsSnapPoints() &&
           IsOrtho() == rOpt.IsOrtho() && IsBigOrtho() == rOpt.IsBigOrtho() &&
           IsRotate() == rOpt.IsRotate() && GetSnapArea() == rOpt.GetSnapArea() &&
           GetAngle() == rOpt.GetAngle() &&
           GetEliminatePolyPointLimitAngle() == rOpt.GetEliminatePolyPointLimitAngle();
}

void QdOptionsSnap::GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const
{
    static const char* aNames[] = {"Object/SnapLine",         "Object/PageMargin",
                                   "Object/ObjectFrame",      "Object/ObjectPoint",
                                   "Position/CreatingMoving", "Position/ExtendEdges",
                                   "Position/Rotating",       "Object/Range",
                                   "Position/RotatingValue",  "Position/PointReduction"};
    ppNames = aNames;
    rCount = 10;
}

bool QdOptionsSnap::ReadData(const Any* pValues)
{
    using S = QdOptionsSnap;
    readBool(pValues[0], *this, &S::SetSnapHelplines);
    readBool(pValues[1], *this, &S::SetSnapBorder);
    readBool(pValues[2], *this, &S::SetSnapFrame);
    readBool(pValues[3], *this, &S::SetSnapPoints);
    readBool(pValues[4], *this, &S::SetOrtho);
    readBool(pValues[5], *this, &S::SetBigOrtho);
    readBool(pValues[6], *this, &S::SetRotate);
    sal_Int32 n = 0;
    if (readInt(pValues[7], n))
        SetSnapArea(sal_Int16(n));
    if (readInt(pValues[8], n))
        SetAngle(sal_Int16(n));
    if (readInt(pValues[9], n))
        SetEliminatePolyPointLimitAngle(sal_Int16(n));
    return true;
}

bool QdOptionsSnap::WriteData(Any* pValues) const
{
    pValues[0] <<= IsSnapHelplines();
    pValues[1] <<= IsSnapBorder();
    pValues[2] <<= IsSnapFrame();
    pValues[3] <<= IsSnapPoints();
    pValues[4] <<= IsOrtho();
    pValues[5] <<= IsBigOrtho();
    pValues[6] <<= IsRotate();
    pValues[7] <<= sal_Int32(GetSnapArea());
    pValues[8] <<= sal_Int32(GetAngle());
    pValues[9] <<= sal_Int32(GetEliminatePolyPointLimitAngle());
    return true;
}

// QdOptionsZoom

QdOptionsZoom::QdOptionsZoom(sal_uInt16 nConfigId, bool bUseConfig)
    : QdOptionsValues(nConfigId,
                      MakeSubTree(nConfigId, bUseConfig && nConfigId == QD_OPTION_DRAW, u"Zoom"))
{
    EnableModify(true);
}

void QdOptionsZoom::GetZoomScale(sal_Int32& rX, sal_Int32& rY) const
{
    Init();
    rX = mnX;
    rY = mnY;
}

void QdOptionsZoom::SetZoomScale(sal_Int32 nX, sal_Int32 nY)
{
    LoadBeforeSet();
    if (nX == mnX && nY == mnY)
        return;
    OptionsChanged();
    mnX = nX;
    mnY = nY;
}

bool QdOptionsZoom::operator==(const QdOptionsZoom& rOpt) const
{
    sal_Int32 nX1, nY1, nX2, nY2;
    GetZoomScale(nX1, nY1);
    rOpt.GetZoomScale(nX2, nY2);
    return nX1 == nX2 && nY1 == nY2;
}

void QdOptionsZoom::GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const
{
    static const char* aNames[] = {"ScaleX", "ScaleY"};
    ppNames = aNames;
    rCount = GetConfigId() == QD_OPTION_DRAW ? 2 : 0;
}

bool QdOptionsZoom::ReadData(const Any* pValues)
{
    sal_Int32 nX = 1, nY = 1;
    if (!readInt(pValues[0], nX))
        nX = 1;
    if (!readInt(pValues[1], nY))
        nY = 1;
    SetZoomScale(nX, nY);
    return true;
}

bool QdOptionsZoom::WriteData(Any* pValues) const
{
    sal_Int32 nX, nY;
    GetZoomScale(nX, nY);
    pValues[0] <<= nX;
    pValues[1] <<= nY;
    return true;
}

// QdOptionsGrid

QdOptionsGrid::QdOptionsGrid(sal_uInt16 nConfigId, bool bUseConfig)
    : QdOptionsGeneric(nConfigId, MakeSubTree(nConfigId, bUseConfig, u"Grid"))
{
    EnableModify(false);
    SetDefaults();
    EnableModify(true);
}

#define QD_GRID_SETTER(SET, GET, TYPE)                                                             \
    void QdOptionsGrid::SET(TYPE n)                                                                \
    {                                                                                              \
        LoadBeforeSet();                                                                           \
        if (n != QvxOptionsGrid::GET())                                                            \
        {                                                                                          \
            OptionsChanged();                                                                      \
            QvxOptionsGrid::SET(n);                                                                \
        }                                                                                          \
    }
QD_GRID_SETTER(SetFldDrawX, GetFldDrawX, sal_uInt32)
QD_GRID_SETTER(SetFldDivisionX, GetFldDivisionX, sal_uInt32)
QD_GRID_SETTER(SetFldDrawY, GetFldDrawY, sal_uInt32)
QD_GRID_SETTER(SetFldDivisionY, GetFldDivisionY, sal_uInt32)
QD_GRID_SETTER(SetFldSnapX, GetFldSnapX, sal_uInt32)
QD_GRID_SETTER(SetFldSnapY, GetFldSnapY, sal_uInt32)
QD_GRID_SETTER(SetUseGridSnap, GetUseGridSnap, bool)
QD_GRID_SETTER(SetSynchronize, GetSynchronize, bool)
QD_GRID_SETTER(SetGridVisible, GetGridVisible, bool)
QD_GRID_SETTER(SetEqualGrid, GetEqualGrid, bool)
#undef QD_GRID_SETTER

void QdOptionsGrid::SetDefaults()
{
    SetFldDivisionX(1000);
    SetFldDivisionY(1000);
    SetFldDrawX(1000);
    SetFldDrawY(1000);
    SetFldSnapX(1000);
    SetFldSnapY(1000);
    SetUseGridSnap(false);
    SetSynchronize(true);
    SetGridVisible(false);
    SetEqualGrid(true);
}

bool QdOptionsGrid::operator==(const QdOptionsGrid& rOpt) const
{
    return GetFldDrawX() == rOpt.GetFldDrawX() && GetFldDivisionX() == rOpt.GetFldDivisionX() &&
           GetFldDrawY() == rOpt.GetFldDrawY() && GetFldDivisionY() == rOpt.GetFldDivisionY() &&
           GetFldSnapX() == rOpt.GetFldSnapX() && GetFldSnapY() == rOpt.GetFldSnapY() &&
           GetUseGridSnap() == rOpt.GetUseGridSnap() && GetSynchronize() == rOpt.GetSynchronize() &&
           GetGridVisible() == rOpt.GetGridVisible() && GetEqualGrid() == rOpt.GetEqualGrid();
}

void QdOptionsGrid::GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const
{
    static const char* aMetric[] = {"Resolution/XAxis/Metric", "Resolution/YAxis/Metric",
                                    "Subdivision/XAxis",       "Subdivision/YAxis",
                                    "SnapGrid/XAxis/Metric",   "SnapGrid/YAxis/Metric",
                                    "Option/SnapToGrid",       "Option/Synchronize",
                                    "Option/VisibleGrid",      "SnapGrid/Size"};
    static const char* aNonMetric[] = {"Resolution/XAxis/NonMetric", "Resolution/YAxis/NonMetric",
                                       "Subdivision/XAxis",          "Subdivision/YAxis",
                                       "SnapGrid/XAxis/NonMetric",   "SnapGrid/YAxis/NonMetric",
                                       "Option/SnapToGrid",          "Option/Synchronize",
                                       "Option/VisibleGrid",         "SnapGrid/Size"};
    ppNames = isMetricSystem() ? aMetric : aNonMetric;
    rCount = 10;
}

bool QdOptionsGrid::ReadData(const Any* pValues)
{
    sal_Int32 n = 0;
    if (readInt(pValues[0], n))
        SetFldDrawX(sal_uInt32(n));
    if (readInt(pValues[1], n))
        SetFldDrawY(sal_uInt32(n));
    double f = 0;
    if (pValues[2] >>= f)
        SetFldDivisionX(fineOf(QvxOptionsGrid::GetFldDrawX(), f));
    if (pValues[3] >>= f)
        SetFldDivisionY(fineOf(QvxOptionsGrid::GetFldDrawY(), f));
    if (readInt(pValues[4], n))
        SetFldSnapX(sal_uInt32(n));
    if (readInt(pValues[5], n))
        SetFldSnapY(sal_uInt32(n));
    readBool(pValues[6], *this, &QdOptionsGrid::SetUseGridSnap);
    readBool(pValues[7], *this, &QdOptionsGrid::SetSynchronize);
    readBool(pValues[8], *this, &QdOptionsGrid::SetGridVisible);
    readBool(pValues[9], *this, &QdOptionsGrid::SetEqualGrid);
    return true;
}

bool QdOptionsGrid::WriteData(Any* pValues) const
{
    pValues[0] <<= sal_Int32(GetFldDrawX());
    pValues[1] <<= sal_Int32(GetFldDrawY());
    pValues[2] <<= subdivisionOf(GetFldDrawX(), GetFldDivisionX());
    pValues[3] <<= subdivisionOf(GetFldDrawY(), GetFldDivisionY());
    pValues[4] <<= sal_Int32(GetFldSnapX());
    pValues[5] <<= sal_Int32(GetFldSnapY());
    pValues[6] <<= GetUseGridSnap();
    pValues[7] <<= GetSynchronize();
    pValues[8] <<= GetGridVisible();
    pValues[9] <<= GetEqualGrid();
    return true;
}

// QdOptionsPrint

QdOptionsPrint::QdOptionsPrint(sal_uInt16 nConfigId, bool bUseConfig)
    : QdOptionsValues(nConfigId, MakeSubTree(nConfigId, bUseConfig, u"Print")), mbDraw(true),
      mbNotes(false), mbHandout(false), mbOutline(false), mbDate(false), mbTime(false),
      mbPagename(false), mbHiddenPages(true), mbPagesize(false), mbPagetile(false),
      mbWarningPrinter(true), mbWarningSize(false), mbWarningOrientation(false), mbBooklet(false),
      mbFront(true), mbBack(true), mbCutPage(false), mbPaperbin(false), mbHandoutHorizontal(true),
      mnHandoutPages(6), mnQuality(0)
{
    EnableModify(true);
}

void QdOptionsPrint::SetDefaults()
{
    SetDraw(true);
    SetNotes(false);
    SetHandout(false);
    SetOutline(false);
    SetDate(false);
    SetTime(false);
    SetPagename(false);
    SetHiddenPages(true);
    SetPagesize(false);
    SetPagetile(false);
    SetWarningPrinter(true);
    SetWarningSize(false);
    SetWarningOrientation(false);
    SetBooklet(false);
    SetFrontPage(true);
    SetBackPage(true);
    SetCutPage(false);
    SetPaperbin(false);
    SetOutputQuality(0);
    SetHandoutHorizontal(true);
    SetHandoutPages(6);
}

bool QdOptionsPrint::operator==(const QdOptionsPrint& rOpt) const
{
    return IsDraw() == rOpt.IsDraw() && IsNotes() == rOpt.IsNotes() &&
           IsHandout() == rOpt.IsHandout() && IsOutline() == rOpt.IsOutline() &&
           IsDate() == rOpt.IsDate() && IsTime() == rOpt.IsTime() &&
           IsPagename() == rOpt.IsPagename() && IsHiddenPages() == rOpt.IsHiddenPages() &&
           IsPagesize() == rOpt.IsPagesize() && IsPagetile() == rOpt.IsPagetile() &&
           IsWarningPrinter() == rOpt.IsWarningPrinter() &&
           IsWarningSize() == rOpt.IsWarningSize() &&
           IsWarningOrientation() == rOpt.IsWarningOrientation() &&
           IsBooklet() == rOpt.IsBooklet() && IsFrontPage() == rOpt.IsFrontPage() &&
           IsBackPage() == rOpt.IsBackPage() && IsCutPage() == rOpt.IsCutPage() &&
           IsPaperbin() == rOpt.IsPaperbin() && GetOutputQuality() == rOpt.GetOutputQuality() &&
           IsHandoutHorizontal() == rOpt.IsHandoutHorizontal() &&
           GetHandoutPages() == rOpt.GetHandoutPages();
}

void QdOptionsPrint::SetPrinterOptions(const QdOptionsPrint* pOpts)
{
    if (!pOpts)
        return;
    Init();
    pOpts->Init();
    mbDraw = pOpts->mbDraw;
    mbNotes = pOpts->mbNotes;
    mbHandout = pOpts->mbHandout;
    mbOutline = pOpts->mbOutline;
    mbDate = pOpts->mbDate;
    mbTime = pOpts->mbTime;
    mbPagename = pOpts->mbPagename;
    mbHiddenPages = pOpts->mbHiddenPages;
    mbPagesize = pOpts->mbPagesize;
    mbPagetile = pOpts->mbPagetile;
    mbWarningPrinter = pOpts->mbWarningPrinter;
    mbWarningSize = pOpts->mbWarningSize;
    mbWarningOrientation = pOpts->mbWarningOrientation;
    mbBooklet = pOpts->mbBooklet;
    mbFront = pOpts->mbFront;
    mbBack = pOpts->mbBack;
    mbCutPage = pOpts->mbCutPage;
    mbPaperbin = pOpts->mbPaperbin;
    mbHandoutHorizontal = pOpts->mbHandoutHorizontal;
    mnQuality = pOpts->mnQuality;
    mnHandoutPages = pOpts->mnHandoutPages;
}

void QdOptionsPrint::GetPropNameArray(const char**& ppNames, sal_uInt32& rCount) const
{
    static const char* aPresentation[] = {"Other/Date",           "Other/Time",
                                          "Other/PageName",       "Other/HiddenPage",
                                          "Page/PageSize",        "Page/PageTile",
                                          "Page/Booklet",         "Page/BookletFront",
                                          "Page/BookletBack",     "Other/FromPrinterSetup",
                                          "Other/Quality",        "Content/Presentation",
                                          "Content/Note",         "Content/Handout",
                                          "Content/Outline",      "Other/HandoutHorizontal",
                                          "Other/PagesPerHandout"};
    static const char* aDraw[] = {"Other/Date",       "Other/Time",
                                  "Other/PageName",   "Other/HiddenPage",
                                  "Page/PageSize",    "Page/PageTile",
                                  "Page/Booklet",     "Page/BookletFront",
                                  "Page/BookletBack", "Other/FromPrinterSetup",
                                  "Other/Quality",    "Content/Drawing"};
    const bool bPresentation = GetConfigId() == QD_OPTION_PRESENTATION;
    ppNames = bPresentation ? aPresentation : aDraw;
    rCount = bPresentation ? 17 : 12;
}

bool QdOptionsPrint::ReadData(const Any* pValues)
{
    using P = QdOptionsPrint;
    readBool(pValues[0], *this, &P::SetDate);
    readBool(pValues[1], *this, &P::SetTime);
    readBool(pValues[2], *this, &P::SetPagename);
    readBool(pValues[3], *this, &P::SetHiddenPages);
    readBool(pValues[4], *this, &P::SetPagesize);
    readBool(pValues[5], *this, &P::SetPagetile);
    readBool(pValues[6], *this, &P::SetBooklet);
    readBool(pValues[7], *this, &P::SetFrontPage);
    readBool(pValues[8], *this, &P::SetBackPage);
    readBool(pValues[9], *this, &P::SetPaperbin);
    sal_Int32 n = 0;
    if (readInt(pValues[10], n))
        SetOutputQuality(sal_uInt16(n));
    readBool(pValues[11], *this, &P::SetDraw);
    if (GetConfigId() == QD_OPTION_PRESENTATION)
    {
        readBool(pValues[12], *this, &P::SetNotes);
        readBool(pValues[13], *this, &P::SetHandout);
        readBool(pValues[14], *this, &P::SetOutline);
        readBool(pValues[15], *this, &P::SetHandoutHorizontal);
        if (readInt(pValues[16], n))
            SetHandoutPages(sal_uInt16(n));
    }
    return true;
}

bool QdOptionsPrint::WriteData(Any* pValues) const
{
    pValues[0] <<= IsDate();
    pValues[1] <<= IsTime();
    pValues[2] <<= IsPagename();
    pValues[3] <<= IsHiddenPages();
    pValues[4] <<= IsPagesize();
    pValues[5] <<= IsPagetile();
    pValues[6] <<= IsBooklet();
    pValues[7] <<= IsFrontPage();
    pValues[8] <<= IsBackPage();
    pValues[9] <<= IsPaperbin();
    pValues[10] <<= sal_Int32(GetOutputQuality());
    pValues[11] <<= IsDraw();
    if (GetConfigId() == QD_OPTION_PRESENTATION)
    {
        pValues[12] <<= IsNotes();
        pValues[13] <<= IsHandout();
        pValues[14] <<= IsOutline();
        pValues[15] <<= IsHandoutHorizontal();
        pValues[16] <<= GetHandoutPages();
    }
    return true;
}

// QdOptions

QdOptions::QdOptions(sal_uInt16 nConfigId)
    : QdOptionsLayout(nConfigId, true), QdOptionsContents(nConfigId, true),
      QdOptionsMisc(nConfigId, true), QdOptionsSnap(nConfigId, true),
      QdOptionsZoom(nConfigId, true), QdOptionsGrid(nConfigId, true),
      QdOptionsPrint(nConfigId, true)
{
}

QdOptions::~QdOptions() = default;

void QdOptions::ResetGroupsToDefaults(sal_Int32 nMask)
{
    if (nMask & QD_OPTIONS_LAYOUT)
        QdOptionsLayout::SetDefaults();
    if (nMask & QD_OPTIONS_CONTENTS)
        QdOptionsContents::SetDefaults();
    if (nMask & QD_OPTIONS_MISC)
        QdOptionsMisc::SetDefaults();
    if (nMask & QD_OPTIONS_SNAP)
        QdOptionsSnap::SetDefaults();
    if (nMask & QD_OPTIONS_ZOOM)
        QdOptionsZoom::SetDefaults();
    if (nMask & QD_OPTIONS_GRID)
        QdOptionsGrid::SetDefaults();
    if (nMask & QD_OPTIONS_PRINT)
        QdOptionsPrint::SetDefaults();
}

void QdOptions::StoreGroups(sal_Int32 nMask)
{
    if (nMask & QD_OPTIONS_LAYOUT)
        QdOptionsLayout::Store();
    if (nMask & QD_OPTIONS_CONTENTS)
        QdOptionsContents::Store();
    if (nMask & QD_OPTIONS_MISC)
        QdOptionsMisc::Store();
    if (nMask & QD_OPTIONS_SNAP)
        QdOptionsSnap::Store();
    if (nMask & QD_OPTIONS_ZOOM)
        QdOptionsZoom::Store();
    if (nMask & QD_OPTIONS_GRID)
        QdOptionsGrid::Store();
    if (nMask & QD_OPTIONS_PRINT)
        QdOptionsPrint::Store();
}
