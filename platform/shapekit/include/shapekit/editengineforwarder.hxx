// A text forwarder over an edit engine (an outliner is one): every call reaches the engine the
// derived class names at that moment, so an engine that went answers with neutral values.

#pragma once

#include <shapekit/editsource.hxx>

#include <memory>
#include <vector>

class EditEngine;
class OutputDevice;
class QfxItemPool;

class QvxEditEngineForwarder : public QvxTextForwarder
{
public:
    sal_uInt16 GetParagraphCount() const override;
    sal_uInt16 GetTextLen(sal_uInt16 nPara) const override;
    rtl::OUString GetText(const ESelection& rSel) const override;
    QfxItemSet GetAttribs(const ESelection& rSel, sal_uInt8 nMode = 0) const override;
    QfxItemSet GetParaAttribs(sal_uInt16 nPara) const override;
    void SetParaAttribs(sal_uInt16 nPara, const QfxItemSet& rSet) override;
    void RemoveAttribs(const ESelection& rSel, bool bRemoveParaAttribs, sal_uInt16 nWhich) override;
    void GetPortions(sal_uInt16 nPara, std::vector<sal_uInt16>& rEnds) const override;
    sal_uInt16 GetItemState(sal_uInt16 nPara, sal_uInt16 nWhich) const override;
    sal_uInt16 GetItemState(const ESelection& rSel, sal_uInt16 nWhich) const override;
    void QuickInsertText(const rtl::OUString& rText, const ESelection& rSel) override;
    void QuickSetAttribs(const QfxItemSet& rSet, const ESelection& rSel) override;
    void QuickInsertLineBreak(const ESelection& rSel) override;
    QfxItemPool* GetPool() const override;
    std::unique_ptr<QfxItemSet> GetEmptyItemSet() const override;
    void AppendParagraph() override;
    sal_uInt16 AppendTextPortion(sal_uInt16 nPara, const rtl::OUString& rText,
                                 const QfxItemSet& rSet) override;
    void CopyText(const QvxTextForwarder& rSource) override;
    bool IsValid() const override;
    sal_uInt16 GetLanguage(sal_uInt16 nPara, sal_uInt16 nIndex) const override;
    Rectangle GetCharBounds(sal_uInt16 nPara, sal_uInt16 nIndex) const override;
    Rectangle GetParaBounds(sal_uInt16 nPara) const override;
    MapMode GetMapMode() const override;
    OutputDevice* GetRefDevice() const override;
    bool GetIndexAtPoint(const Point& rPoint, sal_uInt16& rPara, sal_uInt16& rIndex) const override;
    bool GetWordIndices(sal_uInt16 nPara, sal_uInt16 nIndex, sal_uInt16& rStart,
                        sal_uInt16& rEnd) const override;
    bool GetAttributeRun(sal_uInt16& rStart, sal_uInt16& rEnd, sal_uInt16 nPara,
                         sal_uInt16 nIndex) const override;
    sal_uInt16 GetLineCount(sal_uInt16 nPara) const override;
    sal_uInt16 GetLineLen(sal_uInt16 nPara, sal_uInt16 nLine) const override;
    bool Delete(const ESelection& rSel) override;
    bool InsertText(const rtl::OUString& rText, const ESelection& rSel) override;
    bool QuickFormatDoc(bool bFull = false) override;
    sal_Int16 GetDepth(sal_uInt16) const override { return -1; }
    bool SetDepth(sal_uInt16, sal_Int16 nDepth) override { return nDepth == -1; }

    // The item state of an id over a selection: QFX_ITEM_DEFAULT where no attribute of the id
    // lies, QFX_ITEM_SET where one value covers it all, QFX_ITEM_DONTCARE otherwise (several
    // values, gaps, or a part covered).
    static sal_uInt16 GetSelectionItemState(const EditEngine& rEngine, const ESelection& rSel,
                                            sal_uInt16 nWhich);

protected:
    /** The engine the calls reach; none once it has gone (the calls then answer neutrally). */
    virtual EditEngine* engine() const = 0;

private:
    // An empty set for when the engine has gone: no engine set may be touched then.
    QfxItemSet spareSet() const;

    mutable std::unique_ptr<QfxItemPool> mpSparePool;
};

/** The drawing layer's text forwarder over an outliner, kept by its owner. */
class QvxOutlinerForwarder : public QvxEditEngineForwarder
{
public:
    explicit QvxOutlinerForwarder(EditEngine& rOutliner) : mrOutliner(rOutliner) {}

protected:
    EditEngine* engine() const override { return &mrOutliner; }

private:
    EditEngine& mrOutliner;
};

class OutlinerView;

/** The drawing layer's edit view forwarder over an outliner view: its selection, clipboard and
    geometry (the view's window, in pixels with the map mode's origin at (0, 0)). */
class QvxDrawOutlinerViewForwarder : public QvxEditViewForwarder
{
public:
    explicit QvxDrawOutlinerViewForwarder(OutlinerView& rView) : mrView(rView) {}

    bool IsValid() const override { return true; }
    Rectangle GetVisArea() const override;
    Point LogicToPixel(const Point& rPoint, const MapMode& rMapMode) const override;
    Point PixelToLogic(const Point& rPoint, const MapMode& rMapMode) const override;
    bool GetSelection(ESelection& rSelection) const override;
    bool SetSelection(const ESelection& rSelection) override;
    bool Copy() override;
    bool Cut() override;
    bool Paste() override;

private:
    OutlinerView& mrView;
};
