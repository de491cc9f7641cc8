#pragma once

// The frame-level view shell of a presentation frame.

#include <appframe/interface.hxx>
#include <appframe/objsh.hxx>

#include <basetools/gen.hxx>

#include <memory>

class KeyEvent;
class QdDrawDocument;
class QdPage;

namespace qd
{
class ViewShell;

/** The view shell of one frame; its panes hold the view shells. */
class ViewShellBase : public QfxViewShell
{
public:
    TYPEINFO_OVERRIDE();

    /** The document shown in the frame (the document shell's document). */
    explicit ViewShellBase(QdDrawDocument* pDocument);
    /** A view of the document in the frame: it stands on the frame's dispatcher. */
    ViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~ViewShellBase() override;

    /** The class's command interface, created with the first call; registered with the
        module by RegisterInterface. */
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    static void RegisterInterface(QfxModule* pModule);
    static QfxInterfaceId GetInterfaceId();

    /** The shell as a view shell base, or null when it is none or not of this class. */
    static ViewShellBase* GetViewShellBase(QfxViewShell* pShell);

    /** The view shell of the center pane, else the one of the full screen pane, else empty. */
    std::shared_ptr<ViewShell> GetMainViewShell() const;
    QdDrawDocument* GetDocument() const { return m_pDocument; }

    /** Whether the document is shown as a preview (no scroll bars or rulers): the document
        shell's mode, kept here until the document shell is built. */
    void SetPreview(bool bPreview) { m_bPreview = bPreview; }
    bool IsPreview() const { return m_bPreview; }

    /** What the Escape key does when no view shell took it. */
    virtual void Escape() {}
    /** The frame's own key handling, which a view shell offers every key first. */
    virtual bool KeyInput(const KeyEvent&) { return false; }
    /** The room the main view shell's scroll bars and rulers take has changed. */
    virtual void InvalidateBorder() {}
    virtual bool IsPrintPreview() const { return false; }
    /** The visible area of the main view shell, in its logical units. */
    virtual void VisAreaChanged(const Rectangle& rRect) { m_aVisArea = rRect; }
    const Rectangle& GetVisArea() const { return m_aVisArea; }

    /** The panes' shells, until the pane framework places them. */
    void SetCenterViewShell(std::shared_ptr<ViewShell> pShell)
    {
        m_pCenterShell = std::move(pShell);
    }
    void SetFullScreenViewShell(std::shared_ptr<ViewShell> pShell)
    {
        m_pFullScreenShell = std::move(pShell);
    }

private:
    static void InitInterface_Impl();
    static QfxInterface* pInterface;
    QdDrawDocument* m_pDocument;
    bool m_bPreview = false;
    Rectangle m_aVisArea;
    std::shared_ptr<ViewShell> m_pCenterShell;
    std::shared_ptr<ViewShell> m_pFullScreenShell;
};

} // namespace qd
