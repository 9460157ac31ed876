// The five parameters as the AAX host reaches them: by index, normalised.

#include "AAXTestHost.h"
#include "EngineHarness.h"

#include <cmath>

using AAXParameters = AAXHostTest;

// Each default is read back through the host's normalised getter and compared within 1e-7 rather
// than exactly, so a value such as 15/63 need not come back bit for bit.
TEST_F (AAXParameters, FiveParametersStartAtTheirDefaults)
{
    auto hosted = createInstance (stereoID);
    ASSERT_EQ (hosted.factory->getNumParameters (hosted.instance), 5);

    // "Tooth" 0, "Cage" 16, "Aether" 455, "Aether: Focus" 1, "Aether: Aspect" 1.
    const double defaults[] { 0.5, 15.0 / 63.0, 0.0, 0.5, 0.5 };

    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (hosted.parameter (i), defaults[i], 1.0e-7) << "parameter " << i;
}

// Runs on the mono instance. Once all five values are set, the host's recorded parameterChanges
// must still be empty, because a value the host set itself must not be reported back to it as a
// change.
TEST_F (AAXParameters, HostValuesReachTheProcessorWithoutEchoingBack)
{
    auto hosted = createInstance (monoID);
    const auto& f = *hosted.factory;
    const double values[] { 0.0, 1.0, 0.125, 0.75, 0.3 };

    for (int i = 0; i < 5; ++i)
        ASSERT_EQ (f.setParameterNormalised (hosted.instance, i, values[i]), TQAAX_SUCCESS);

    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (hosted.parameter (i), values[i], 1.0e-6) << "parameter " << i;

    EXPECT_TRUE (hosted.host->parameterChanges.empty());

    // The values arrive as plain values: the state holds what the processor would hold.
    EngineHarness reference;

    // The reference gets the same normalised values as floats. Its saved state must then equal the
    // module's chunk byte for byte, which shows that the module hands the values to the processor
    // without mapping them.
    for (int i = 0; i < 5; ++i)
        reference.setParameter (i, (float) values[i]);

    EXPECT_EQ (hosted.chunk(), reference.state());
}

// 7.5 must land on 1.0 and -3.0 on 0.0, and both calls still return success. NaN is refused with
// an invalid-argument result and leaves the earlier 1.0 in place.
TEST_F (AAXParameters, ValuesOutsideTheNormalisedRangeAreConfined)
{
    auto hosted = createInstance (stereoID);
    const auto& f = *hosted.factory;

    EXPECT_EQ (f.setParameterNormalised (hosted.instance, 1, 7.5), TQAAX_SUCCESS);
    EXPECT_EQ (hosted.parameter (1), 1.0);
    EXPECT_EQ (f.setParameterNormalised (hosted.instance, 2, -3.0), TQAAX_SUCCESS);
    EXPECT_EQ (hosted.parameter (2), 0.0);

    // Not a number: refused, the value stays.
    EXPECT_EQ (f.setParameterNormalised (hosted.instance, 1, std::nan ("")), TQAAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (hosted.parameter (1), 1.0);
}

TEST_F (AAXParameters, IndicesOutsideTheListAreRefused)
{
    auto hosted = createInstance (stereoID);
    const auto& f = *hosted.factory;
    double value = 0.0;

    // -1, 5 and 1000 cover below zero, one past the last of the five indices, and far beyond. The
    // getter and the setter must each refuse all three.
    for (const int index : { -1, 5, 1000 })
    {
        EXPECT_EQ (f.getParameterNormalised (hosted.instance, index, &value), TQAAX_ERROR_INDEX_OUT_OF_RANGE) << index;
        EXPECT_EQ (f.setParameterNormalised (hosted.instance, index, 0.5), TQAAX_ERROR_INDEX_OUT_OF_RANGE) << index;
    }

    // A valid index with a null output pointer gives a null-argument error, which is kept apart
    // from the index error.
    EXPECT_EQ (f.getParameterNormalised (hosted.instance, 0, nullptr), TQAAX_ERROR_NULL_ARGUMENT);
}
