// Message boxes and the modal script that answers them and records what they showed.
#ifndef GUIKIT_MSGBOX_HXX
#define GUIKIT_MSGBOX_HXX

#include <guikit/image.hxx>
#include <guikit/wintypes.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class Window;

// What a modal box showed: kind ("InfoBox", "WarningBox", "ErrorBox", "QueryBox", "MessBox"),
// style bits, title, message and the texts of buttons added to the standard ones.
struct ModalRecord
{
    rtl::OUString aKind;
    WinBits nStyle = 0;
    rtl::OUString aTitle;
    rtl::OUString aMessage;
    std::vector<rtl::OUString> aExtraButtons;
};

// Headless modal answers. Every Execute asks the script; without one it throws
// ModalScriptMissing (the loop does not swallow it), so a test never hangs on a box it did not
// expect. Every Execute is recorded.
class ModalScript
{
public:
    // Answers to give in order, one per Execute.
    static void PushAnswer(short nResult);
    // A handler that answers every Execute (used when no queued answer is left).
    static void SetHandler(std::function<short(const ModalRecord&)> aHandler);
    static const std::vector<ModalRecord>& GetShown();
    static void Reset();

    static short ImplAnswer(const ModalRecord& rRecord);
};

class ModalScriptMissing : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Thrown when a scripted answer names a button the box does not have.
class ModalScriptInvalid : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class MessBox
{
public:
    MessBox(Window* pParent, WinBits nStyle, const rtl::OUString& rTitle,
            const rtl::OUString& rMessage);
    virtual ~MessBox();

    // RET_OK, RET_CANCEL, RET_YES, RET_NO or RET_RETRY, as the script answers.
    short Execute();

    WinBits GetStyle() const { return mnStyle; }
    void SetMessText(const rtl::OUString& r) { maMessage = r; }
    const rtl::OUString& GetMessText() const { return maMessage; }
    void SetText(const rtl::OUString& r) { maTitle = r; }
    const rtl::OUString& GetText() const { return maTitle; }
    // A button of its own after the standard ones; choosing it ends Execute with nResult.
    void AddButton(const rtl::OUString& rText, short nResult, const std::string& rHelpId = {});
    // The box shows only the buttons added, in their order; the style bits still choose the
    // default among them.
    void RemoveStandardButtons() { mbStandardButtons = false; }
    // The buttons the style bits give (RET_* values), then the added ones; and the default one.
    std::vector<short> GetButtons() const;
    short GetDefaultButton() const;

protected:
    MessBox(const char* pKind, Window* pParent, WinBits nStyle, const rtl::OUString& rTitle,
            const rtl::OUString& rMessage);

private:
    struct ExtraButton
    {
        rtl::OUString aText;
        short nResult;
        std::string aHelpId;
    };
    const char* mpKind;
    WinBits mnStyle;
    rtl::OUString maTitle;
    rtl::OUString maMessage;
    std::vector<ExtraButton> maExtraButtons;
    bool mbStandardButtons = true;
};

// The picture of each kind of box (32 x 32 pixels, transparent around): a blue disc with "i",
// a yellow triangle with "!", a red disc with a cross, a blue disc with "?".
class InfoBox : public MessBox
{
public:
    InfoBox(Window* pParent, const rtl::OUString& rMessage);
    static Image GetStandardImage();
};

class WarningBox : public MessBox
{
public:
    WarningBox(Window* pParent, WinBits nStyle, const rtl::OUString& rMessage);
    static Image GetStandardImage();
};

class ErrorBox : public MessBox
{
public:
    ErrorBox(Window* pParent, WinBits nStyle, const rtl::OUString& rMessage);
    static Image GetStandardImage();
};

class QueryBox : public MessBox
{
public:
    QueryBox(Window* pParent, WinBits nStyle, const rtl::OUString& rMessage);
    static Image GetStandardImage();
};

// The error box (OK) saying that the service of the name cannot be had.
void ShowServiceNotAvailableError(Window* pParent, const rtl::OUString& rServiceName);

#endif
