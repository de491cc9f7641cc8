// The edit source of the command window's accessible text: the text, view and edit view
// forwarders over the edit window's engine and view. They never keep the engine or the view:
// each call reaches them through the accessible object's window, so they answer with fixed
// values once the window has gone.

#pragma once

#include <itemstore/brdcst.hxx>
#include <shapekit/editsource.hxx>

#include <memory>

class EditEngine;
class EditView;
class OutputDevice;
class QmEditAccessible;
class QmEditSource;
class QmEditWindow;

class QmTextForwarder : public QvxTextForwarder
{
public:
    // Makes itself the engine's notification handler.
    QmTextForwarder(QmEditAccessible& rAccessible, QmEditSource& rSource);
    ~QmTextForwarder() override;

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

private:
    EditEngine* engine() const;
    // An empty set for when the engine has gone: no engine set may be touched then.
    QfxItemSet spareSet() const;
    static long NotifyHdl(void* pThis, void* pNotify);
    void OnEditEngineNotify(const EENotify* pNotify);

    QmEditAccessible& mrAccessible;
    QmEditSource& mrSource;
    mutable std::unique_ptr<QfxItemPool> mpSparePool;
};

class QmViewForwarder : public QvxViewForwarder
{
public:
    explicit QmViewForwarder(QmEditAccessible& rAccessible) : mrAccessible(rAccessible) {}

    bool IsValid() const override;
    Rectangle GetVisArea() const override;
    Point LogicToPixel(const Point& rPoint, const MapMode& rMapMode) const override;
    Point PixelToLogic(const Point& rPoint, const MapMode& rMapMode) const override;

protected:
    EditView* view() const;
    OutputDevice* device() const;
    // The view's visible area in pixels of its device; false without view, device or engine.
    bool visArea(Rectangle& rArea) const;

    QmEditAccessible& mrAccessible;
};

class QmEditViewForwarder : public QvxEditViewForwarder
{
public:
    explicit QmEditViewForwarder(QmEditAccessible& rAccessible) : maView(rAccessible) {}

    bool IsValid() const override { return maView.IsValid(); }
    Rectangle GetVisArea() const override;
    Point LogicToPixel(const Point& rPoint, const MapMode& rMapMode) const override
    {
        return maView.LogicToPixel(rPoint, rMapMode);
    }
    Point PixelToLogic(const Point& rPoint, const MapMode& rMapMode) const override
    {
        return maView.PixelToLogic(rPoint, rMapMode);
    }
    bool GetSelection(ESelection& rSelection) const override;
    bool SetSelection(const ESelection& rSelection) override;
    bool Copy() override;
    bool Cut() override;
    bool Paste() override;

private:
    // The view's action, true; false without a view.
    bool onView(void (EditView::*pAction)());

    // The geometry is the view forwarder's; only the empty visible area differs.
    class Geometry : public QmViewForwarder
    {
    public:
        using QmViewForwarder::QmViewForwarder;
        using QmViewForwarder::view;
        using QmViewForwarder::visArea;
    };
    Geometry maView;
};

class QmEditSource : public QvxEditSource
{
public:
    // Only the accessible object is kept: the window is always reached through it.
    QmEditSource(QmEditWindow* pWindow, QmEditAccessible& rAccessible);
    ~QmEditSource() override;

    std::unique_ptr<QvxEditSource> Clone() const override;
    QvxTextForwarder* GetTextForwarder() override { return &maTextForwarder; }
    QvxViewForwarder* GetViewForwarder() override { return &maViewForwarder; }
    QvxEditViewForwarder* GetEditViewForwarder(bool) override { return &maEditViewForwarder; }
    void UpdateData() override {}
    QfxBroadcaster& GetBroadcaster() const override { return maBroadcaster; }

private:
    mutable QfxBroadcaster maBroadcaster;
    QmViewForwarder maViewForwarder;
    QmTextForwarder maTextForwarder;
    QmEditViewForwarder maEditViewForwarder;
    QmEditAccessible& mrAccessible;
};
