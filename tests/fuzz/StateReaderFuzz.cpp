// Fuzzes the saved state's reader alone: it must never misbehave, and whatever it accepts must read
// back once the processor's writer has written it.
#include "SavedStateText.h"
#include "StateBlockReader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace tarnquill;

namespace
{
[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "state reader: %s\n", what);
    std::abort();
}

// The writer uses 20 significant digits; the reader keeps 18 digits from the first one that is
// not a leading zero before the point, so a number written as 0.000ddd keeps 15 (as it always
// has through JUCE), and one below 1e-308, written with an exponent under -308, reads as zero.
bool readsBackClose (double written, double read)
{
    if (std::isnan (written))
        return std::isnan (read);

    if (std::isinf (written))
        return read == written;

    if (std::fabs (written) < 1e-308 && read == 0.0)
        return true;

    return std::fabs (read - written) <= 2e-14 * std::fabs (written);
}

bool sameFloat (float a, float b) { return std::isnan (a) ? std::isnan (b) : a == b; }

void checkRewrite (const SavedState::Values& values)
{
    const auto again = StateBlockReader::readText (SavedState::elementText (values));

    if (! again)
        fail ("the written text of accepted values is refused");

    for (const auto& attribute : SavedState::attributes)
        if (! readsBackClose (values.*attribute.value, (*again).*attribute.value))
            fail ("a written value reads back changed");
}

// The processor keeps floats: each one it writes must read back as exactly itself.
void checkRewriteAsFloats (const SavedState::Values& values)
{
    SavedState::Values stored;

    for (const auto& attribute : SavedState::attributes)
        stored.*attribute.value = (double) (float) (values.*attribute.value);

    const auto again = StateBlockReader::readText (SavedState::elementText (stored));

    if (! again)
        fail ("the written text of stored floats is refused");

    for (const auto& attribute : SavedState::attributes)
        if (! sameFloat ((float) (stored.*attribute.value), (float) ((*again).*attribute.value)))
            fail ("a stored float reads back changed");
}
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    if (const auto values = StateBlockReader::read (data, (int) size))
    {
        checkRewrite (*values);
        checkRewriteAsFloats (*values);
    }

    return 0;
}
