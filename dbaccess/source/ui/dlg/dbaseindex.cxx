// The dBASE index assignment: the folder's tables and index files read, moved between lists,
// and written into each table's index description file.
#include <dlg/dbaseindex.hxx>

#include <basetools/config.hxx>
#include <osl/file.hxx>
#include <osl/thread.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace dared
{

using rtl::OString;
using rtl::OUString;

namespace
{

constexpr char INDEX_GROUP[] = "dBase III";

std::filesystem::path dbaseIndexPathOf(const OUString& rUrl)
{
    OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(rUrl, aPath) != osl::FileBase::E_None)
        aPath = rUrl;
    return std::filesystem::path(
        rtl::OUStringToOString(aPath, osl_getThreadTextEncoding()).getStr());
}

OUString dbaseIndexNameOf(const std::filesystem::path& rPath)
{
    return rtl::OStringToOUString(OString(rPath.filename().string().c_str()),
                                  osl_getThreadTextEncoding());
}

/** The index description file of a table file: its name with the extension "inf". */
OUString indexFileOf(const std::filesystem::path& rFolder, const OUString& rTable)
{
    std::filesystem::path aFile =
        rFolder / rtl::OUStringToOString(rTable, osl_getThreadTextEncoding()).getStr();
    aFile.replace_extension(".inf");
    return rtl::OStringToOUString(OString(aFile.string().c_str()), osl_getThreadTextEncoding());
}

bool isIndexKey(const OString& rKey)
{
    return rKey.getLength() >= 3 && rKey.copy(0, 3) == "NDX";
}

void selectNear(ListBox& rBox, sal_uInt16 nPos)
{
    if (rBox.GetEntryCount())
        rBox.SelectEntryPos(std::min<sal_uInt16>(nPos, rBox.GetEntryCount() - 1));
}

} // namespace

void DbaseTableEntry::writeIndexFile(const OUString& rFolderUrl) const
{
    const OUString aFile = indexFileOf(dbaseIndexPathOf(rFolderUrl), aTableName);
    bool bRemove = false;
    {
        Config aConfig(aFile);
        aConfig.SetGroup(INDEX_GROUP);
        std::vector<OString> aOld;
        for (sal_uInt16 i = 0; i < aConfig.GetKeyCount(); ++i)
            if (isIndexKey(aConfig.GetKeyName(i)))
                aOld.push_back(aConfig.GetKeyName(i));
        for (const OString& rKey : aOld)
            aConfig.DeleteKey(rKey);
        for (std::size_t i = 0; i < aIndexes.size(); ++i)
            aConfig.WriteKey(i == 0 ? OString("NDX") : "NDX" + OString::number(sal_Int32(i)),
                             rtl::OUStringToOString(aIndexes[i], osl_getThreadTextEncoding()));
        aConfig.Flush();
        // a file that still holds other settings is kept
        bRemove = aIndexes.empty() && aConfig.GetKeyCount() == 0 && aConfig.GetGroupCount() <= 1;
    }
    if (bRemove)
    {
        std::error_code aIgnored;
        std::filesystem::remove(dbaseIndexPathOf(aFile), aIgnored);
    }
}

ODbaseIndexDialog::ODbaseIndexDialog(Window* pParent, const OUString& rFolderUrl)
    : ModalDialog(pParent), m_aFolderUrl(rFolderUrl), m_aTableLabel(this), m_aTableBox(this),
      m_aLine(this), m_aTableIndexLabel(this), m_aTableIndexes(this), m_aFreeLabel(this),
      m_aFreeIndexes(this), m_aAdd(this), m_aRemove(this), m_aAddAll(this), m_aRemoveAll(this),
      m_aOK(this), m_aCancel(this)
{
    SetText(OUString(u"Indexes"));
    const auto place = [](Window& r, const OUString& rText, long x, long y, long w, long h)
    {
        r.SetText(rText);
        r.SetPosSizePixel(Point(x, y), Size(w, h));
        r.Show();
    };
    place(m_aTableLabel, OUString(u"~Table"), 8, 10, 60, 18);
    place(m_aTableBox, OUString(), 70, 8, 200, 22);
    place(m_aLine, OUString(u"Assignment"), 8, 38, 360, 16);
    place(m_aTableIndexLabel, OUString(u"T~able indexes"), 8, 58, 150, 18);
    place(m_aTableIndexes, OUString(), 8, 78, 150, 140);
    place(m_aFreeLabel, OUString(u"~Free indexes"), 218, 58, 150, 18);
    place(m_aFreeIndexes, OUString(), 218, 78, 150, 140);
    place(m_aAdd, OUString(u"<"), 166, 84, 44, 24);
    place(m_aRemove, OUString(u">"), 166, 114, 44, 24);
    place(m_aAddAll, OUString(u"<<"), 166, 150, 44, 24);
    place(m_aRemoveAll, OUString(u">>"), 166, 180, 44, 24);
    // the buttons keep their standard texts
    m_aOK.SetPosSizePixel(Point(382, 8), Size(70, 24));
    m_aCancel.SetPosSizePixel(Point(382, 38), Size(70, 24));
    m_aOK.Show();
    m_aCancel.Show();
    SetOutputSizePixel(Size(460, 228));

    m_aTableBox.SetSelectHdl(LINK(this, ODbaseIndexDialog, OnTableSelected));
    m_aTableIndexes.SetSelectHdl(LINK(this, ODbaseIndexDialog, OnListSelected));
    m_aFreeIndexes.SetSelectHdl(LINK(this, ODbaseIndexDialog, OnListSelected));
    m_aAdd.SetClickHdl(LINK(this, ODbaseIndexDialog, OnAdd));
    m_aAddAll.SetClickHdl(LINK(this, ODbaseIndexDialog, OnAddAll));
    m_aRemove.SetClickHdl(LINK(this, ODbaseIndexDialog, OnRemove));
    m_aRemoveAll.SetClickHdl(LINK(this, ODbaseIndexDialog, OnRemoveAll));
    m_aOK.SetClickHdl(LINK(this, ODbaseIndexDialog, OnOk));
    readFolder();
    showLists();
}

void ODbaseIndexDialog::readFolder()
{
    for (Window* p : std::initializer_list<Window*>{&m_aTableBox, &m_aTableLabel, &m_aAdd,
                                                    &m_aRemove, &m_aAddAll, &m_aRemoveAll})
        p->Enable(false);
    const std::filesystem::path aFolder = dbaseIndexPathOf(m_aFolderUrl);
    std::error_code aError;
    std::vector<std::filesystem::path> aEntries;
    for (std::filesystem::directory_iterator it(aFolder, aError), end; !aError && it != end;
         it.increment(aError))
        aEntries.push_back(it->path());
    // the folder's order is the file system's: sorted, so that it does not vary between runs
    std::sort(aEntries.begin(), aEntries.end());
    std::vector<OUString> aAssigned;
    for (const std::filesystem::path& rEntry : aEntries)
    {
        const std::string aExtension = rEntry.extension().string();
        if (aExtension == ".ndx")
            m_aFree.push_back(dbaseIndexNameOf(rEntry));
        else if (aExtension == ".dbf")
        {
            DbaseTableEntry aTable{dbaseIndexNameOf(rEntry), {}};
            Config aConfig(indexFileOf(aFolder, aTable.aTableName));
            aConfig.SetGroup(INDEX_GROUP);
            for (sal_uInt16 i = 0; i < aConfig.GetKeyCount(); ++i)
                if (isIndexKey(aConfig.GetKeyName(i)))
                {
                    const OUString aIndex =
                        rtl::OStringToOUString(aConfig.ReadKey(i), osl_getThreadTextEncoding());
                    aTable.aIndexes.push_back(aIndex);
                    aAssigned.push_back(aIndex);
                }
            m_aTables.push_back(std::move(aTable));
        }
    }
    for (const OUString& rName : aAssigned)
        if (auto it = std::find(m_aFree.begin(), m_aFree.end(), rName); it != m_aFree.end())
            m_aFree.erase(it);
    if (!m_aTables.empty())
    {
        m_aTableBox.Enable();
        m_aTableLabel.Enable();
    }
    updateButtons();
}

void ODbaseIndexDialog::showLists()
{
    for (const DbaseTableEntry& rTable : m_aTables)
        m_aTableBox.InsertEntry(rTable.aTableName);
    if (!m_aTables.empty())
        m_aTableBox.SetText(m_aTables.front().aTableName);
    for (const OUString& rName : m_aFree)
        m_aFreeIndexes.InsertEntry(rName);
    selectNear(m_aFreeIndexes, 0);
    OnTableSelected(nullptr);
}

DbaseTableEntry* ODbaseIndexDialog::currentTable()
{
    const OUString aName = m_aTableBox.GetText();
    auto it = std::find_if(m_aTables.begin(), m_aTables.end(),
                           [&aName](const DbaseTableEntry& r) { return r.aTableName == aName; });
    return it == m_aTables.end() ? nullptr : &*it;
}

void ODbaseIndexDialog::updateButtons()
{
    m_aAdd.Enable(m_aFreeIndexes.GetSelectEntryCount() > 0);
    m_aAddAll.Enable(m_aFreeIndexes.GetEntryCount() > 0);
    m_aRemove.Enable(m_aTableIndexes.GetSelectEntryCount() > 0);
    m_aRemoveAll.Enable(m_aTableIndexes.GetEntryCount() > 0);
}

void ODbaseIndexDialog::takeIndex(std::vector<OUString>& rList, ListBox& rBox,
                                  const OUString& rName)
{
    if (auto it = std::find(rList.begin(), rList.end(), rName); it != rList.end())
        rList.erase(it);
    for (sal_uInt16 i = 0; i < rBox.GetEntryCount(); ++i)
        if (rBox.GetEntry(i) == rName)
        {
            rBox.RemoveEntry(i);
            selectNear(rBox, i);
            return;
        }
}

void ODbaseIndexDialog::putIndex(std::vector<OUString>& rList, ListBox& rBox, const OUString& rName)
{
    rList.insert(rList.begin(), rName);
    rBox.InsertEntry(rName);
    rBox.SelectEntryPos(0);
}

void ODbaseIndexDialog::addSelected()
{
    const OUString aName = m_aFreeIndexes.GetSelectEntry();
    takeIndex(m_aFree, m_aFreeIndexes, aName);
    // with no table of the box's name the index is assigned nowhere
    if (DbaseTableEntry* pTable = currentTable())
        putIndex(pTable->aIndexes, m_aTableIndexes, aName);
}

void ODbaseIndexDialog::removeSelected()
{
    const OUString aName = m_aTableIndexes.GetSelectEntry();
    DbaseTableEntry* pTable = currentTable();
    if (!pTable)
        return;
    takeIndex(pTable->aIndexes, m_aTableIndexes, aName);
    putIndex(m_aFree, m_aFreeIndexes, aName);
}

IMPL_LINK(ODbaseIndexDialog, OnTableSelected, void*, /*pBox*/)
{
    if (DbaseTableEntry* pTable = currentTable())
    {
        m_aTableIndexes.Clear();
        for (const OUString& rName : pTable->aIndexes)
            m_aTableIndexes.InsertEntry(rName);
        selectNear(m_aTableIndexes, 0);
    }
    updateButtons();
    return 0;
}

IMPL_LINK(ODbaseIndexDialog, OnListSelected, ListBox*, /*pList*/)
{
    updateButtons();
    return 0;
}

IMPL_LINK(ODbaseIndexDialog, OnAdd, PushButton*, /*pButton*/)
{
    if (m_aFreeIndexes.GetSelectEntryCount())
        addSelected();
    updateButtons();
    return 0;
}

IMPL_LINK(ODbaseIndexDialog, OnAddAll, PushButton*, /*pButton*/)
{
    while (m_aFreeIndexes.GetEntryCount())
    {
        m_aFreeIndexes.SelectEntryPos(0);
        addSelected();
    }
    updateButtons();
    return 0;
}

IMPL_LINK(ODbaseIndexDialog, OnRemove, PushButton*, /*pButton*/)
{
    if (m_aTableIndexes.GetSelectEntryCount())
        removeSelected();
    updateButtons();
    return 0;
}

IMPL_LINK(ODbaseIndexDialog, OnRemoveAll, PushButton*, /*pButton*/)
{
    for (sal_uInt16 nLeft = m_aTableIndexes.GetEntryCount(); nLeft && currentTable(); --nLeft)
    {
        m_aTableIndexes.SelectEntryPos(0);
        removeSelected();
    }
    updateButtons();
    return 0;
}

IMPL_LINK(ODbaseIndexDialog, OnOk, PushButton*, /*pButton*/)
{
    for (const DbaseTableEntry& rTable : m_aTables)
        rTable.writeIndexFile(m_aFolderUrl);
    EndDialog(RET_OK);
    return 0;
}

} // namespace dared
