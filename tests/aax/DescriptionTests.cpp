// The plug-in as the host reads it after registration: collection, effect, components, factories.

#include "AAXTestHost.h"

#include <string>
#include <vector>

namespace
{
// Copies count C strings into std::string, so lists compare by content, not by pointer.
std::vector<std::string> texts (const char* const* items, uint32_t count)
{
    return std::vector<std::string> (items, items + count);
}

// What one accepted layout's component must advertise: one stem format used for both input and
// output, plus its Native and AudioSuite identifiers.
struct ExpectedComponent
{
    const char* layout;
    uint32_t stemFormat;
    uint32_t nativeID, audioSuiteID;
};

// The bus-layout rule accepts mono to mono and stereo to stereo out of the 13 x 13 pairs.
const ExpectedComponent expectedComponents[] {
    { "mono", 0x00000001, 0x6A636262, 0x6A796262 },
    { "stereo", 0x00010002, 0x6A636363, 0x6A796363 },
};
}

using AAXDescription = AAXHostTest;

TEST_F (AAXDescription, CollectionNamesThePackage)
{
    EXPECT_STREQ (collection->manufacturerName, "Mirthwood");
    EXPECT_EQ (texts (collection->packageNames, collection->numPackageNames),
               (std::vector<std::string> { "Tarnquill", "Tarnquill" }));
    EXPECT_EQ (collection->packageVersion, 0x00010000u);
    ASSERT_EQ (collection->numEffects, 1u);
}

TEST_F (AAXDescription, EffectHasItsIdentifierNamesAndCategory)
{
    const auto& effect = collection->effects[0];

    EXPECT_STREQ (effect.identifier, "com.mirthwood.tarnquill");
    EXPECT_EQ (texts (effect.names, effect.numNames), (std::vector<std::string> { "Tarnquill", "Tarnquill" }));
    EXPECT_EQ (effect.category, 0x2004u);

    // A host offers a window only for an effect that creates a view.
    EXPECT_EQ (effect.creationEntries, TQAAX_CREATES_PROCESSOR | TQAAX_CREATES_VIEW);
}

TEST_F (AAXDescription, OneComponentForEachAcceptedLayout)
{
    const auto& effect = collection->effects[0];
    // The counts must match before the loop indexes expectedComponents with the component index.
    ASSERT_EQ (effect.numComponents, std::size (expectedComponents));

    for (uint32_t i = 0; i < effect.numComponents; ++i)
    {
        const auto& expected = expectedComponents[i];
        const auto& component = effect.components[i];
        SCOPED_TRACE (expected.layout);

        EXPECT_EQ (component.manufacturerID, 0x4D525744u);   // "MRWD"
        EXPECT_EQ (component.productID, 0x54524E51u);        // "TRNQ"
        EXPECT_EQ (component.canBypass, 1);
        // Input and output carry the same stem format, since each accepted layout maps a format to
        // itself.
        EXPECT_EQ (component.inputStemFormat, expected.stemFormat);
        EXPECT_EQ (component.outputStemFormat, expected.stemFormat);
        EXPECT_EQ (component.plugInIDNative, expected.nativeID);
        EXPECT_EQ (component.plugInIDAudioSuite, expected.audioSuiteID);
        EXPECT_EQ (component.multiMonoSupport, 1);
    }
}

TEST_F (AAXDescription, ClassFactoriesAnswerNativeAndAudioSuiteIdentifiers)
{
    const auto& effect = collection->effects[0];

    for (uint32_t i = 0; i < effect.numComponents; ++i)
    {
        const auto& component = effect.components[i];

        // Both identifiers must resolve to a factory pointing at that very component in the
        // collection, not at a copy.
        for (const auto id : { component.plugInIDNative, component.plugInIDAudioSuite })
        {
            const TqAAXClassFactory* factory = nullptr;
            ASSERT_EQ (module->getClassFactory (nullptr, id, &factory), TQAAX_SUCCESS) << std::hex << id;
            EXPECT_EQ (factory->component, &component) << std::hex << id;
        }
    }

    // Mono to stereo ('jcaa' + 0x0102) is a layout the plug-in refuses.
    const TqAAXClassFactory* factory = nullptr;
    // An identifier with no component is refused, and the output pointer stays null.
    EXPECT_EQ (module->getClassFactory (nullptr, 0x6A636263, &factory), TQAAX_ERROR_UNKNOWN_ID);
    EXPECT_EQ (factory, nullptr);
}

TEST_F (AAXDescription, RegisteringAgainHandsBackTheSameDescription)
{
    const TqAAXCollection* again = nullptr;
    ASSERT_EQ (module->registerPlugin (nullptr, &again), TQAAX_SUCCESS);
    // Pointer equality: a second registration hands back the same collection object rather than
    // building another.
    EXPECT_EQ (again, collection);
}
