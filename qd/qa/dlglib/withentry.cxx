// A dialog library whose entry hands out a new factory token on every call.
namespace
{
int g_nCalls = 0;
int g_aTokens[16];
} // namespace

extern "C" __attribute__((visibility("default"))) void* CreateDialogFactory()
{
    return &g_aTokens[g_nCalls++ % 16];
}
