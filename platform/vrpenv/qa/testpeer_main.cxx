// The far side of the protocol tests: serves a TestService named "service" over the socket
// whose number is the one argument, until the connection ends.
//   vrpenv_testpeer <fd>
#include "testpeer.hxx"
#include "testservice.hxx"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    int nResult = 0;
    {
        auto* pProvider = new vrptest::TestProvider;
        pProvider->aObjects["service"] = static_cast<cppo::OWeakObject*>(new vrptest::TestService);
        vrptest::Side aSide(std::atoi(argv[1]), "test.peer", pProvider);
        pProvider->aRecord.release(&pProvider->aRecord);
        if (!aSide.ready())
            nResult = 3;
        else
            while (!aSide.context()->waitDisposed())
            {
            }
    }
    // Threads of a call that never returns (block) may still be around: end at once.
    std::_Exit(nResult);
}
