#pragma once

#include "TarnquillAAX.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnquill::aax
{

// The plug-in as the host reads it after ACFRegisterPlugin: the collection with its one effect,
// the effect's components and a class factory per component. Every pointer handed out stays valid
// while the description lives.
class AAXDescription
{
public:
    // Describes the plug-in with a temporary processor, which is deleted before this returns.
    static std::unique_ptr<AAXDescription> create();

    const TqAAXCollection& getCollection() const noexcept { return collection; }
    const TqAAXComponent* getComponent (uint32_t index) const noexcept;

    // The factory of the component whose native or AudioSuite identifier is plugInID, or null.
    const TqAAXClassFactory* findFactory (uint32_t plugInID) const noexcept;

    AAXDescription (const AAXDescription&) = delete;
    AAXDescription& operator= (const AAXDescription&) = delete;

private:
    AAXDescription() = default;
    void link();

    std::string identifier, manufacturerName;
    std::vector<std::string> names, packageNames;
    std::vector<const char*> nameTexts, packageNameTexts;
    std::vector<TqAAXComponent> components;
    std::vector<TqAAXClassFactory> factories;
    TqAAXEffect effect {};
    TqAAXCollection collection {};
};

}   // namespace tarnquill::aax
