// Packets from the network: the framing is read from arbitrary bytes, in both modes, until the
// input is used up; nothing may crash, hang or allocate beyond the packet limit.
#include <automation/packethandler.hxx>

#include <cstdlib>
#include <cstring>

namespace
{

class Bytes : public IReceiver
{
public:
    Bytes(const sal_uInt8* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    sal_uInt16 ReceiveBytes(void* pBuffer, sal_uInt32 nLen) override
    {
        if (m_nSize - m_nPos < nLen)
        {
            m_nPos = m_nSize;
            return C_ERROR_TIMEOUT;
        }
        std::memcpy(pBuffer, m_pData + m_nPos, nLen);
        m_nPos += nLen;
        return C_ERROR_NONE;
    }
    bool AtEnd() const { return m_nPos >= m_nSize; }

private:
    const sal_uInt8* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const sal_uInt8* pData, size_t nSize)
{
    for (bool bMulti : {false, true})
    {
        Bytes aIn(pData, nSize);
        PacketHandler aHandler(nullptr, &aIn, bMulti);
        while (!aIn.AtEnd())
        {
            void* p = nullptr;
            sal_uInt32 nLen = 0;
            if (!aHandler.ReceiveData(p, nLen))
                break;
            std::free(p);
        }
    }
    return 0;
}
