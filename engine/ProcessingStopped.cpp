#include "ProcessingStopped.h"

namespace tarnquill::ProcessingStopped
{
namespace
{
    // Constant-initialised, so a layer may install its handler from its own static initialisation.
    Handler installedHandler = nullptr;
}

void install (Handler handler) noexcept
{
    installedHandler = handler;
}

void notify (juce::AudioProcessor& processor) noexcept
{
    if (installedHandler != nullptr)
        installedHandler (processor);
}
}
