// A small VST2 host over the clean-room FST definitions: it loads the built module as a DAW does
// (dlopen, VSTPluginMain with a host callback) and drives one effect instance through its dispatcher.
#pragma once

#include <pluginterfaces/fst/aeffectx.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vst2host
{
// The standard numbers of the operations FST leaves unnamed.
constexpr int effSetBypassOpcode = 44;
constexpr int effGetTailSizeOpcode = 52;
constexpr int audioMasterIOChangedOpcode = 13;

constexpr std::int32_t fourCC (const char (&code)[5])
{
    return (std::int32_t) (((std::uint32_t) (std::uint8_t) code[0] << 24) | ((std::uint32_t) (std::uint8_t) code[1] << 16)
                           | ((std::uint32_t) (std::uint8_t) code[2] << 8) | (std::uint32_t) (std::uint8_t) code[3]);
}

// What the module asked of the host, for every instance since the last reset.
struct HostLog
{
    int count (int opcode) const;
    std::vector<int> opcodesSeen() const;
    void reset();
};

HostLog& hostLog();

// The module's entry point; the module stays loaded for the rest of the process, as in most hosts.
using EntryPoint = AEffect* (*) (audioMasterCallback);
EntryPoint loadModule (const std::string& path, std::string& error);

class Instance
{
public:
    // A new effect, opened (effOpen); nullptr when the module cannot be loaded or makes no effect.
    static std::unique_ptr<Instance> create (const std::string& modulePath, std::string& error);
    ~Instance();   // effClose

    AEffect& effect() { return *fx; }

    t_fstPtrInt dispatch (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f);
    std::string text (int opcode, int index = 0);   // an answer the effect writes as a zero-terminated text

    // Sample rate, block size and switching the effect on, in the order hosts use.
    void prepare (double sampleRate, int blockSize);
    void process (const std::vector<std::vector<float>>& input, std::vector<std::vector<float>>& output,
                  int blockSize);

    std::vector<std::uint8_t> chunk (bool programOnly);
    void setChunk (const std::vector<std::uint8_t>& data, bool programOnly);

private:
    explicit Instance (AEffect* effect) : fx (effect) {}
    AEffect* fx;
};

// The module built by this project.
std::string modulePath();
}   // namespace vst2host
