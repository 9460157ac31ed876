#include "LeadingNumber.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace tarnquill
{

namespace
{
    // Significant digits kept; one more than a double needs, for rounding.
    constexpr int maxSignificantDigits = 18;

    // JUCE's own limits: below it the number is zero, above it infinite.
    constexpr long long smallestExponent = std::numeric_limits<double>::min_exponent10 - 1;
    constexpr long long largestExponent = std::numeric_limits<double>::max_exponent10 + 1;

    // An exponent this large is already far outside both limits; reading stops growing it here.
    constexpr long long exponentCeiling = 1000000000;

    bool isSpace (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }
    bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }
    bool isEither (char c, char lower) noexcept { return c == lower || c == lower - 'a' + 'A'; }

    // The text that is handed to the standard conversion: sign, digits, point and exponent.
    struct NumberText
    {
        char chars[32] {};
        int length = 0;

        void add (char c) noexcept { chars[length++] = c; }

        // Three digits, as JUCE writes them for exponents up to 999.
        void addExponentDigits (long long exponent) noexcept
        {
            add ((char) ('0' + exponent / 100));
            add ((char) ('0' + exponent / 10 % 10));
            add ((char) ('0' + exponent % 10));
        }
    };

    // Converts the collected text as strtod does in the C locale: no digits before the exponent read
    // as +0, and a result beyond the range of a double as an infinite value or a signed zero.
    double convert (const NumberText& number, bool isNegative, bool exponentIsNegative) noexcept
    {
        double value = 0.0;
        const auto result = std::from_chars (number.chars, number.chars + number.length, value);

        if (result.ec == std::errc::invalid_argument)
            return 0.0;

        if (result.ec == std::errc::result_out_of_range)
        {
            // With at most 18 digits before the exponent, only a negative exponent can underflow.
            if (exponentIsNegative)
                return isNegative ? -0.0 : 0.0;

            constexpr auto infinity = std::numeric_limits<double>::infinity();
            return isNegative ? -infinity : infinity;
        }

        return value;
    }
}

double readLeadingNumber (std::string_view text) noexcept
{
    size_t i = 0;
    auto at = [&text] (size_t index) { return index < text.size() ? text[index] : '\0'; };

    while (isSpace (at (i)))
        ++i;

    NumberText number;
    bool isNegative = false;

    if (at (i) == '-')
    {
        isNegative = true;
        number.add ('-');
        ++i;
    }
    else if (at (i) == '+')
    {
        ++i;
    }

    if (isEither (at (i), 'n'))
        return isEither (at (i + 1), 'a') && isEither (at (i + 2), 'n') ? std::numeric_limits<double>::quiet_NaN() : 0.0;

    if (isEither (at (i), 'i'))
    {
        if (! (isEither (at (i + 1), 'n') && isEither (at (i + 2), 'f')))
            return 0.0;

        constexpr auto infinity = std::numeric_limits<double>::infinity();
        return isNegative ? -infinity : infinity;
    }

    // Leading zeros before the point are dropped; after the point every digit counts as significant.
    int significantDigits = 0;
    long long extraExponent = 0;
    bool pointFound = false, leadingZeros = false;

    for (;; ++i)
    {
        const auto c = at (i);

        if (isDigit (c))
        {
            if (significantDigits >= maxSignificantDigits)
            {
                if (! pointFound)
                    ++extraExponent;
                continue;
            }

            if (! pointFound && significantDigits == 0 && c == '0')
            {
                leadingZeros = true;
                continue;
            }

            number.add (c);
            ++significantDigits;
        }
        else if (! pointFound && c == '.')
        {
            number.add ('.');
            pointFound = true;
        }
        else
        {
            break;
        }
    }

    if (! leadingZeros && significantDigits == 0)
        return 0.0;

    if (isEither (at (i), 'e'))
    {
        ++i;
        bool exponentIsPositive = true;

        if (at (i) == '-' || at (i) == '+')
        {
            exponentIsPositive = at (i) == '+';
            ++i;
        }

        long long exponent = 0;

        for (; isDigit (at (i)); ++i)
            if (exponent < exponentCeiling)
                exponent = exponent * 10 + (at (i) - '0');

        exponent = extraExponent + (exponentIsPositive ? exponent : -exponent);

        if (exponent < smallestExponent)
            return isNegative ? -0.0 : 0.0;

        if (exponent > largestExponent)
        {
            constexpr auto infinity = std::numeric_limits<double>::infinity();
            return isNegative ? -infinity : infinity;
        }

        number.add ('e');

        if (exponent < 0)
            number.add ('-');

        number.addExponentDigits (exponent < 0 ? -exponent : exponent);
        return convert (number, isNegative, exponent < 0);
    }

    // More than 999 dropped digits make JUCE write an exponent that is no number, which the
    // conversion then ignores: the value is the 18 kept digits alone.
    if (extraExponent > 0 && extraExponent <= 999)
    {
        number.add ('e');
        number.addExponentDigits (extraExponent);
    }

    return convert (number, isNegative, false);
}

}   // namespace tarnquill
