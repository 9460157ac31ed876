#pragma once

#include "TarnquillAAX.h"

#include <memory>
#include <string>

// The built AAX module, loaded as a host loads it: dlopen and the seven entry points by name.
class AAXModule
{
public:
    explicit AAXModule (const std::string& path);
    ~AAXModule();

    AAXModule (const AAXModule&) = delete;
    AAXModule& operator= (const AAXModule&) = delete;

    bool isLoaded() const noexcept { return handle != nullptr && allEntryPointsFound; }
    const std::string& getLoadError() const noexcept { return loadError; }

    TqAAXGetSDKVersionFn getSDKVersion = nullptr;
    TqAAXStartupFn startup = nullptr;
    TqAAXRegisterPluginFn registerPlugin = nullptr;
    TqAAXRegisterComponentFn registerComponent = nullptr;
    TqAAXGetClassFactoryFn getClassFactory = nullptr;
    TqAAXCanUnloadNowFn canUnloadNow = nullptr;
    TqAAXShutdownFn shutdown = nullptr;

private:
    void* handle = nullptr;
    bool allEntryPointsFound = false;
    std::string loadError;
};

// The path of the module that this build made.
const std::string& builtModulePath();
