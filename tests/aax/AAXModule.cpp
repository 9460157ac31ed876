/*
 * Loads the built AAX module with dlopen and resolves its seven ACF entry points by name into the
 * class's function pointers. Every lookup failure is added to one error text. The handle is closed
 * on destruction, so the pointers are usable only while the object lives.
 */
#include "AAXModule.h"

#include <dlfcn.h>

namespace
{
template <typename Fn>
bool findEntryPoint (void* handle, const char* name, Fn& fn, std::string& error)
{
    fn = reinterpret_cast<Fn> (dlsym (handle, name));

    if (fn == nullptr)
        error += std::string ("missing entry point ") + name + "; ";

    return fn != nullptr;
}
}

AAXModule::AAXModule (const std::string& path)
{
    // RTLD_NOW resolves every symbol at load, so unresolved references fail here instead of at the
    // first call.
    handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        const char* error = dlerror();
        loadError = error != nullptr ? error : "dlopen failed";
        return;
    }

    // The non-short-circuiting &= runs every lookup, so each missing name is reported.
    bool found = true;
    found &= findEntryPoint (handle, "ACFGetSDKVersion", getSDKVersion, loadError);
    found &= findEntryPoint (handle, "ACFStartup", startup, loadError);
    found &= findEntryPoint (handle, "ACFRegisterPlugin", registerPlugin, loadError);
    found &= findEntryPoint (handle, "ACFRegisterComponent", registerComponent, loadError);
    found &= findEntryPoint (handle, "ACFGetClassFactory", getClassFactory, loadError);
    found &= findEntryPoint (handle, "ACFCanUnloadNow", canUnloadNow, loadError);
    found &= findEntryPoint (handle, "ACFShutdown", shutdown, loadError);
    allEntryPointsFound = found;
}

AAXModule::~AAXModule()
{
    if (handle != nullptr)
        dlclose (handle);
}

const std::string& builtModulePath()
{
    static const std::string path (TARNQUILL_AAX_MODULE_PATH);
    return path;
}
