// What a scan helper writes back, from arbitrary bytes: answers are read one after another until
// one is cut short; each is taken apart as a device list and as a reason. Nothing may crash,
// read past the input or allocate much beyond what the input holds.
#include "../scanreply.hxx"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const sal_uInt8* pData, size_t nSize)
{
    size_t nPos = 0;
    const twainscan::ReadExactly aRead = [&](void* pTo, size_t n)
    {
        if (nSize - nPos < n)
            return false;
        std::memcpy(pTo, pData + nPos, n);
        nPos += n;
        return true;
    };
    while (const std::optional<twainscan::Reply> aReply = twainscan::readReply(aRead))
    {
        for (const std::string& rName : twainscan::deviceNames(aReply->aBytes))
            for (const char c : rName)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                    std::abort(); // a name the helper's command line would cut or split
        const std::string aWhy = twainscan::failureText(aReply->aBytes);
        if (aWhy.size() > twainscan::MAX_REASON_BYTES + 1 || aWhy.find('\0') != std::string::npos)
            std::abort();
    }
    return 0;
}
