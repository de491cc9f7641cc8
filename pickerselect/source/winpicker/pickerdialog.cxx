// The picker's toolkit window: the folder list is read from the file system (folders first,
// then the files the current filter's patterns match), a folder that cannot be read is named in
// the status line and the list stays where it was, and typed names are taken relative to the
// folder shown ("~" is the home folder).

#include "pickerdialog.hxx"
#include "fileopendialog.hxx"
#include "templates.hxx"

#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wintypes.hxx>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

using rtl::OUString;

namespace
{
// Dialog units of the templates to pixels.
long duX(long n)
{
    return n * 3 / 2;
}
long duY(long n)
{
    return n * 13 / 8;
}

constexpr long LOOK_IN_LABEL_WIDTH = 70;
constexpr long NAV_BUTTON_WIDTH = 80;
constexpr long GAP = 6;
// Labels draw their text at their top: lowered, it stands level with the field's.
constexpr long LABEL_DROP = 4;
constexpr char16_t FOLDER_MARK = u'/';

std::string utf8(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

bool isDirectory(const std::string& rPath)
{
    struct stat aStat;
    return stat(rPath.c_str(), &aStat) == 0 && S_ISDIR(aStat.st_mode);
}

bool exists(const std::string& rPath)
{
    struct stat aStat;
    return stat(rPath.c_str(), &aStat) == 0;
}

OUString homeFolder()
{
    const char* pHome = std::getenv("HOME");
    return OUString::fromUtf8(pHome && *pHome ? pHome : "/");
}

// "/a/./b/../c" as "/a/c"; the root stays "/".
OUString normalise(const OUString& rPath)
{
    std::vector<OUString> aParts;
    sal_Int32 nIndex = 0;
    do
    {
        const OUString aPart = rPath.getToken(0, '/', nIndex);
        if (aPart.isEmpty() || aPart == u".")
            continue;
        if (aPart == u"..")
        {
            if (!aParts.empty())
                aParts.pop_back();
            continue;
        }
        aParts.push_back(aPart);
    } while (nIndex >= 0);
    OUString aOut;
    for (const OUString& r : aParts)
        aOut += u"/" + r;
    return aOut.isEmpty() ? OUString(u"/") : aOut;
}

OUString parentOf(const OUString& rPath)
{
    const sal_Int32 nSlash = rPath.lastIndexOf('/');
    return nSlash <= 0 ? OUString(u"/") : rPath.copy(0, nSlash);
}

OUString lastSegment(const OUString& rPath)
{
    return rPath.copy(rPath.lastIndexOf('/') + 1);
}

// A button that calls a member of the dialog.
class ActionButton : public PushButton
{
public:
    ActionButton(PickerDialog& rDialog, WinBits nStyle, void (PickerDialog::*pAction)())
        : PushButton(&rDialog, nStyle), m_rDialog(rDialog), m_pAction(pAction)
    {
    }
    void Click() override { (m_rDialog.*m_pAction)(); }

private:
    PickerDialog& m_rDialog;
    void (PickerDialog::*m_pAction)();
};

template <class Base> class FileList : public Base
{
public:
    explicit FileList(PickerDialog& rDialog)
        : Base(&rDialog, WB_TABSTOP | WB_BORDER), m_rDialog(rDialog)
    {
    }
    void KeyInput(const KeyEvent& rKEvt) override
    {
        const KeyCode& rCode = rKEvt.GetKeyCode();
        if (!rCode.GetModifier() && rCode.GetCode() == KEY_RETURN)
            return m_rDialog.chooseListEntry();
        if (!rCode.GetModifier() && rCode.GetCode() == KEY_BACKSPACE)
            return m_rDialog.goUp();
        Base::KeyInput(rKEvt);
    }
    void Select() override
    {
        Base::Select();
        if (Window::IsAlive(this))
            m_rDialog.listSelectionChanged();
    }
    void DoubleClick() override
    {
        Base::DoubleClick();
        if (Window::IsAlive(this))
            m_rDialog.chooseListEntry();
    }

private:
    PickerDialog& m_rDialog;
};

class TypeBox : public ListBox
{
public:
    explicit TypeBox(PickerDialog& rDialog)
        : ListBox(&rDialog, WB_TABSTOP | WB_BORDER | WB_DROPDOWN), m_rDialog(rDialog)
    {
    }
    void Select() override
    {
        ListBox::Select();
        if (Window::IsAlive(this))
            m_rDialog.typeChanged();
    }

private:
    PickerDialog& m_rDialog;
};

// The template's controls report every command to the dialog.
class HookCheckBox : public CheckBox
{
public:
    HookCheckBox(Window* pHook, PickerDialog& rDialog) : CheckBox(pHook), m_rDialog(rDialog) {}
    void Click() override
    {
        CheckBox::Click();
        if (Window::IsAlive(this))
            m_rDialog.controlCommand(GetId());
    }

private:
    PickerDialog& m_rDialog;
};

class HookListBox : public ListBox
{
public:
    HookListBox(Window* pHook, PickerDialog& rDialog)
        : ListBox(pHook, WB_TABSTOP | WB_BORDER | WB_DROPDOWN), m_rDialog(rDialog)
    {
    }
    void Select() override
    {
        ListBox::Select();
        if (Window::IsAlive(this))
            m_rDialog.controlCommand(GetId());
    }

private:
    PickerDialog& m_rDialog;
};

class HookPushButton : public PushButton
{
public:
    HookPushButton(Window* pHook, PickerDialog& rDialog)
        : PushButton(pHook, WB_TABSTOP), m_rDialog(rDialog)
    {
    }
    void Click() override { m_rDialog.controlCommand(GetId()); }

private:
    PickerDialog& m_rDialog;
};

template <class T>
T* own(std::vector<std::unique_ptr<Window>>& rOwned, std::unique_ptr<T> p, sal_uInt16 nId,
       const OUString& rText = OUString())
{
    p->SetId(nId);
    if (!rText.isEmpty())
        p->SetText(rText);
    p->Show();
    T* pRaw = p.get();
    rOwned.push_back(std::move(p));
    return pRaw;
}
} // namespace

PickerDialog::PickerDialog(CFileOpenDialog& rOwner, Window* pParent)
    : ModalDialog(pParent, WB_DIALOGCONTROL | WB_MOVEABLE | WB_CLOSEABLE | WB_SIZEABLE),
      m_rOwner(rOwner)
{
    buildStandardControls();
    buildHookDialog();
}

PickerDialog::~PickerDialog()
{
    // Children go before the dialog they stand in.
    m_aHookControls.clear();
    m_pHook.reset();
    m_aOwned.clear();
}

Window* PickerDialog::findOwner()
{
    if (Window* pFocus = Window::GetFocusWindow())
        return pFocus->GetTopWindow();
    return Application::GetAppWindow();
}

void PickerDialog::buildStandardControls()
{
    // Created in tab order: the file name first, where the focus starts.
    m_pNameBox =
        own(m_aOwned, std::make_unique<Edit>(this, WB_TABSTOP | WB_BORDER), STD_FILE_NAME_BOX);
    m_pTypeBox = own(m_aOwned, std::make_unique<TypeBox>(*this), STD_FILE_TYPE_BOX);
    own(m_aOwned,
        std::make_unique<ActionButton>(*this, WB_TABSTOP | WB_DEFBUTTON, &PickerDialog::accept),
        STD_OK,
        m_rOwner.isFolderMode()   ? OUString(u"~Select")
        : m_rOwner.isOpenDialog() ? OUString(u"~Open")
                                  : OUString(u"~Save"));
    own(m_aOwned, std::make_unique<CancelButton>(this), STD_CANCEL, OUString(u"Cancel"));
    own(m_aOwned, std::make_unique<FixedText>(this), STD_FILE_NAME_LABEL,
        m_rOwner.isFolderMode() ? OUString(u"~Folder:") : OUString(u"File ~name:"));
    own(m_aOwned, std::make_unique<FixedText>(this), STD_FILE_TYPE_LABEL,
        OUString(u"Files of ~type:"));
    own(m_aOwned, std::make_unique<FixedText>(this), STD_LOOK_IN_LABEL, OUString(u"Look ~in:"));
    m_pStatus = own(m_aOwned, std::make_unique<FixedText>(this), STD_STATUS_LINE);
    // A folder has no type to choose.
    if (m_rOwner.isFolderMode())
        for (sal_uInt16 nId : {STD_FILE_TYPE_LABEL, STD_FILE_TYPE_BOX})
            FindChildById(nId)->Hide();
}

void PickerDialog::buildHookDialog()
{
    m_pHook = std::make_unique<Window>(this, WB_DIALOGCONTROL);
    m_pHook->SetId(0);
    m_pHook->Show();
    const DialogTemplate* pTemplate = GetDialogTemplate(m_rOwner.getTemplateId());
    if (pTemplate)
    {
        long nTop = 0;
        for (const TemplateControl& r : pTemplate->aControls)
            if (r.nId == CTRL_PLACEHOLDER)
                nTop = r.nHeight;
        m_nHookHeight = duY(pTemplate->nHeight - nTop) + GAP;
        for (const TemplateControl& r : pTemplate->aControls)
        {
            if (r.nId == CTRL_PLACEHOLDER)
                continue;
            std::unique_ptr<Window> p;
            switch (r.eKind)
            {
            case TemplateControlKind::CheckBox:
                p = std::make_unique<HookCheckBox>(m_pHook.get(), *this);
                break;
            case TemplateControlKind::ListBox:
                p = std::make_unique<HookListBox>(m_pHook.get(), *this);
                break;
            case TemplateControlKind::PushButton:
                p = std::make_unique<HookPushButton>(m_pHook.get(), *this);
                break;
            case TemplateControlKind::Static:
                p = std::make_unique<FixedText>(m_pHook.get());
                break;
            }
            p->SetId(r.nId);
            p->SetText(OUString(r.pCaption));
            p->SetPosSizePixel(Point(duX(r.nX), duY(r.nY - nTop)),
                               Size(duX(r.nWidth), std::min(duY(r.nHeight), LINE)));
            if (r.bVisible)
                p->Show();
            m_aHookControls.push_back(std::move(p));
        }
    }
    // The folder controls come after the template's in tab order; the list is the last.
    m_pLookIn =
        own(m_aOwned, std::make_unique<Edit>(this, WB_TABSTOP | WB_BORDER), STD_LOOK_IN_BOX);
    own(m_aOwned, std::make_unique<ActionButton>(*this, WB_TABSTOP, &PickerDialog::goUp),
        STD_UP_BUTTON, OUString(u"~Up"));
    own(m_aOwned, std::make_unique<ActionButton>(*this, WB_TABSTOP, &PickerDialog::goHome),
        STD_HOME_BUTTON, OUString(u"~Home"));
    if (m_rOwner.getMultiSelectionMode())
        m_pList = own(m_aOwned, std::make_unique<FileList<MultiListBox>>(*this), STD_FILE_LIST);
    else
        m_pList = own(m_aOwned, std::make_unique<FileList<ListBox>>(*this), STD_FILE_LIST);
}

void PickerDialog::start(const OUString& rTitle, const OUString& rStartFolder,
                         const OUString& rFileName, const OUString& rFilterText,
                         sal_uInt32 nFilterIndex)
{
    SetText(!rTitle.isEmpty()         ? rTitle
            : m_rOwner.isFolderMode() ? OUString(u"Select Folder")
            : m_rOwner.isOpenDialog() ? OUString(u"Open")
                                      : OUString(u"Save As"));
    // Titles and patterns, each ended by a zero; an empty title ends the list.
    sal_Int32 nIndex = 0;
    while (nIndex >= 0 && nIndex < rFilterText.getLength())
    {
        const OUString aTitle = rFilterText.getToken(0, u'\0', nIndex);
        if (aTitle.isEmpty() || nIndex < 0)
            break;
        const OUString aPattern = rFilterText.getToken(0, u'\0', nIndex);
        m_aFilters.emplace_back(aTitle, aPattern);
        m_pTypeBox->InsertEntry(aTitle);
    }
    if (nFilterIndex > 0 && nFilterIndex <= m_aFilters.size())
        m_pTypeBox->SelectEntryPos(sal_uInt16(nFilterIndex - 1));
    else if (!m_aFilters.empty())
        m_pTypeBox->SelectEntryPos(0);
    m_pNameBox->SetText(rFileName, Selection(0, rFileName.getLength()));
    SetSizePixel(
        Size(WIDTH, 7 * MARGIN + 4 * LINE + 2 * BUTTON_HEIGHT + LIST_HEIGHT + m_nHookHeight));
    layout();
    OUString aStart = rStartFolder;
    if (aStart.isEmpty())
    {
        char aCwd[4096];
        aStart = OUString::fromUtf8(getcwd(aCwd, sizeof(aCwd)) ? aCwd : "/");
    }
    if (!navigateTo(aStart))
    {
        // Shown empty, with the reason; up and home still lead away.
        m_aFolder = normalise(aStart);
        m_pLookIn->SetText(m_aFolder);
    }
}

void PickerDialog::layout()
{
    const Size aSize = GetSizePixel();
    const long nW = aSize.Width();
    const long nBelow = 2 * (BUTTON_HEIGHT + GAP) + LINE + GAP + m_nHookHeight + MARGIN;
    const long nListTop = MARGIN + LINE + MARGIN;
    const long nListHeight = std::max(LINE, aSize.Height() - nListTop - nBelow - GAP);
    auto place = [this](sal_uInt16 nId, long nX, long nY, long nWidth, long nHeight)
    {
        if (Window* p = FindChildById(nId))
            p->SetPosSizePixel(Point(nX, nY), Size(std::max(0L, nWidth), nHeight));
    };
    const long nNavX = nW - MARGIN - 2 * NAV_BUTTON_WIDTH - GAP;
    place(STD_LOOK_IN_LABEL, MARGIN, MARGIN + LABEL_DROP, LOOK_IN_LABEL_WIDTH, LINE);
    place(STD_LOOK_IN_BOX, MARGIN + LOOK_IN_LABEL_WIDTH, MARGIN,
          nNavX - GAP - MARGIN - LOOK_IN_LABEL_WIDTH, LINE);
    place(STD_UP_BUTTON, nNavX, MARGIN, NAV_BUTTON_WIDTH, LINE);
    place(STD_HOME_BUTTON, nNavX + NAV_BUTTON_WIDTH + GAP, MARGIN, NAV_BUTTON_WIDTH, LINE);
    place(STD_FILE_LIST, MARGIN, nListTop, nW - 2 * MARGIN, nListHeight);
    long nY = nListTop + nListHeight + GAP;
    place(STD_STATUS_LINE, MARGIN, nY, nW - 2 * MARGIN, LINE);
    nY += LINE + GAP;
    const long nBoxX = MARGIN + LABEL_WIDTH + GAP;
    const long nBoxWidth = nW - nBoxX - BUTTON_WIDTH - 2 * MARGIN;
    const long nButtonX = nW - MARGIN - BUTTON_WIDTH;
    place(STD_FILE_NAME_LABEL, MARGIN, nY + LABEL_DROP, LABEL_WIDTH, LINE);
    place(STD_FILE_NAME_BOX, nBoxX, nY, nBoxWidth, LINE);
    place(STD_OK, nButtonX, nY - 2, BUTTON_WIDTH, BUTTON_HEIGHT);
    nY += BUTTON_HEIGHT + GAP;
    place(STD_FILE_TYPE_LABEL, MARGIN, nY + LABEL_DROP, LABEL_WIDTH, LINE);
    place(STD_FILE_TYPE_BOX, nBoxX, nY, nBoxWidth, LINE);
    place(STD_CANCEL, nButtonX, nY - 2, BUTTON_WIDTH, BUTTON_HEIGHT);
    nY += BUTTON_HEIGHT + GAP;
    m_pHook->SetPosSizePixel(Point(0, nY), Size(nW, m_nHookHeight));
}

void PickerDialog::Resize()
{
    ModalDialog::Resize();
    if (!m_pHook)
        return;
    layout();
    // The first layout, before the dialog is shown, is no change of size.
    if (IsInExecute())
        m_rOwner.onSize();
}

void PickerDialog::centreOverOwner()
{
    Window* pParent = GetParent();
    if (!pParent)
        return;
    const Size aOwner = pParent->GetSizePixel();
    const Size aSize = GetSizePixel();
    SetPosPixel(Point(std::max(0L, (aOwner.Width() - aSize.Width()) / 2),
                      std::max(0L, (aOwner.Height() - aSize.Height()) / 2)));
}

void PickerDialog::setFileName(const OUString& rName)
{
    m_pNameBox->SetText(rName, Selection(0, rName.getLength()));
}

void PickerDialog::setStatus(const OUString& rText)
{
    m_aStatusText = rText;
    m_pStatus->SetText(rText);
}

std::vector<OUString> PickerDialog::currentPatterns() const
{
    std::vector<OUString> aPatterns;
    const sal_uInt32 nIndex = filterIndex();
    if (nIndex == 0)
        return {OUString(u"*")};
    const OUString& rPatterns = m_aFilters[nIndex - 1].second;
    sal_Int32 nToken = 0;
    do
    {
        const OUString aPattern = rPatterns.getToken(0, ';', nToken).trim();
        if (!aPattern.isEmpty())
            aPatterns.push_back(aPattern == u"*.*" ? OUString(u"*") : aPattern);
    } while (nToken >= 0);
    return aPatterns;
}

sal_uInt32 PickerDialog::filterIndex() const
{
    const sal_uInt16 nPos = m_pTypeBox->GetSelectEntryPos();
    return nPos == LISTBOX_ENTRY_NOTFOUND ? 0 : sal_uInt32(nPos) + 1;
}

bool PickerDialog::navigateTo(const OUString& rFolder)
{
    const OUString aFolder = normalise(rFolder);
    DIR* pDir = opendir(utf8(aFolder).c_str());
    if (!pDir)
    {
        setStatus(u"The folder " + aFolder + u" cannot be read: " +
                  OUString::fromUtf8(std::strerror(errno)) + u".");
        return false;
    }
    closedir(pDir);
    m_aFolder = aFolder;
    m_pLookIn->SetText(aFolder);
    setStatus(OUString());
    fillList();
    m_rOwner.onFolderChanged();
    return true;
}

void PickerDialog::fillList()
{
    m_aEntries.clear();
    m_pList->Clear();
    const std::string aFolder = utf8(m_aFolder);
    DIR* pDir = opendir(aFolder.c_str());
    if (!pDir)
        return;
    std::vector<std::string> aPatterns;
    for (const OUString& r : currentPatterns())
        aPatterns.push_back(utf8(r));
    while (const dirent* pEntry = readdir(pDir))
    {
        const std::string aName = pEntry->d_name;
        if (aName.empty() || aName[0] == '.')
            continue;
        const bool bFolder = isDirectory(aFolder + "/" + aName);
        const bool bMatches =
            std::any_of(aPatterns.begin(), aPatterns.end(),
                        [&](const std::string& rPattern)
                        { return fnmatch(rPattern.c_str(), aName.c_str(), FNM_CASEFOLD) == 0; });
        if (bFolder || (bMatches && !m_rOwner.isFolderMode()))
            m_aEntries.push_back({OUString::fromUtf8(aName), bFolder});
    }
    closedir(pDir);
    std::sort(m_aEntries.begin(), m_aEntries.end(),
              [](const Entry& a, const Entry& b)
              {
                  if (a.bFolder != b.bFolder)
                      return a.bFolder;
                  return strcasecmp(utf8(a.aName).c_str(), utf8(b.aName).c_str()) < 0;
              });
    for (const Entry& r : m_aEntries)
        m_pList->InsertEntry(r.bFolder ? r.aName + OUString(FOLDER_MARK) : r.aName);
}

void PickerDialog::goUp()
{
    navigateTo(parentOf(m_aFolder));
}

void PickerDialog::goHome()
{
    navigateTo(homeFolder());
}

OUString PickerDialog::resolve(const OUString& rTyped) const
{
    OUString aPath = rTyped;
    if (aPath == u"~" || aPath.startsWith(u"~/"))
        aPath = homeFolder() + aPath.copy(1);
    else if (!aPath.startsWith(u"/"))
        aPath = m_aFolder + u"/" + aPath;
    return normalise(aPath);
}

OUString PickerDialog::currentFilePath() const
{
    const OUString aTyped = m_pNameBox->GetText().trim();
    return aTyped.isEmpty() ? OUString() : resolve(aTyped);
}

std::vector<sal_uInt16> PickerDialog::selectedFiles() const
{
    std::vector<sal_uInt16> aFiles;
    for (sal_uInt16 i = 0; i < m_aEntries.size(); ++i)
        if (!m_aEntries[i].bFolder && m_pList->IsEntryPosSelected(i))
            aFiles.push_back(i);
    return aFiles;
}

namespace
{
OUString quotedNames(const std::vector<OUString>& rNames)
{
    OUString aText;
    for (const OUString& r : rNames)
        aText += (aText.isEmpty() ? u"\"" : u" \"") + r + u"\"";
    return aText;
}
} // namespace

void PickerDialog::listSelectionChanged()
{
    std::vector<OUString> aNames;
    for (sal_uInt16 i : selectedFiles())
        aNames.push_back(m_aEntries[i].aName);
    if (aNames.size() == 1)
        setFileName(aNames.front());
    else if (aNames.size() > 1)
        setFileName(quotedNames(aNames));
    m_rOwner.onSelChanged();
}

void PickerDialog::chooseListEntry()
{
    const sal_uInt16 nPos = m_pList->GetSelectEntryPos();
    if (nPos == LISTBOX_ENTRY_NOTFOUND || nPos >= m_aEntries.size())
        return;
    if (m_aEntries[nPos].bFolder)
    {
        if (navigateTo(m_aFolder + u"/" + m_aEntries[nPos].aName))
            setFileName(OUString());
        return;
    }
    accept();
}

void PickerDialog::accept()
{
    if (m_pLookIn->HasFocus())
    {
        navigateTo(resolve(m_pLookIn->GetText().trim()));
        return;
    }
    const OUString aTyped = m_pNameBox->GetText().trim();
    if (m_rOwner.isFolderMode())
    {
        acceptFolder(aTyped.isEmpty() ? m_aFolder : resolve(aTyped));
        return;
    }
    if (aTyped.isEmpty())
    {
        const sal_uInt16 nPos = m_pList->GetSelectEntryPos();
        if (nPos != LISTBOX_ENTRY_NOTFOUND && nPos < m_aEntries.size() && m_aEntries[nPos].bFolder)
            chooseListEntry();
        return;
    }
    std::vector<OUString> aNames;
    for (sal_uInt16 i : selectedFiles())
        aNames.push_back(m_aEntries[i].aName);
    if (m_rOwner.getMultiSelectionMode() && aNames.size() > 1 && aTyped == quotedNames(aNames))
    {
        m_aResult = {m_aFolder};
        m_aResult.insert(m_aResult.end(), aNames.begin(), aNames.end());
        if (m_rOwner.onFileOk())
            EndDialog(RET_OK);
        return;
    }
    const OUString aPath = resolve(aTyped);
    if (isDirectory(utf8(aPath)))
    {
        if (navigateTo(aPath))
            setFileName(OUString());
        return;
    }
    acceptPath(aPath);
}

void PickerDialog::acceptFolder(const OUString& rPath)
{
    if (!isDirectory(utf8(rPath)))
    {
        setStatus(u"The folder " + rPath + u" does not exist.");
        return;
    }
    m_aResult = {rPath};
    if (m_rOwner.onFileOk())
        EndDialog(RET_OK);
}

bool PickerDialog::acceptPath(const OUString& rPath)
{
    OUString aPath = rPath;
    const OUString& rExtension = m_rOwner.getDefaultExtension();
    if (!rExtension.isEmpty() && lastSegment(aPath).indexOf('.') < 0)
        aPath += u"." + rExtension;
    const std::string aSystemPath = utf8(aPath);
    if (m_rOwner.isOpenDialog() && !exists(aSystemPath))
    {
        setStatus(lastSegment(aPath) + u": the file does not exist.");
        return false;
    }
    if (!m_rOwner.isOpenDialog())
    {
        if (!isDirectory(utf8(parentOf(aPath))))
        {
            setStatus(u"The folder " + parentOf(aPath) + u" does not exist.");
            return false;
        }
        if (exists(aSystemPath))
        {
            QueryBox aQuery(this, WB_YES_NO | WB_DEF_NO,
                            lastSegment(aPath) + u" already exists. Do you want to replace it?");
            if (aQuery.Execute() != RET_YES)
                return false;
        }
    }
    m_aResult = {aPath};
    if (!m_rOwner.onFileOk())
        return false;
    EndDialog(RET_OK);
    return true;
}

void PickerDialog::typeChanged()
{
    fillList();
    m_rOwner.m_nFilterIndex = filterIndex();
    m_rOwner.onTypeChanged(filterIndex());
}

void PickerDialog::controlCommand(sal_uInt16 nId)
{
    m_rOwner.onCtrlCommand(m_pHook.get(), nId);
}

long PickerDialog::PreNotify(NotifyEvent& rNEvt)
{
    const bool bKey = rNEvt.GetType() == EVENT_KEYINPUT;
    if (bKey || rNEvt.GetType() == EVENT_MOUSEBUTTONDOWN)
        m_rOwner.onInput();
    if (!bKey)
        return ModalDialog::PreNotify(rNEvt);
    const KeyCode& rCode = rNEvt.GetKeyEvent()->GetKeyCode();
    if (rCode.GetFullCode() == KEY_F1)
    {
        Window* pFocus = Window::GetFocusWindow();
        if (pFocus && IsChild(pFocus))
        {
            const Point aPos = pFocus->OutputToScreenPixel(Point()) - OutputToScreenPixel(Point());
            if (m_rOwner.onHelpRequest(pFocus->GetId(), aPos))
                return 1;
        }
    }
    if (rCode.GetFullCode() == (KEY_UP | KEY_MOD2))
    {
        goUp();
        return 1;
    }
    if (rCode.GetFullCode() == (KEY_HOME | KEY_MOD2))
    {
        goHome();
        return 1;
    }
    return ModalDialog::PreNotify(rNEvt);
}
