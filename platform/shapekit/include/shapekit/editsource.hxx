// Edit sources: how the accessible text helper reaches a text without knowing its owner. An
// edit source hands out a text forwarder (the text and its attributes), a view forwarder (the
// geometry of the window the text is shown in) and an edit view forwarder (selection and
// clipboard of the view editing it), and broadcasts the text's changes as hints.

#pragma once

#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>
#include <basetools/gen.hxx>
#include <guikit/mapmod.hxx>
#include <rtl/ustring.hxx>
#include <shapekit/editeng.hxx>

#include <memory>
#include <vector>

class OutputDevice;
class QfxBroadcaster;
class QfxItemPool;

/** Ids of the hints an edit source broadcasts. */
enum TextHintId : sal_uInt32
{
    TEXT_HINT_DYING = 1, // the source is going away
    TEXT_HINT_MODIFIED = 2,
    TEXT_HINT_PARAINSERTED = 3,
    TEXT_HINT_PARAREMOVED = 4,
    TEXT_HINT_SELECTIONCHANGED = 5
};

/** A change of the text, with the paragraph it concerns (EE_PARA_ALL: any). */
class TextHint : public QfxSimpleHint
{
public:
    TYPEINFO_OVERRIDE();
    explicit TextHint(sal_uInt32 nId, sal_uInt32 nValue = EE_PARA_ALL)
        : QfxSimpleHint(nId), mnValue(nValue)
    {
    }
    sal_uInt32 GetValue() const { return mnValue; }

private:
    sal_uInt32 mnValue;
};

class QvxViewForwarder
{
public:
    virtual ~QvxViewForwarder() = default;
    virtual bool IsValid() const = 0;
    /** The visible part of the text, in pixels of the device. */
    virtual Rectangle GetVisArea() const = 0;
    virtual Point LogicToPixel(const Point& rPoint, const MapMode& rMapMode) const = 0;
    virtual Point PixelToLogic(const Point& rPoint, const MapMode& rMapMode) const = 0;
};

class QvxEditViewForwarder : public QvxViewForwarder
{
public:
    virtual bool GetSelection(ESelection& rSelection) const = 0;
    virtual bool SetSelection(const ESelection& rSelection) = 0;
    virtual bool Copy() = 0;
    virtual bool Cut() = 0;
    virtual bool Paste() = 0;
};

class QvxTextForwarder
{
public:
    virtual ~QvxTextForwarder() = default;

    virtual sal_uInt16 GetParagraphCount() const = 0;
    virtual sal_uInt16 GetTextLen(sal_uInt16 nPara) const = 0;
    virtual rtl::OUString GetText(const ESelection& rSel) const = 0;
    virtual QfxItemSet GetAttribs(const ESelection& rSel, sal_uInt8 nMode = 0) const = 0;
    virtual QfxItemSet GetParaAttribs(sal_uInt16 nPara) const = 0;
    virtual void SetParaAttribs(sal_uInt16 nPara, const QfxItemSet& rSet) = 0;
    virtual void RemoveAttribs(const ESelection& rSel, bool bRemoveParaAttribs,
                               sal_uInt16 nWhich) = 0;
    virtual void GetPortions(sal_uInt16 nPara, std::vector<sal_uInt16>& rEnds) const = 0;
    /** Item states as item sets give them (QFX_ITEM_DEFAULT, _DONTCARE, _SET ...). */
    virtual sal_uInt16 GetItemState(sal_uInt16 nPara, sal_uInt16 nWhich) const = 0;
    virtual sal_uInt16 GetItemState(const ESelection& rSel, sal_uInt16 nWhich) const = 0;

    virtual void QuickInsertText(const rtl::OUString& rText, const ESelection& rSel) = 0;
    virtual void QuickSetAttribs(const QfxItemSet& rSet, const ESelection& rSel) = 0;
    virtual void QuickInsertLineBreak(const ESelection& rSel) = 0;

    virtual QfxItemPool* GetPool() const = 0;
    /** None when the text has gone. */
    virtual std::unique_ptr<QfxItemSet> GetEmptyItemSet() const = 0;
    virtual void AppendParagraph() = 0;
    /** The paragraph's new length, 0 when there is no such paragraph. */
    virtual sal_uInt16 AppendTextPortion(sal_uInt16 nPara, const rtl::OUString& rText,
                                         const QfxItemSet& rSet) = 0;
    virtual void CopyText(const QvxTextForwarder& rSource) = 0;

    virtual bool IsValid() const = 0;
    virtual sal_uInt16 GetLanguage(sal_uInt16 nPara, sal_uInt16 nIndex) const = 0;

    /** Geometry in the logical units of GetMapMode, paragraph 0 at the top. */
    virtual Rectangle GetCharBounds(sal_uInt16 nPara, sal_uInt16 nIndex) const = 0;
    virtual Rectangle GetParaBounds(sal_uInt16 nPara) const = 0;
    virtual MapMode GetMapMode() const = 0;
    virtual OutputDevice* GetRefDevice() const = 0;
    virtual bool GetIndexAtPoint(const Point& rPoint, sal_uInt16& rPara,
                                 sal_uInt16& rIndex) const = 0;
    virtual bool GetWordIndices(sal_uInt16 nPara, sal_uInt16 nIndex, sal_uInt16& rStart,
                                sal_uInt16& rEnd) const = 0;
    virtual bool GetAttributeRun(sal_uInt16& rStart, sal_uInt16& rEnd, sal_uInt16 nPara,
                                 sal_uInt16 nIndex) const = 0;
    virtual sal_uInt16 GetLineCount(sal_uInt16 nPara) const = 0;
    virtual sal_uInt16 GetLineLen(sal_uInt16 nPara, sal_uInt16 nLine) const = 0;

    virtual bool Delete(const ESelection& rSel) = 0;
    virtual bool InsertText(const rtl::OUString& rText, const ESelection& rSel) = 0;
    virtual bool QuickFormatDoc(bool bFull = false) = 0;
    /** Outline depth; -1 for a text without outline levels. */
    virtual sal_Int16 GetDepth(sal_uInt16 nPara) const = 0;
    virtual bool SetDepth(sal_uInt16 nPara, sal_Int16 nDepth) = 0;
};

class QvxEditSource
{
public:
    virtual ~QvxEditSource() = default;
    virtual std::unique_ptr<QvxEditSource> Clone() const = 0;
    virtual QvxTextForwarder* GetTextForwarder() = 0;
    virtual QvxViewForwarder* GetViewForwarder() = 0;
    virtual QvxEditViewForwarder* GetEditViewForwarder(bool bCreate = false) = 0;
    virtual void UpdateData() = 0;
    virtual QfxBroadcaster& GetBroadcaster() const = 0;
};

class QvxEditSourceHelper
{
public:
    /** The hint an engine notification stands for; none for a notification no listener
        needs. */
    static std::unique_ptr<QfxHint> EENotification2Hint(const EENotify* pNotify);
    /** The run of equal character attributes around the index: its start and end. */
    static bool GetAttributeRun(sal_uInt16& rStart, sal_uInt16& rEnd, const EditEngine& rEngine,
                                sal_uInt16 nPara, sal_uInt16 nIndex);
};
