/*
 * Loads the built module the way a host does: dlopen under a mutex, then VSTPluginMain, which is
 * handed a callback that answers a fixed set of host queries and counts every opcode it receives.
 * Instance::create wraps the returned AEffect and sends effOpen, and the destructor switches the
 * effect off before effClose. prepare stores the rate and block size the callback reports before
 * telling the effect, so the module's own queries agree with what it was told. The call counts are
 * process-wide, shared by all instances, and cleared only by HostLog::reset.
 */
#include "Vst2TestHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace vst2host
{
namespace
{
    // Counts per operation code; codes outside the table are counted in the last slot.
    constexpr int loggedCodes = 128;
    // One counter for each opcode 0..127 plus an overflow slot at index 128, all starting at zero;
    // they are atomic so callbacks from any thread can count.
    std::array<std::atomic<int>, loggedCodes + 1> calls {};

    std::atomic<int>& callsOf (int opcode)
    {
        // E.g. opcode 5 counts in slot 5, while -3 or 200 both count in slot 128.
        return calls[(size_t) ((opcode >= 0 && opcode < loggedCodes) ? opcode : loggedCodes)];
    }

    std::atomic<double> hostSampleRate { 44100.0 };
    std::atomic<int> hostBlockSize { 512 };

    t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void* ptr, float)
    {
        // Counting comes before the switch, so opcodes answered by the default 0 are logged too.
        ++callsOf (opcode);

        switch (opcode)
        {
            case audioMasterVersion: return kVstVersion;
            // The sample rate goes back as an integer, so a fractional rate is truncated.
            case audioMasterGetSampleRate: return (t_fstPtrInt) hostSampleRate.load();
            case audioMasterGetBlockSize: return hostBlockSize.load();
            case audioMasterGetCurrentProcessLevel: return kVstProcessLevelRealtime;
            case audioMasterGetVendorString: std::strcpy (static_cast<char*> (ptr), "Tarnquill tests"); return 1;
            case audioMasterGetProductString: std::strcpy (static_cast<char*> (ptr), "VST2 test host"); return 1;
            case audioMasterGetVendorVersion: return 1;
            default: return 0;
        }
    }
}   // namespace

int HostLog::count (int opcode) const
{
    return callsOf (opcode).load();
}

std::vector<int> HostLog::opcodesSeen() const
{
    std::vector<int> seen;

    // The loop includes the overflow slot, so 128 in the result stands for every out-of-range
    // opcode seen.
    for (int i = 0; i <= loggedCodes; ++i)
        if (calls[(size_t) i].load() > 0)
            seen.push_back (i);

    return seen;
}

void HostLog::reset()
{
    for (auto& c : calls)
        c = 0;
}

HostLog& hostLog()
{
    // HostLog carries no state; every copy reads the same shared counters.
    static HostLog log;
    return log;
}

EntryPoint loadModule (const std::string& path, std::string& error)
{
    static std::mutex lock;
    // The handle is never closed, so the module stays loaded; a later dlopen of the same path gets
    // the already loaded module.
    const std::lock_guard<std::mutex> guard (lock);

    void* handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        error = dlerror();
        return nullptr;
    }

    auto entry = reinterpret_cast<EntryPoint> (dlsym (handle, "VSTPluginMain"));

    // A missing symbol still returns nullptr, now with the reason set.
    if (entry == nullptr)
        error = "the module does not export VSTPluginMain";

    return entry;
}

std::unique_ptr<Instance> Instance::create (const std::string& path, std::string& error)
{
    auto entry = loadModule (path, error);

    if (entry == nullptr)
        return nullptr;

    // The module may call hostCallback already while this call runs.
    AEffect* effect = entry (hostCallback);

    if (effect == nullptr)
    {
        error = "VSTPluginMain made no effect";
        return nullptr;
    }

    // The constructor is private, so the instance is made with new.
    std::unique_ptr<Instance> instance (new Instance (effect));
    instance->dispatch (effOpen);
    return instance;
}

Instance::~Instance()
{
    // Mains off is sent even when prepare never switched the effect on.
    dispatch (effMainsChanged, 0, 0);
    dispatch (effClose);
}

t_fstPtrInt Instance::dispatch (int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    return fx->dispatcher (fx, opcode, index, value, ptr, opt);
}

std::string Instance::text (int opcode, int index)
{
    char buffer[256] = {};
    dispatch (opcode, index, 0, buffer, 0.0f);
    // strnlen bounds the text at 256 characters should the effect fill the buffer without a
    // terminating zero.
    return std::string (buffer, strnlen (buffer, sizeof (buffer)));
}

void Instance::prepare (double sampleRate, int blockSize)
{
    // The stored values come first so callbacks made during the following dispatches report the
    // new rate and size.
    hostSampleRate = sampleRate;
    hostBlockSize = blockSize;
    dispatch (effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
}

void Instance::process (const std::vector<std::vector<float>>& input, std::vector<std::vector<float>>& output,
                        int blockSize)
{
    // Channel count comes from input and length from its first channel; e.g. 1000 samples with
    // blocks of 512 make two calls, of 512 and 488 samples.
    const auto numSamples = input.empty() ? 0 : (int) input[0].size();
    output.assign (input.size(), std::vector<float> ((size_t) numSamples));

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const int length = std::min (blockSize, numSamples - start);
        std::vector<float*> ins, outs;

        for (size_t c = 0; c < input.size(); ++c)
        {
            // processReplacing takes non-const pointers, hence the cast on the input.
            ins.push_back (const_cast<float*> (input[c].data()) + start);
            outs.push_back (output[c].data() + start);
        }

        fx->processReplacing (fx, ins.data(), outs.data(), length);
    }
}

std::vector<std::uint8_t> Instance::chunk (bool programOnly)
{
    void* data = nullptr;
    // The effect writes a pointer to its own buffer into data and returns the size; index 1 asks
    // for the program, 0 for the bank, and the bytes are copied out.
    const auto size = dispatch (effGetChunk, programOnly ? 1 : 0, 0, &data);

    if (data == nullptr || size <= 0)
        return {};

    const auto* bytes = static_cast<const std::uint8_t*> (data);
    return { bytes, bytes + size };
}

void Instance::setChunk (const std::vector<std::uint8_t>& data, bool programOnly)
{
    dispatch (effSetChunk, programOnly ? 1 : 0, (t_fstPtrInt) data.size(),
              const_cast<std::uint8_t*> (data.data()));
}

std::string modulePath()
{
    // The path comes from a macro defined by the build.
    return TARNQUILL_VST2_MODULE;
}
}   // namespace vst2host
