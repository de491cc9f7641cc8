// osl::Pipe: an owning wrapper of the C pipe layer.
#pragma once

#include <osl/pipe.h>
#include <rtl/ustring.hxx>

#include <utility>

namespace osl
{

class Pipe
{
public:
    Pipe() : m_pPipe(nullptr) {}
    Pipe(const rtl::OUString& rName, oslPipeMode eMode)
        : m_pPipe(osl_createPipe(rName.pData, eMode))
    {
    }
    Pipe(oslPipe pPipe, sal_NoAcquire) : m_pPipe(pPipe) {}
    Pipe(Pipe&& rOther) noexcept : m_pPipe(std::exchange(rOther.m_pPipe, nullptr)) {}
    Pipe& operator=(Pipe&& rOther) noexcept
    {
        std::swap(m_pPipe, rOther.m_pPipe);
        return *this;
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() { osl_releasePipe(m_pPipe); }

    bool is() const { return m_pPipe != nullptr; }
    oslPipe getHandle() const { return m_pPipe; }

    // Empty when the pipe was closed or on failure.
    Pipe accept() { return Pipe(osl_acceptPipe(m_pPipe), SAL_NO_ACQUIRE); }
    sal_Int32 read(void* pBuffer, sal_Int32 nBytes)
    {
        return osl_readPipe(m_pPipe, pBuffer, nBytes);
    }
    sal_Int32 write(const void* pBuffer, sal_Int32 nBytes)
    {
        return osl_writePipe(m_pPipe, pBuffer, nBytes);
    }
    sal_Int64 writeGathered(const oslPiece* pPieces, sal_Int32 nPieces)
    {
        return osl_writePipeGathered(m_pPipe, pPieces, nPieces);
    }
    void close() { osl_closePipe(m_pPipe); }

    // For an empty pipe, the calling thread's last pipe call.
    oslPipeError getError() const { return osl_getLastPipeError(m_pPipe); }
    static rtl::OUString getErrorText(oslPipeError eError)
    {
        rtl::OUString aText;
        osl_getPipeErrorText(eError, &aText.pData);
        return aText;
    }
    // Empty when the directory cannot be used.
    static rtl::OUString getDirectory()
    {
        rtl::OUString aPath;
        if (!osl_getPipeDirectory(&aPath.pData))
            return rtl::OUString();
        return aPath;
    }

private:
    oslPipe m_pPipe;
};

} // namespace osl
