// A dialog library whose entry hands out a new factory token on every call.
namespace
{
int nCalls = 0;
int aTokens[16];
} // namespace

extern "C" __attribute__((visibility("default"))) void* CreateDialogFactory()
{
    return &aTokens[nCalls++ % 16];
}
