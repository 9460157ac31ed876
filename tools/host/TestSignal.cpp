/*
 * Synthesises the default test input: four decaying sine tones that start half a second apart,
 * each panned to its own place across the stereo field, over a low level of noise. A fixed random
 * seed makes every run produce the same samples.
 */
#include "TestSignal.h"

#include <cmath>

namespace tarnquill::TestSignal
{
juce::AudioBuffer<float> make (double seconds)
{
    // The default 4 seconds gives 176400 samples at 44100 Hz.
    const int numSamples = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> signal (2, numSamples);
    signal.clear();

    // An A minor chord, one note every half second, each decaying over about a second.
    const double notes[] = { 220.0, 261.63, 329.63, 440.0 };
    const double twoPi = juce::MathConstants<double>::twoPi;
    juce::Random noise (1234);

    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        double left = 0.0, right = 0.0;

        for (int k = 0; k < 4; ++k)
        {
            const double onset = 0.5 * k;
            if (t < onset)
                continue;

            const double age = t - onset;
            // exp(-2.5 * age) leaves about 8 % of the start level after one second.
            const double tone = 0.12 * std::exp (-age * 2.5) * std::sin (twoPi * notes[k] * age);
            // Pans are 0.125, 0.375, 0.625 and 0.875, moving from left to right with each note.
            const double pan = (k + 0.5) / 4.0;
            left += tone * (1.0 - pan);
            right += tone * pan;
        }

        // One noise value is added to both channels, so the hiss is centred.
        const double hiss = 0.01 * (noise.nextDouble() * 2.0 - 1.0);
        signal.setSample (0, i, (float) (left + hiss));
        signal.setSample (1, i, (float) (right + hiss));
    }

    return signal;
}
}
