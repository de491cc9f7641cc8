#pragma once

// The frame-level view shell of a presentation frame and the base of its view shells, as far as
// the document model asks for them.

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
    explicit ViewShellBase(QdDrawDocument* document);
    ~ViewShellBase() override;

    /** The shell as a view shell base, or null when it is none or not of this class. */
    static ViewShellBase* GetViewShellBase(QfxViewShell* shell);

    /** The view shell of the center pane, else the one of the full screen pane, else empty. */
    std::shared_ptr<ViewShell> GetMainViewShell() const;
    QdDrawDocument* GetDocument() const { return mpDocument; }

    /** The panes' shells, until the pane framework places them. */
    void SetCenterViewShell(std::shared_ptr<ViewShell> shell) { mpCenterShell = std::move(shell); }
    void SetFullScreenViewShell(std::shared_ptr<ViewShell> shell)
    {
        mpFullScreenShell = std::move(shell);
    }

private:
    QdDrawDocument* mpDocument;
    std::shared_ptr<ViewShell> mpCenterShell;
    std::shared_ptr<ViewShell> mpFullScreenShell;
};

/** The base of every view shell of the module. */
class ViewShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    explicit ViewShell(ViewShellBase& base);
    ~ViewShell() override;

    ViewShellBase& GetViewShellBase() const { return mrBase; }
    /** The document of the view shell base. */
    QdDrawDocument* GetDoc() const { return mrBase.GetDocument(); }
    /** The page the view shell shows. */
    virtual QdPage* GetCurrentPage() const = 0;

private:
    ViewShellBase& mrBase;
};
} // namespace qd
