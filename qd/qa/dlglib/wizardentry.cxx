// The dialog library as the module tests load it: its entry hands out the factory that the
// test program itself exports, so that each test decides what the dialogs answer.
#include <dlfcn.h>

extern "C" __attribute__((visibility("default"))) void* CreateDialogFactory()
{
    using Fn = void* (*)();
    auto pFn = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "qdtest_CreateDialogFactory"));
    return pFn ? pFn() : nullptr;
}
