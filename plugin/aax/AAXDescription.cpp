/*
 * Builds, once, the records the host reads at registration. A temporary processor is asked which
 * input and output stem format pairs it supports; each supported pair becomes a component with its
 * native and AudioSuite plug-in IDs, and each component gets a class factory. create fills the
 * strings and vectors first, and link then points the C records and factories into them, so none
 * of them may grow after link. findFactory maps a host plug-in ID back to its component's factory.
 */
#include "AAXDescription.h"
#include "AAXClassFactory.h"
#include "AAXStemFormats.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace tarnquill::aax
{

namespace
{
    // The plug-in IDs come from the processor for this main-bus layout, once for native and once
    // for AudioSuite processing; the remaining fields are build settings.
    TqAAXComponent describeComponent (const juce::AudioProcessor& processor,
                                      uint32_t inputFormat, uint32_t outputFormat)
    {
        const auto in = channelSetForStemFormat (inputFormat);
        const auto out = channelSetForStemFormat (outputFormat);

        TqAAXComponent component {};
        component.manufacturerID = (uint32_t) JucePlugin_AAXManufacturerCode;
        component.productID = (uint32_t) JucePlugin_AAXProductId;
        component.canBypass = JucePlugin_AAXDisableBypass ? 0 : 1;
        component.inputStemFormat = inputFormat;
        component.outputStemFormat = outputFormat;
        component.plugInIDNative = (uint32_t) processor.getAAXPluginIDForMainBusConfig (in, out, false);
        component.plugInIDAudioSuite = (uint32_t) processor.getAAXPluginIDForMainBusConfig (in, out, true);
        component.multiMonoSupport = JucePlugin_AAXDisableMultiMono ? 0 : 1;
        return component;
    }
}

std::unique_ptr<AAXDescription> AAXDescription::create()
{
    // JUCE's GUI support is up while the plug-in is described; the temporary processor goes first.
    const juce::ScopedJuceInitialiser_GUI guiSupport;
    const auto processor = juce::createPluginFilterOfType (juce::AudioProcessor::wrapperType_AAX);

    std::unique_ptr<AAXDescription> description (new AAXDescription());
    auto& d = *description;

    d.identifier = JUCE_STRINGIFY (JucePlugin_AAXIdentifier);
    d.names = { JucePlugin_Desc, JucePlugin_Name };
    d.effect.category = (uint32_t) JucePlugin_AAXCategory;

    // Like JUCE's wrapper, the effect registers the creation of both its objects, the view too.
    d.effect.creationEntries = TQAAX_CREATES_PROCESSOR | TQAAX_CREATES_VIEW;

    // Every pair of stem formats is tried. With three formats, nine layouts are tested and only
    // those the processor accepts become components, so the list can be empty.
    for (const auto in : stemFormats)
    {
        for (const auto out : stemFormats)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (channelSetForStemFormat (in));
            layout.outputBuses.add (channelSetForStemFormat (out));

            if (processor->checkBusesLayoutSupported (layout))
                d.components.push_back (describeComponent (*processor, in, out));
        }
    }

    d.manufacturerName = JucePlugin_Manufacturer;
    d.packageNames = { JucePlugin_Desc, JucePlugin_Name };
    d.collection.packageVersion = (uint32_t) JucePlugin_VersionCode;

    // link runs last, once every string and vector is final; growing them afterwards could move
    // their storage away from the pointers the C records hold.
    d.link();
    return description;
}

// Points the C records at the strings and arrays, which no longer change.
void AAXDescription::link()
{
    // nameTexts holds pointers into names, in the same order, for the effect's C name list.
    for (auto& name : names)
        nameTexts.push_back (name.c_str());

    for (auto& name : packageNames)
        packageNameTexts.push_back (name.c_str());

    // One factory per component, in the same order, each pointing at its own element of
    // components.
    for (auto& component : components)
        factories.push_back (makeClassFactory (component));

    effect.identifier = identifier.c_str();
    effect.numNames = (uint32_t) nameTexts.size();
    effect.names = nameTexts.data();
    effect.numComponents = (uint32_t) components.size();
    effect.components = components.data();

    collection.manufacturerName = manufacturerName.c_str();
    collection.numPackageNames = (uint32_t) packageNameTexts.size();
    collection.packageNames = packageNameTexts.data();
    // The collection's one effect is this object's own member, so the description is held behind a
    // pointer and never copied.
    collection.numEffects = 1;
    collection.effects = &effect;
}

const TqAAXComponent* AAXDescription::getComponent (uint32_t index) const noexcept
{
    // An index past the last component gives null, which ACFRegisterComponent reports as out of
    // range.
    return index < components.size() ? &components[index] : nullptr;
}

const TqAAXClassFactory* AAXDescription::findFactory (uint32_t plugInID) const noexcept
{
    // A linear search; the first component with either identifier wins.
    for (const auto& factory : factories)
        if (factory.component->plugInIDNative == plugInID || factory.component->plugInIDAudioSuite == plugInID)
            return &factory;

    return nullptr;
}

}   // namespace tarnquill::aax
