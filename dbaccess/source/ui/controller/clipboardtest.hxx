// What a window or a part of it answers about the clipboard, by where the focus is.

#pragma once

namespace dared
{

/** The clipboard operations a part of a view offers. */
class IClipboardTest
{
public:
    virtual bool canCut() const = 0;
    virtual bool canCopy() const = 0;
    virtual bool canPaste() const = 0;
    virtual bool ownsFocus() const = 0;
    virtual void copySelection() = 0;
    virtual void cutSelection() = 0;
    virtual void pasteClipboard() = 0;

protected:
    ~IClipboardTest() = default;
};

} // namespace dared
