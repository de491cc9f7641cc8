// A formula edited in place in a container's window: the formula drawn over the object's area
// and its command line along the bottom of the container's window.
#pragma once

#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <guikit/edit.hxx>
#include <guikit/window.hxx>

#include <functional>
#include <memory>
#include <vector>

class QmDocShell;

// The formula's picture as PNG bytes, at the screen's resolution for its own size: what a
// container shows for the object while it is not active.
std::vector<sal_uInt8> QmRenderFormulaPNG(QmDocShell& rDoc);

class QmInplaceView
{
public:
    // The command line's height in pixels.
    static constexpr long COMMAND_HEIGHT = 60;

    // aEnd runs (from the main loop, never inside a key handler) when the person ends the
    // editing with Escape.
    QmInplaceView(QmDocShell& rDoc, Window& rParent, const Rectangle& rArea,
                  std::function<void()> aEnd);
    ~QmInplaceView();
    QmInplaceView(const QmInplaceView&) = delete;
    QmInplaceView& operator=(const QmInplaceView&) = delete;

    void SetArea(const Rectangle& rArea);
    Window& GetGraphicWindow() const;
    MultiLineEdit& GetCommandWindow() const;

private:
    class Graphic;
    class Command;
    friend class Command;
    void ArrangeCommand();
    void TextChanged();
    void RequestEnd();
    DECL_LINK(EndHdl, void*);

    QmDocShell& mrDoc;
    Window& mrParent;
    std::function<void()> maEnd;
    std::unique_ptr<Graphic> mpGraphic;
    std::unique_ptr<Command> mpCommand;
    sal_uInt32 mnEndEvent = 0;
};
