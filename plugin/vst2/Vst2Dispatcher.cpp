#include "Vst2Dispatcher.h"

#include "Vst2Identity.h"
#include "Vst2JuceCallbacks.h"

#include <cstring>

// FST marks the operations it has no number for as deprecated; naming them is the point here.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace tarnquill::vst2
{
namespace
{
    constexpr auto componentIdentifier = audioComponentIdentifier (JucePlugin_VSTUniqueID, JucePlugin_Name);

    // FST's names for the operations it has no number for are what JUCE's wrapper answers to.
    int toJuceOpcode (int opcode)
    {
        switch (opcode)
        {
            case standardEffSetBypass: return effSetBypass;
            case standardEffGetTailSize: return effGetTailSize;
            case standardEffKeysRequired: return effKeysRequired;
            case standardEffGetNumMidiInputChannels: return effGetNumMidiInputChannels;
            case standardEffGetNumMidiOutputChannels: return effGetNumMidiOutputChannels;
            default: return opcode;
        }
    }

    t_fstPtrInt forwardToJuce (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
    {
        return juceDispatch (effect, toJuceOpcode (opcode), index, value, ptr, opt);
    }

    t_fstPtrInt vendorSpecific (AEffect* effect, int index, t_fstPtrInt value, void* ptr, float opt)
    {
        // The VST3 module's audio component identifier, so that a host can let the VST3 plug-in replace this one.
        if ((index == fourCharCode ("stCA") || index == fourCharCode ("stCa")) && value == fourCharCode ("FUID"))
        {
            if (ptr == nullptr)
                return 0;

            std::memcpy (ptr, componentIdentifier.bytes, sizeof (componentIdentifier.bytes));
            return 1;
        }

        // The host's display scale factor, which JUCE's wrapper hands to the editor.
        if (index == fourCharCode ("PreS") && value == fourCharCode ("AeCs"))
            return forwardToJuce (effect, effVendorSpecific, index, value, ptr, opt);

        return 0;
    }
}   // namespace

t_fstPtrInt dispatch (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    if (effect == nullptr)
        return 0;

    switch (opcode)
    {
        // A host may close the effect with its editor still open. JUCE's wrapper then tears the
        // editor down while the editor's own hold on the host-driven event loop is the last one, so
        // JUCE's message thread restarts and repaints the window while it is being destroyed. Closing
        // the editor first, as effEditClose does, keeps the host's thread the message thread until
        // the window is gone.
        case effClose:
            forwardToJuce (effect, effEditClose, 0, 0, nullptr, 0.0f);
            return forwardToJuce (effect, opcode, index, value, ptr, opt);

        case effGetVendorVersion: return decimalVersion (JucePlugin_VersionCode);
        case effCanDo: return canDoAnswer (static_cast<const char*> (ptr));
        case effVendorSpecific: return vendorSpecific (effect, index, value, ptr, opt);
        default: return forwardToJuce (effect, opcode, index, value, ptr, opt);
    }
}
}   // namespace tarnquill::vst2
