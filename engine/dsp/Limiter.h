#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarnquill
{

// Look-ahead peak limiter with a ceiling of -1.5 dB: holds the input's peak for the
// look-ahead time, follows it with a fast attack and slower release, and applies the
// gain to the input delayed by min (lookahead, bufferSize) samples.
class Limiter
{
public:
    // bufferSize must be a power of two (the ring index is masked).
    Limiter (double sampleRate, int bufferSize);

    void reset();
    float processSample (float input);

    // How many samples the output lags the input: the look-ahead, at most the ring's size.
    int getLatency() const noexcept { return std::min (lookahead, bufferSize); }

    double sampleRate;
    float timeBase, attack, release, envelope, floatThreshold;
    double threshold, heldPeak;
    int lookahead;
    std::uint32_t holdCounter, writeIndex;
    int bufferSize;
    std::vector<float> ring;
};

}   // namespace tarnquill
