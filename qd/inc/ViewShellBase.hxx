#pragma once

// The frame-level view shell of a presentation frame and the base of its view shells, as far as
// the document model asks for them.

#include <appframe/interface.hxx>
#include <appframe/objsh.hxx>

#include <memory>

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
    /** The same in a view frame, on whose dispatcher it stands. */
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
    std::shared_ptr<ViewShell> m_pCenterShell;
    std::shared_ptr<ViewShell> m_pFullScreenShell;
};

/** The base of every view shell of the module. */
class ViewShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    explicit ViewShell(ViewShellBase& rBase);
    ~ViewShell() override;

    ViewShellBase& GetViewShellBase() const { return m_rBase; }
    /** The document of the view shell base. */
    QdDrawDocument* GetDoc() const { return m_rBase.GetDocument(); }
    /** The page the view shell shows. */
    virtual QdPage* GetCurrentPage() const = 0;

private:
    ViewShellBase& m_rBase;
};
} // namespace qd
