// tarnquill-host: loads the built VST3 module through JUCE's VST3 hosting, sets parameters by name,
// processes a WAV file (or a generated test signal) and writes the result.
#include "HostOptions.h"
#include "PluginHosting.h"
#include "TestSignal.h"

#include <iostream>

namespace
{
// Runtime failures exit with 1, while bad arguments exit with 2 from main.
int fail (const juce::String& message)
{
    std::cerr << "tarnquill-host: " << message << std::endl;
    return 1;
}

bool readWav (const juce::File& file, juce::AudioBuffer<float>& signal, double& sampleRate, juce::String& error)
{
    juce::WavAudioFormat wav;
    // The true flag makes the reader delete the released stream when the file does not open as
    // WAV.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
        error = "cannot read a WAV file from " + file.getFullPathName();
        return false;
    }

    // Only one or two channels are accepted because main maps the count to a mono or stereo bus
    // layout; the length limit keeps the int casts below from overflowing.
    if (reader->numChannels < 1 || reader->numChannels > 2 || reader->lengthInSamples > (1 << 30))
    {
        error = "the input must be mono or stereo and shorter than 2^30 samples";
        return false;
    }

    signal.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&signal, 0, (int) reader->lengthInSamples, 0, true, true);
    sampleRate = reader->sampleRate;
    return true;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& signal, double sampleRate, juce::String& error)
{
    // Deleted first because a JUCE file output stream appends to an existing file.
    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    // 32 bits per sample gives a float WAV; the stream stays in its unique_ptr until a writer
    // exists, so it is freed if creation fails.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        stream != nullptr ? wav.createWriterFor (stream.get(), sampleRate, (unsigned int) signal.getNumChannels(), 32, {}, 0)
                          : nullptr);

    if (writer == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    stream.release();   // the writer owns it now
    return writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples());
}

// Runs the whole signal through the plug-in in blocks and returns the output shifted back by the
// reported latency, so that it lines up with the input.
juce::AudioBuffer<float> process (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input, int blockSize)
{
    const int numChannels = input.getNumChannels();
    const int length = input.getNumSamples();
    const int latency = plugin.getLatencySamples();

    juce::AudioBuffer<float> output (numChannels, length);
    output.clear();
    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;

    // Runs past the input by the latency so the delayed tail is flushed. For length 1000, latency
    // 100 and blocks of 512, positions are 0, 512 and 1024; the last block is pure silence in, and
    // its output covers targets 924 to 1435, clipped below 1000.
    for (int position = 0; position < length + latency; position += blockSize)
    {
        block.clear();

        for (int c = 0; c < numChannels; ++c)
            if (position < length)
                block.copyFrom (c, 0, input, c, position, juce::jmin (blockSize, length - position));

        plugin.processBlock (block, midi);

        for (int j = 0; j < blockSize; ++j)
        {
            // Output sample n comes from processed sample n + latency, undoing the plug-in's
            // delay.
            const int target = position + j - latency;
            if (target >= 0 && target < length)
                for (int c = 0; c < numChannels; ++c)
                    output.setSample (c, target, block.getSample (c, j));
        }
    }

    return output;
}
}

int main (int argc, char* argv[])
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    juce::String error;
    const auto options = tarnquill::HostOptions::parse (arguments, error);

    if (! options)
    {
        std::cerr << "tarnquill-host: " << error << "\n"
                  << tarnquill::HostOptions::usage();
        return 2;
    }

    // Must exist before loading and outlive the plug-in, which is destroyed below while the
    // session is still alive.
    tarnquill::PluginHosting::Session session;

    juce::AudioBuffer<float> input;
    // Without an input file the plug-in runs at the test signal's rate.
    double sampleRate = tarnquill::TestSignal::sampleRate;

    if (options->input)
    {
        if (! readWav (*options->input, input, sampleRate, error))
            return fail (error);
    }
    else
    {
        input = tarnquill::TestSignal::make();
    }

    auto plugin = tarnquill::PluginHosting::loadVST3 (options->plugin, sampleRate, options->blockSize, error);

    if (plugin == nullptr)
        return fail (error);

    // Input and output buses use the input's channel count, set before parameters are changed and
    // before prepare.
    const auto channels = input.getNumChannels() == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);

    if (! plugin->setBusesLayout (layout))
        return fail ("the plug-in refuses " + channels.getDescription() + " input and output");

    for (const auto& [name, value] : options->settings)
    {
        auto* parameter = tarnquill::PluginHosting::findParameter (*plugin, name);

        if (parameter == nullptr)
        {
            juce::StringArray names;
            for (auto* p : plugin->getParameters())
                names.add ("\"" + p->getName (1024) + "\"");
            // Lists every parameter name so a misspelt --set can be corrected.
            return fail ("no parameter named \"" + name + "\"; the plug-in has " + names.joinIntoString (", "));
        }

        // The float becomes text and the plug-in's own text conversion turns it into a normalised
        // value.
        tarnquill::PluginHosting::setFromText (*parameter, juce::String (value));
    }

    // Runs after the settings, since they may change the latency reported and printed next.
    tarnquill::PluginHosting::prepare (*plugin, sampleRate, options->blockSize);

    std::cout << plugin->getName() << ": " << input.getNumChannels() << " channel(s) at " << sampleRate
              << " Hz, latency " << plugin->getLatencySamples() << " samples\n";
    for (auto* parameter : plugin->getParameters())
        if (parameter->isAutomatable() && ! parameter->isMetaParameter())
            std::cout << "  " << parameter->getName (1024) << " = " << parameter->getCurrentValueAsText() << "\n";

    const auto output = process (*plugin, input, options->blockSize);
    // Resources are released and the instance destroyed before writing, so the output file is
    // written after the plug-in is gone.
    plugin->releaseResources();
    plugin.reset();

    if (! writeWav (options->output, output, sampleRate, error))
        return fail (error);

    std::cout << "wrote " << output.getNumSamples() << " samples to " << options->output.getFullPathName() << "\n";
    return 0;
}
