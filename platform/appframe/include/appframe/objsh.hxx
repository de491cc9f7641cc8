#pragma once

// Document (object) shells and view shells, as far as the current ones are tracked.

#include <appframe/shell.hxx>

class QfxStyleSheetBasePool;
class QfxViewFrame;
class Window;

/** The framework's document shell. The current one is the document the user works on. */
class QfxObjectShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    QfxObjectShell() = default;
    /** A dying shell stops being the current one. */
    ~QfxObjectShell() override;

    static QfxObjectShell* Current();
    static void SetCurrent(QfxObjectShell* shell);

    virtual QfxStyleSheetBasePool* GetStyleSheetPool() { return nullptr; }

    void SetModified(bool modified = true) { mbModified = modified; }
    bool IsModified() const { return mbModified; }
    void SetReadOnly(bool readOnly) { mbReadOnly = readOnly; }
    bool IsReadOnly() const { return mbReadOnly; }

private:
    bool mbModified = false;
    bool mbReadOnly = false;
};

/** The framework's view shell. The current one is the view the user works in. */
class QfxViewShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    QfxViewShell() = default;
    /** A view in the frame: it becomes the frame's view shell and stands on its dispatcher. */
    QfxViewShell(QfxViewFrame* pFrame, sal_uInt16 nFlags);
    /** A dying shell stops being the current one and leaves its frame. */
    ~QfxViewShell() override;

    QfxViewFrame* GetViewFrame() const { return mpFrame; }
    QfxViewShell* GetViewShell() const override { return const_cast<QfxViewShell*>(this); }
    sal_uInt16 GetViewFlags() const { return mnViewFlags; }
    void SetWindow(Window* pWindow) { mpWindow = pWindow; }
    Window* GetWindow() const { return mpWindow; }
    /** 1 when the view may close. */
    virtual sal_uInt16 PrepareClose(bool bUI = true, bool bForBrowsing = false);

    static QfxViewShell* Current();
    static void SetCurrent(QfxViewShell* shell);

private:
    QfxViewFrame* mpFrame = nullptr;
    Window* mpWindow = nullptr;
    sal_uInt16 mnViewFlags = 0;
};
