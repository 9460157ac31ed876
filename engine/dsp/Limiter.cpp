/*
 * Works one sample at a time. Each level is held for the look-ahead and smoothed into an envelope.
 * That envelope gives a gain of at most 1, which is applied to the input from the look-ahead ago,
 * read from a masked ring.
 */
#include "Limiter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace tarnquill
{

namespace
{
    // -1.5 dB, rounded to float and widened back.
    double ceilingGain() { return (double) (float) std::pow (10.0, -1.5 * 0.05); }
    // timeBase is half the rate, giving a time constant of rate / 2000 samples: 24 at 48 kHz.
    float attackFor (float timeBase) { return 1.0f - std::exp (-1000.0f / timeBase); }               // 0.5 ms
    float releaseFor (float timeBase) { return 1.0f - std::exp (-66.66666412353516f / timeBase); }   // 7.5 ms
    // 0.001f widened is a hair above 0.001, so 48 kHz gives 48 and 44.1 kHz gives 44.
    int lookaheadFor (double sampleRate) { return (int) (sampleRate * (double) 0.001f); }            // 1 ms
}

Limiter::Limiter (double rate, int ringSize)
    : sampleRate (rate),
      timeBase ((float) rate * 0.5f),
      attack (attackFor (timeBase)),
      release (releaseFor (timeBase)),
      envelope ((float) ceilingGain()),
      floatThreshold ((float) ceilingGain()),
      threshold (ceilingGain()),
      heldPeak (threshold),
      lookahead (lookaheadFor (rate)),
      holdCounter (0),
      writeIndex (0),
      bufferSize (ringSize),
      ring ((size_t) ringSize, 0.0f)
{
}

void Limiter::reset()
{
    holdCounter = 0;
    writeIndex = 0;
    heldPeak = threshold;
    envelope = floatThreshold;
    std::fill (ring.begin(), ring.end(), 0.0f);

    attack = attackFor (timeBase);
    threshold = ceilingGain();
    lookahead = lookaheadFor (sampleRate);
    heldPeak = threshold;
}

float Limiter::processSample (float input)
{
    // The detected level never falls below the threshold. A NaN reads as the threshold and an
    // infinity as the largest float, so one bad sample cannot leave the envelope NaN for good.
    float level = std::fabs (input);
    if (! ((double) level >= threshold))
        level = (float) threshold;
    else if (level > FLT_MAX)
        level = FLT_MAX;

    // A peak stays held for lookahead + 1 samples unless a higher one replaces it: 49 samples at a
    // look-ahead of 48.
    if (holdCounter > (std::uint32_t) lookahead || (double) level > heldPeak)
    {
        heldPeak = level;
        holdCounter = 0;
    }
    ++holdCounter;

    const float held = (float) heldPeak;
    const float k = held > envelope ? attack : release;
    envelope = (held - envelope) * k + envelope;

    // Example: a threshold of 0.841 and an envelope settled on 1.683 give a gain of 0.5.
    const float gain = std::min (1.0f, (float) (threshold / (double) envelope));

    const int delaySamples = getLatency();
    const std::uint32_t mask = (std::uint32_t) bufferSize - 1u;
    // The read comes before the write, so a delay of bufferSize reads the oldest slot. Unsigned
    // wrap plus the mask keeps the index inside the ring.
    const float delayed = delaySamples >= 1 ? ring[(writeIndex - (std::uint32_t) delaySamples) & mask] : input;

    ring[writeIndex] = input;
    writeIndex = (writeIndex + 1u) & mask;

    return gain * delayed;
}

}   // namespace tarnquill
