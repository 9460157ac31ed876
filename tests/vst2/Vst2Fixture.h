#pragma once

#include "Vst2TestHost.h"

#include <gtest/gtest.h>

// One freshly opened instance of the built module per test.
class Vst2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        instance = vst2host::Instance::create (vst2host::modulePath(), error);
        ASSERT_NE (instance, nullptr) << error;
    }

    void TearDown() override { instance.reset(); }

    AEffect& fx() { return instance->effect(); }

    std::unique_ptr<vst2host::Instance> instance;
};
