#include "LeadingNumber.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace tarnquill;

namespace
{
// The same double, bit for bit (so the sign of a zero counts), or both NaN.
bool sameValue (double a, double b)
{
    if (std::isnan (a) || std::isnan (b))
        return std::isnan (a) && std::isnan (b);

    return std::memcmp (&a, &b, sizeof (double)) == 0;
}

// JUCE's reading of a text; only called on texts whose exponent has at most nine digits, which
// JUCE reads without overflowing.
double juceValue (const std::string& text)
{
    return juce::String::fromUTF8 (text.data(), (int) text.size()).getDoubleValue();
}

void expectSameAsJuce (const std::string& text)
{
    const auto ours = readLeadingNumber (text);
    const auto theirs = juceValue (text);
    EXPECT_TRUE (sameValue (ours, theirs)) << "\"" << text << "\": " << ours << " vs JUCE " << theirs;
}

std::string printed (const char* format, double value)
{
    char text[64];
    std::snprintf (text, sizeof (text), format, value);
    return text;
}
}

// Hand-picked texts: every number the state tests store, signs, points, exponents, white space, the
// texts JUCE reads as NaN or infinity, texts without a number and the limits of JUCE's exponent.
TEST (LeadingNumber, ReadsHandPickedTextsAsJuceDoes)
{
    const std::string texts[] = {
        "0",
        "16",
        "455",
        "1",
        "-135",
        "12.5",
        "0.30000001192092895508",
        "33.299999237060546875",
        "9.9999997473787516356e-06",
        "3.0000152587890625",
        "1e+20",
        "-33.299999237060546875",
        "16.5",
        "4321.25",
        "1.9900000095367431641",
        "67.5",
        "8008",
        "0.5",
        "2",
        "2.5",
        "-1",
        "-5",
        "1e9",
        "-1e39",
        "12.5abc",
        " 20",
        "x",
        "",
        "0  ",
        "99",
        "7",
        "3",
        "135",
        "9",
        "+7",
        "-0",
        "+0",
        "-0.0",
        "0.",
        "-0.",
        ".",
        "-.",
        "+.",
        ".5",
        "-.5",
        "5.",
        "00012.50",
        "-000",
        "0.000",
        "1e",
        "1e+",
        "1e-",
        "1ex",
        "1E5",
        "1e-5",
        "-1e-5",
        "1.5e3x",
        "e5",
        "-e5",
        ".e5",
        "0e5",
        "-0e5",
        "0.e5",
        "-0.0e5",
        "1e05",
        "1e-0",
        "1e+0",
        "1e007",
        "1..5",
        "1.2.3",
        "--1",
        "+-1",
        "-+1",
        "++1",
        "1 2",
        " \t\n\v\f\r42",
        "\xc2\xa0"
        "5",
        "\xe2\x80\x83"
        "5",
        "5\xc2\xa0",
        "nan",
        "NaN",
        "NAN",
        "-nan",
        "+nan",
        "nanx",
        "na",
        "n",
        "-na",
        "inf",
        "INF",
        "Inf",
        "-inf",
        "+inf",
        "infinity",
        "-infinity",
        "in",
        "i",
        "-in",
        "nan5",
        "1e308",
        "1e309",
        "1e310",
        "-1e310",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "1e-307",
        "1e-308",
        "1e-309",
        "-1e-309",
        "0.1e-308",
        "0.00001e-305",
        "2.2250738585072014e-308",
        "4.9406564584124654e-324",
        "0.000000000000000001e-300",
        "0.0000000000000000001e-300",
        "0e999",
        "0e309",
        "0e310",
        "-0e310",
        "0e-999",
        "1e999999999",
        "1e-999999999",
        "-1e999999999",
        "123456789012345678",
        "1234567890123456789",
        "12345678901234567890123",
        "0.123456789012345678901",
        "0.000000000000000000000123",
        "100000000000000000000000000000",
        "99999999999999999999",
        "123456789012345678.5",
        "123456789012345678e-18",
        "1234567890123456789e289",
        "1234567890123456789e290",
    };

    for (const auto& text : texts)
        expectSameAsJuce (text);
}

// More digits than JUCE keeps: up to 999 dropped digits become the exponent, more leave only the 18
// kept digits (JUCE then writes an exponent that is no number), and past the point they are dropped.
TEST (LeadingNumber, ReadsVeryLongDigitStringsAsJuceDoes)
{
    for (size_t length : { 17u, 18u, 19u, 20u, 100u, 308u, 309u, 310u, 326u, 327u, 1016u, 1017u, 1018u, 1019u, 1500u, 5000u })
    {
        SCOPED_TRACE (length);
        const std::string digits (length, '7');
        const std::string zeros (length, '0');

        for (const auto& text : { digits, "1" + zeros, "-" + digits, digits + ".5", "0." + digits, "0." + zeros + "1",
                                  digits + "e-300", digits + "e5", "1" + zeros + "e-1000", zeros + "1", "." + zeros + "5e5" })
            expectSameAsJuce (text);
    }
}

// Doubles of every magnitude printed as the processor writes them and as printf does with 17 and 20
// significant digits, alone and followed by letters.
TEST (LeadingNumber, ReadsPrintedDoublesAsJuceDoes)
{
    std::mt19937_64 random (20240611);
    std::uniform_int_distribution<std::uint64_t> bits;

    for (int i = 0; i < 20000; ++i)
    {
        double value;
        const auto pattern = bits (random);
        std::memcpy (&value, &pattern, sizeof (double));

        if (! std::isfinite (value))
            continue;

        for (const auto& text : { printed ("%.17g", value), printed ("%.20g", value), printed ("%.17e", value),
                                  printed ("%.6f", (double) (float) value), printed ("%.20g", (double) (float) value) + "abc" })
            expectSameAsJuce (text);
    }
}

// Short random texts of the characters a number is made of: every path through the reader, with
// exponents short enough for JUCE to read without overflowing.
TEST (LeadingNumber, ReadsRandomNumberLikeTextsAsJuceDoes)
{
    const std::string alphabet = "0123456789000..eE+-- nNaAiIfFx";
    std::mt19937 random (7);
    std::uniform_int_distribution<size_t> pick (0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length (0, 10);

    for (int i = 0; i < 200000; ++i)
    {
        std::string text;

        for (int n = length (random); n > 0; --n)
            text += alphabet[pick (random)];

        expectSameAsJuce (text);
    }
}
