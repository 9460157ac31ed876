#pragma once

#include "AAXModule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// What an instance told its host.
struct RecordingController
{
    struct ParameterChange
    {
        int32_t index;
        double value;
    };

    TqAAXController controller() { return { this, &latencyCallback, &parameterCallback }; }

    std::vector<int32_t> latencies;
    std::vector<ParameterChange> parameterChanges;

private:
    static void latencyCallback (void* context, int32_t samples)
    {
        static_cast<RecordingController*> (context)->latencies.push_back (samples);
    }

    static void parameterCallback (void* context, int32_t index, double value)
    {
        static_cast<RecordingController*> (context)->parameterChanges.push_back ({ index, value });
    }
};

// One instance with its factory and its recorded host side; destroyed with the object.
struct HostedInstance
{
    const TqAAXClassFactory* factory = nullptr;
    std::unique_ptr<RecordingController> host = std::make_unique<RecordingController>();
    TqAAXInstance* instance = nullptr;

    HostedInstance() = default;
    HostedInstance (HostedInstance&& other) noexcept
        : factory (other.factory), host (std::move (other.host)), instance (std::exchange (other.instance, nullptr)) {}
    HostedInstance& operator= (HostedInstance&&) = delete;
    ~HostedInstance()
    {
        if (instance != nullptr)
            factory->destroyInstance (instance);
    }

    double parameter (int index) const;
    std::vector<uint8_t> chunk() const;
};

// A host that has loaded the module, started it and read the plug-in's description; at the end
// it checks that the module may be unloaded and shuts it down.
class AAXHostTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Native identifiers of the two components.
    static constexpr uint32_t monoID = 0x6A636262;
    static constexpr uint32_t stereoID = 0x6A636363;

    HostedInstance createInstance (uint32_t plugInID);

    std::unique_ptr<AAXModule> module;
    const TqAAXCollection* collection = nullptr;
};
