/*
 * Turns the command-line arguments into a HostOptions value, or into an error text on the first
 * problem found. Every option takes exactly one following value, and options may repeat: the last
 * --plugin, --out or --in wins, while each --set is appended in order. Numbers go through
 * parseNumber, which accepts only a complete finite decimal, and file paths are resolved relative
 * to the working directory.
 */
#include "HostOptions.h"

#include <cmath>
#include <cstdlib>

namespace tarnquill
{

namespace
{
    // The whole trimmed text must be consumed by strtod, so "12abc", "" and non-finite values such
    // as "inf" give nullopt.
    std::optional<float> parseNumber (const juce::String& text)
    {
        const auto trimmed = text.trim().toStdString();
        char* end = nullptr;
        const double value = std::strtod (trimmed.c_str(), &end);

        if (trimmed.empty() || end != trimmed.c_str() + trimmed.size() || ! std::isfinite (value))
            return std::nullopt;

        return (float) value;
    }

    juce::File fileArgument (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }
}

const char* HostOptions::usage()
{
    return "usage: tarnquill-host --plugin <Tarnquill.vst3> --out <output.wav> [--in <input.wav>]\n"
           "                      [--set Name=value]... [--block <samples>]\n"
           "Runs the plug-in over the input (or, without --in, a generated test signal) and writes\n"
           "the result, aligned with the input, as a 32-bit float WAV file. Parameters are set by\n"
           "name with plain values, e.g. --set Tooth=12 --set \"Aether: Focus=1.5\".\n";
}

std::optional<HostOptions> HostOptions::parse (const juce::StringArray& arguments, juce::String& error)
{
    HostOptions options;
    bool hasPlugin = false, hasOutput = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& option = arguments[i];

        // Checked before the option is recognised, so a trailing unknown option is reported as
        // needing a value.
        if (i + 1 >= arguments.size())
        {
            error = option + " needs a value";
            return std::nullopt;
        }

        const auto value = arguments[++i];

        if (option == "--plugin")
        {
            options.plugin = fileArgument (value);
            hasPlugin = true;
        }
        else if (option == "--out")
        {
            options.output = fileArgument (value);
            hasOutput = true;
        }
        else if (option == "--in")
        {
            options.input = fileArgument (value);
        }
        else if (option == "--set")
        {
            // The last '=' splits name from value, so "A=B=3" sets "A=B" to 3; equals > 0 rejects
            // an empty name such as "=3".
            const int equals = value.lastIndexOfChar ('=');
            const auto number = equals > 0 ? parseNumber (value.substring (equals + 1)) : std::nullopt;

            if (! number)
            {
                error = "--set wants Name=number, not \"" + value + "\"";
                return std::nullopt;
            }

            options.settings.emplace_back (value.substring (0, equals).trim(), *number);
        }
        else if (option == "--block")
        {
            const auto number = parseNumber (value);

            // Accepts whole numbers only, though "512.0" passes because it equals its floor; 0,
            // 0.5 and 70000 are rejected.
            if (! number || *number < 1.0f || *number > 65536.0f || *number != std::floor (*number))
            {
                error = "--block wants a whole number of samples from 1 to 65536";
                return std::nullopt;
            }

            options.blockSize = (int) *number;
        }
        else
        {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }

    // --in is optional, so only the two required files are tracked.
    if (! hasPlugin || ! hasOutput)
    {
        error = "--plugin and --out are required";
        return std::nullopt;
    }

    return options;
}

}   // namespace tarnquill
