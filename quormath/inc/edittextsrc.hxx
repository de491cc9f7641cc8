// The edit source of the command window's accessible text: the text, view and edit view
// forwarders over the edit window's engine and view. They never keep the engine or the view:
// each call reaches them through the accessible object's window, so they answer with fixed
// values once the window has gone.

#pragma once

#include <itemstore/brdcst.hxx>
#include <shapekit/editengineforwarder.hxx>
#include <shapekit/editsource.hxx>

#include <memory>

class EditEngine;
class EditView;
class OutputDevice;
class QmEditAccessible;
class QmEditSource;
class QmEditWindow;

class QmTextForwarder : public QvxEditEngineForwarder
{
public:
    // Makes itself the engine's notification handler.
    QmTextForwarder(QmEditAccessible& rAccessible, QmEditSource& rSource);
    ~QmTextForwarder() override;

    using QvxEditEngineForwarder::GetSelectionItemState;

private:
    EditEngine* engine() const override;
    static long NotifyHdl(void* pThis, void* pNotify);
    void OnEditEngineNotify(const EENotify* pNotify);

    QmEditAccessible& mrAccessible;
    QmEditSource& mrSource;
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
