#include <storagekit/storage.hxx>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

QotClassName::QotClassName(sal_uInt32 n1, sal_uInt16 n2, sal_uInt16 n3, sal_uInt8 b8, sal_uInt8 b9,
                           sal_uInt8 b10, sal_uInt8 b11, sal_uInt8 b12, sal_uInt8 b13,
                           sal_uInt8 b14, sal_uInt8 b15)
    : nData1(n1), nData2(n2), nData3(n3), aData4{b8, b9, b10, b11, b12, b13, b14, b15}
{
}

std::vector<sal_uInt8> QotClassName::GetBytes() const
{
    std::vector<sal_uInt8> a(16);
    for (int i = 0; i < 4; ++i)
        a[i] = sal_uInt8(nData1 >> (8 * i));
    a[4] = sal_uInt8(nData2);
    a[5] = sal_uInt8(nData2 >> 8);
    a[6] = sal_uInt8(nData3);
    a[7] = sal_uInt8(nData3 >> 8);
    std::memcpy(&a[8], aData4, 8);
    return a;
}

QotClassName QotClassName::FromBytes(const sal_uInt8* p)
{
    QotClassName a;
    a.nData1 =
        sal_uInt32(p[0]) | sal_uInt32(p[1]) << 8 | sal_uInt32(p[2]) << 16 | sal_uInt32(p[3]) << 24;
    a.nData2 = sal_uInt16(p[4] | p[5] << 8);
    a.nData3 = sal_uInt16(p[6] | p[7] << 8);
    std::memcpy(a.aData4, p + 8, 8);
    return a;
}

sal_Size QotStorageStream::Write(const void* pData, sal_Size nSize)
{
    if (nSize == 0)
        return 0;
    if (mnPos + nSize > maData.size())
        maData.resize(mnPos + nSize);
    std::memcpy(maData.data() + mnPos, pData, nSize);
    mnPos += nSize;
    return nSize;
}

sal_Size QotStorageStream::Read(void* pData, sal_Size nSize)
{
    const sal_Size nAvail = mnPos < maData.size() ? maData.size() - mnPos : 0;
    const sal_Size n = std::min(nSize, nAvail);
    // An empty stream has no buffer at all, and memcpy may not be handed a null source.
    if (n)
        std::memcpy(pData, maData.data() + mnPos, n);
    mnPos += n;
    return n;
}

namespace
{
std::string toUtf8(const rtl::OUString& r)
{
    return rtl::OUStringToOString(r, RTL_TEXTENCODING_UTF8).getStr();
}
rtl::OUString fromUtf8(const char* p)
{
    return rtl::OUString(p, sal_Int32(std::strlen(p)), RTL_TEXTENCODING_UTF8);
}

void initGsf()
{
    static const bool bInit = []
    {
        gsf_init();
        return true;
    }();
    (void)bInit;
}
} // namespace

// Reading and writing through libgsf.
struct QotStorageIo
{
    static constexpr int MAX_DEPTH = 32;

    static bool Read(GsfInfile* pIn, QotStorage& rStorage, int nDepth)
    {
        if (nDepth > MAX_DEPTH)
            return false;
        guint8 aClsid[16];
        if (GSF_IS_INFILE_MSOLE(pIn) &&
            gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(pIn), aClsid))
            rStorage.maClass = QotClassName::FromBytes(aClsid);
        const int n = gsf_infile_num_children(pIn);
        for (int i = 0; i < n; ++i)
        {
            GsfInput* pChild = gsf_infile_child_by_index(pIn, i);
            if (!pChild)
                return false;
            const char* pName = gsf_infile_name_by_index(pIn, i);
            const rtl::OUString aName = fromUtf8(pName ? pName : "");
            bool bOk = true;
            // An element with children, or a directory without any, is a storage.
            if (GSF_IS_INFILE(pChild) && gsf_infile_num_children(GSF_INFILE(pChild)) >= 0)
            {
                auto pSub = std::make_unique<QotStorage>();
                bOk = Read(GSF_INFILE(pChild), *pSub, nDepth + 1);
                rStorage.maStorages[aName] = std::move(pSub);
            }
            else
            {
                const gsf_off_t nSize = gsf_input_size(pChild);
                auto pStream = std::make_unique<QotStorageStream>();
                std::vector<sal_uInt8> aData(size_t(nSize > 0 ? nSize : 0));
                if (!aData.empty() && !gsf_input_read(pChild, aData.size(), aData.data()))
                    bOk = false;
                pStream->SetData(std::move(aData));
                rStorage.maStreams[aName] = std::move(pStream);
            }
            rStorage.maOrder.push_back(aName);
            g_object_unref(pChild);
            if (!bOk)
                return false;
        }
        return true;
    }

    static bool Write(GsfOutfile* pOut, const QotStorage& rStorage)
    {
        const std::vector<sal_uInt8> aClsid = rStorage.maClass.GetBytes();
        if (GSF_IS_OUTFILE_MSOLE(pOut))
            gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(pOut), aClsid.data());
        for (const rtl::OUString& rName : rStorage.maOrder)
        {
            const std::string aName = toUtf8(rName);
            auto itStream = rStorage.maStreams.find(rName);
            if (itStream != rStorage.maStreams.end())
            {
                GsfOutput* pChild = gsf_outfile_new_child(pOut, aName.c_str(), FALSE);
                if (!pChild)
                    return false;
                const std::vector<sal_uInt8>& rData = itStream->second->GetData();
                const bool bOk =
                    rData.empty() || gsf_output_write(pChild, rData.size(), rData.data());
                const bool bClosed = gsf_output_close(pChild);
                g_object_unref(pChild);
                if (!bOk || !bClosed)
                    return false;
                continue;
            }
            auto itStorage = rStorage.maStorages.find(rName);
            if (itStorage == rStorage.maStorages.end())
                continue;
            GsfOutput* pChild = gsf_outfile_new_child(pOut, aName.c_str(), TRUE);
            if (!pChild)
                return false;
            const bool bOk = Write(GSF_OUTFILE(pChild), *itStorage->second);
            const bool bClosed = gsf_output_close(pChild);
            g_object_unref(pChild);
            if (!bOk || !bClosed)
                return false;
        }
        return true;
    }
};

QotStorage::QotStorage() = default;
QotStorage::~QotStorage() = default;

bool QotStorage::IsStorageFile(const void* pData, sal_Size nSize)
{
    static const sal_uInt8 aMagic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    return pData && nSize >= 512 && std::memcmp(pData, aMagic, 8) == 0;
}

std::unique_ptr<QotStorage> QotStorage::CreateFromBytes(const void* pData, sal_Size nSize)
{
    if (!IsStorageFile(pData, nSize))
        return nullptr;
    initGsf();
    GsfInput* pInput =
        gsf_input_memory_new(static_cast<const guint8*>(pData), gsf_off_t(nSize), FALSE);
    if (!pInput)
        return nullptr;
    GError* pErr = nullptr;
    GsfInfile* pInfile = gsf_infile_msole_new(pInput, &pErr);
    g_object_unref(pInput);
    if (!pInfile)
    {
        if (pErr)
            g_error_free(pErr);
        return nullptr;
    }
    auto pStorage = std::make_unique<QotStorage>();
    const bool bOk = QotStorageIo::Read(pInfile, *pStorage, 0);
    g_object_unref(pInfile);
    if (!bOk)
        return nullptr;
    return pStorage;
}

std::unique_ptr<QotStorage> QotStorage::CreateFromFile(const rtl::OUString& rSystemPath)
{
    std::ifstream aIn(toUtf8(rSystemPath), std::ios::binary);
    if (!aIn)
        return nullptr;
    std::vector<char> aData((std::istreambuf_iterator<char>(aIn)),
                            std::istreambuf_iterator<char>());
    return CreateFromBytes(aData.data(), aData.size());
}

std::vector<rtl::OUString> QotStorage::GetElementNames() const
{
    return maOrder;
}

QotStorageStream* QotStorage::OpenQotStream(const rtl::OUString& rName, sal_uInt16 nMode)
{
    auto it = maStreams.find(rName);
    if (it != maStreams.end())
    {
        it->second->Seek(0);
        return it->second.get();
    }
    if ((nMode & QotMode::NoCreate) || !(nMode & QotMode::Write) || IsStorage(rName) ||
        rName.isEmpty())
        return nullptr;
    auto pStream = std::make_unique<QotStorageStream>();
    QotStorageStream* p = pStream.get();
    maStreams[rName] = std::move(pStream);
    maOrder.push_back(rName);
    return p;
}

QotStorage* QotStorage::OpenSubStorage(const rtl::OUString& rName, sal_uInt16 nMode)
{
    auto it = maStorages.find(rName);
    if (it != maStorages.end())
        return it->second.get();
    if ((nMode & QotMode::NoCreate) || !(nMode & QotMode::Write) || IsStream(rName) ||
        rName.isEmpty())
        return nullptr;
    auto pStorage = std::make_unique<QotStorage>();
    QotStorage* p = pStorage.get();
    maStorages[rName] = std::move(pStorage);
    maOrder.push_back(rName);
    return p;
}

bool QotStorage::Remove(const rtl::OUString& rName)
{
    const bool bFound = maStreams.erase(rName) + maStorages.erase(rName) > 0;
    if (bFound)
        std::erase(maOrder, rName);
    return bFound;
}

void QotStorage::SetClass(const QotClassName& rClass, sal_uInt32 nClipFormat,
                          const rtl::OUString& rUserTypeName)
{
    maClass = rClass;
    mnClipFormat = nClipFormat;
    maUserTypeName = rUserTypeName;
}

std::vector<sal_uInt8> QotStorage::GetBytes() const
{
    initGsf();
    GsfOutput* pMem = gsf_output_memory_new();
    GsfOutfile* pOut = gsf_outfile_msole_new(pMem);
    std::vector<sal_uInt8> aResult;
    if (pOut)
    {
        const bool bOk = QotStorageIo::Write(pOut, *this);
        const bool bClosed = gsf_output_close(GSF_OUTPUT(pOut));
        g_object_unref(pOut);
        if (bOk && bClosed)
        {
            const guint8* p = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(pMem));
            const gsf_off_t n = gsf_output_size(pMem);
            if (p && n > 0)
                aResult.assign(p, p + n);
        }
    }
    if (!gsf_output_is_closed(pMem))
        gsf_output_close(pMem);
    g_object_unref(pMem);
    return aResult;
}

bool QotStorage::SaveToFile(const rtl::OUString& rSystemPath) const
{
    const std::vector<sal_uInt8> aBytes = GetBytes();
    if (aBytes.empty())
        return false;
    const std::string aPath = toUtf8(rSystemPath);
    const std::string aTemp = aPath + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream aOut(aTemp, std::ios::binary | std::ios::trunc);
        if (!aOut)
            return false;
        aOut.write(reinterpret_cast<const char*>(aBytes.data()), std::streamsize(aBytes.size()));
        aOut.flush();
        if (!aOut)
        {
            aOut.close();
            std::remove(aTemp.c_str());
            return false;
        }
    }
    if (std::rename(aTemp.c_str(), aPath.c_str()) != 0)
    {
        std::remove(aTemp.c_str());
        return false;
    }
    return true;
}
