// Response heads of any shape: the parse stays inside the block and reports a body offset
// within it, and requests never carry a line break from the path.
#include "httpsock.hxx"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const char* p = reinterpret_cast<const char*>(pData);
    HttpHeaderInfo aInfo;
    bool bOk = ParseHttpHeader(p, nSize, aInfo);
    if (aInfo.nHeaderEnd > nSize || (bOk && aInfo.nHeaderEnd == 0))
        std::abort();
    std::string aRequest;
    if (BuildHttpRequest(std::string(p, nSize), "host", aRequest))
    {
        std::size_t nHead = aRequest.find("\r\n\r\n");
        if (aRequest.size() >= 1024 || nHead + 4 != aRequest.size() ||
            aRequest.find("\r\n") != aRequest.find(" HTTP/1.1\r\n") + 9)
            std::abort();
    }
    return 0;
}
