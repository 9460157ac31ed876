/*
 * Checks the frame in read, then limits the size of the text and checks its UTF-8 in readText,
 * then hands the text to ElementParser. ElementParser consumes the text in one forward pass and
 * returns the five values or nothing. The parser keeps its place in position, collects numbers
 * into values and marks each attribute in found, so that only its first occurrence counts. Any
 * step that cannot consume what it expects fails the whole read, and the text must end exactly
 * where the element and its trailing white space end.
 */
#include "StateBlockReader.h"

#include "LeadingNumber.h"
#include "XmlCharacters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace tarnquill::StateBlockReader
{
namespace
{
    using SavedState::attributeCount;
    using SavedState::attributes;

    // A declaration longer than this is no declaration this format would carry.
    constexpr size_t maxDeclarationBytes = 256;

    // Digits of a character reference, leading zeros included.
    constexpr int maxHexDigits = 8, maxDecimalDigits = 12;

    // Builds the word from the individual bytes, so the result is the same on big-endian and
    // little-endian machines. It needs four readable bytes.
    std::uint32_t littleEndianWord (const unsigned char* bytes) noexcept
    {
        return (std::uint32_t) bytes[0] | ((std::uint32_t) bytes[1] << 8) | ((std::uint32_t) bytes[2] << 16)
               | ((std::uint32_t) bytes[3] << 24);
    }

    bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    bool isLetter (char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }
    // Names are ASCII only, so a tag or attribute name holding a non-ASCII byte stops readName
    // early and the read then fails.
    bool isNameStart (char c) noexcept { return isLetter (c) || c == '_' || c == ':'; }
    bool isNameChar (char c) noexcept { return isNameStart (c) || isDigit (c) || c == '.' || c == '-'; }

    int hexDigitValue (char c) noexcept
    {
        if (isDigit (c))
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool equalsIgnoringAsciiCase (std::string_view a, std::string_view b) noexcept
    {
        if (a.size() != b.size())
            return false;

        for (size_t i = 0; i < a.size(); ++i)
        {
            auto upper = [] (char c) { return c >= 'a' && c <= 'z' ? (char) (c - 'a' + 'A') : c; };

            if (upper (a[i]) != upper (b[i]))
                return false;
        }

        return true;
    }

    // Walks the text once, front to back; every step either consumes what it expects or fails.
    // The text is already known to be well-formed UTF-8, so the ASCII syntax is read byte by byte
    // and the bytes of other characters only ever pass through attribute values.
    class ElementParser
    {
    public:
        explicit ElementParser (std::string_view textToRead) : text (textToRead) {}

        // The order is fixed: optional white space, a declaration only when the text starts with
        // <?xml, the element, trailing white space, then the end of text. For example, '
        // <TARNQUILL_XML/>\n' reads with every value at 0.
        std::optional<SavedState::Values> parse()
        {
            skipSpace();

            if (startsWith ("<?xml") && ! readDeclaration())
                return std::nullopt;

            skipSpace();

            if (! readElement())
                return std::nullopt;

            skipSpace();

            if (position != text.size())
                return std::nullopt;

            return values;
        }

    private:
        std::string_view text;
        size_t position = 0;
        SavedState::Values values;
        // found[i] is set once attributes[i] has been read, so a repeated attribute is still
        // checked for syntax but its value is ignored.
        bool found[attributeCount] {};
        std::string decodedValue;

        char peek (size_t ahead = 0) const noexcept
        {
            // A zero byte past the end stands for the end of text, and every scanning loop stops
            // on it. Through read, the text is already cut at its first zero byte.
            return position + ahead < text.size() ? text[position + ahead] : '\0';
        }

        bool startsWith (std::string_view token) const noexcept
        {
            return text.substr (position, token.size()) == token;
        }

        bool expect (std::string_view token) noexcept
        {
            if (! startsWith (token))
                return false;

            position += token.size();
            return true;
        }

        // True when at least one white-space character was skipped.
        bool skipSpace() noexcept
        {
            const auto start = position;

            while (isSpace (peek()))
                ++position;

            return position != start;
        }

        std::string_view readName() noexcept
        {
            const auto start = position;

            if (! isNameStart (peek()))
                return {};

            while (isNameChar (peek()))
                ++position;

            return text.substr (start, position - start);
        }

        bool readEquals() noexcept
        {
            skipSpace();

            if (! expect ("="))
                return false;

            skipSpace();
            return true;
        }

        // <?xml version="1.n" [encoding="name"] [standalone="yes|no"] ?>
        bool readDeclaration()
        {
            const auto start = position;
            position += 5;

            // A pseudo-attribute needs white space before it. If the space, the name or the '=' is
            // missing, it rewinds and returns false with position unmoved, which means the
            // attribute is absent. Once the name and '=' are read, any later failure leaves
            // position moved.
            auto readPseudoAttribute = [this] (std::string_view name, auto isValidValue) {
                const auto before = position;

                if (! skipSpace() || readName() != name || ! readEquals())
                {
                    position = before;
                    return false;
                }

                const auto quote = peek();

                if (quote != '"' && quote != '\'')
                    return false;

                const auto valueStart = ++position;

                while (peek() != quote && peek() != '\0')
                    ++position;

                if (peek() != quote || ! isValidValue (text.substr (valueStart, position - valueStart)))
                    return false;

                ++position;
                return true;
            };

            // Accepts '1.' followed by at least one digit, such as 1.0 or 1.10. '1.' alone and
            // '2.0' are refused.
            auto isVersion = [] (std::string_view v) {
                if (v.size() < 3 || v.substr (0, 2) != "1.")
                    return false;

                for (auto c : v.substr (2))
                    if (! isDigit (c))
                        return false;

                return true;
            };

            // The encoding name is only checked for its form. Its value is discarded, since the
            // text has already been checked as UTF-8.
            auto isEncoding = [] (std::string_view v) {
                if (v.empty() || ! isLetter (v[0]))
                    return false;

                for (auto c : v)
                    if (! (isLetter (c) || isDigit (c) || c == '.' || c == '_' || c == '-'))
                        return false;

                return true;
            };

            auto isStandalone = [] (std::string_view v) { return v == "yes" || v == "no"; };

            if (! readPseudoAttribute ("version", isVersion))
                return false;

            const auto beforeEncoding = position;

            // Encoding and standalone are optional but must come in this order. A false with
            // position moved means one of them was begun and is malformed.
            if (! readPseudoAttribute ("encoding", isEncoding) && position != beforeEncoding)
                return false;

            const auto beforeStandalone = position;

            if (! readPseudoAttribute ("standalone", isStandalone) && position != beforeStandalone)
                return false;

            skipSpace();
            // The length limit is applied only after the whole declaration is consumed. For
            // example, a 300-byte declaration is read in full and then refused.
            return expect ("?>") && position - start <= maxDeclarationBytes;
        }

        bool readElement()
        {
            if (! expect ("<"))
                return false;

            const auto tag = readName();

            // The empty name from a missing or non-ASCII tag never matches, so the read fails
            // here.
            if (! equalsIgnoringAsciiCase (tag, SavedState::tagName))
                return false;

            for (;;)
            {
                // White space must separate the tag and each attribute. '<TARNQUILL_XML
                // Tooth="1"Cage="2"/>' is refused at Cage.
                const bool spaced = skipSpace();

                if (expect ("/>"))
                    return true;

                // An end tag must repeat the start tag exactly, case included.
                // <tarnquill_xml></tarnquill_xml> reads, but <tarnquill_xml></TARNQUILL_XML> does
                // not.
                if (expect (">"))
                    return readEndTag (tag);

                if (! spaced || ! readAttribute())
                    return false;
            }
        }

        // Nothing but white space between the start tag and an end tag of the same name.
        bool readEndTag (std::string_view tag) noexcept
        {
            skipSpace();

            if (! expect ("</") || readName() != tag)
                return false;

            skipSpace();
            return expect (">");
        }

        bool readAttribute()
        {
            const auto name = readName();

            // The value is decoded even for an unknown or repeated attribute, so a malformed value
            // anywhere refuses the block.
            if (name.empty() || ! readEquals() || ! readQuotedValue())
                return false;

            // Names are compared exactly, so a name that differs from the table's only in case is
            // accepted but sets nothing.
            for (size_t i = 0; i < attributeCount; ++i)
            {
                if (name == attributes[i].name && ! found[i])
                {
                    found[i] = true;
                    // For example, Tooth="12.5dB" sets tooth to 12.5.
                    values.*attributes[i].value = readLeadingNumber (decodedValue);
                }
            }

            return true;
        }

        // A value in double or single quotes into decodedValue, references replaced.
        bool readQuotedValue()
        {
            const auto quote = peek();

            if (quote != '"' && quote != '\'')
                return false;

            ++position;
            decodedValue.clear();

            for (;;)
            {
                const auto c = peek();

                if (c == quote)
                {
                    ++position;
                    return true;
                }

                // A raw '<' is not allowed inside a value, and reaching the end of text means the
                // quote never closed.
                if (c == '\0' || c == '<')
                    return false;

                if (c == '&')
                {
                    if (! readReference())
                        return false;
                }
                else
                {
                    decodedValue += c;
                    ++position;
                }
            }
        }

        // &amp; &lt; &gt; &quot; &apos; &#decimal; &#xhex;
        bool readReference()
        {
            ++position;

            static constexpr std::pair<std::string_view, char> namedEntities[] = {
                { "amp;", '&' },
                { "lt;", '<' },
                { "gt;", '>' },
                { "quot;", '"' },
                { "apos;", '\'' },
            };

            // Entity names are case-sensitive and need their semicolon, so '&AMP;' or '&amp'
            // refuses the block.
            for (const auto& [name, character] : namedEntities)
            {
                if (expect (name))
                {
                    decodedValue += character;
                    return true;
                }
            }

            if (! expect ("#"))
                return false;

            const bool hex = expect ("x");
            // The digit caps keep code within 64 bits: 8 hex digits reach at most 0xFFFFFFFF and
            // 12 decimal digits stay under 10^12. A longer reference is refused before the range
            // check.
            const int maxDigits = hex ? maxHexDigits : maxDecimalDigits;
            std::uint64_t code = 0;
            int digits = 0;

            // The loop stops only at ';'. A missing semicolon runs into the zero past the end of
            // text, which fails as a non-digit.
            for (; peek() != ';'; ++position)
            {
                const int digit = hex ? hexDigitValue (peek()) : (isDigit (peek()) ? peek() - '0' : -1);

                if (digit < 0 || ++digits > maxDigits)
                    return false;

                code = code * (hex ? 16u : 10u) + (std::uint64_t) digit;
            }

            ++position;

            // '&#;' and '&#x;' have no digits and are refused. So is anything above 0x10FFFF, such
            // as &#x110000;, and any code point that XmlCharacters does not allow.
            if (digits == 0 || code > 0x10FFFF || ! XmlCharacters::isAllowed ((char32_t) code))
                return false;

            XmlCharacters::appendUtf8 (decodedValue, (char32_t) code);
            return true;
        }
    };
}

std::optional<SavedState::Values> readText (std::string_view text)
{
    if (text.size() > maxTextBytes || ! XmlCharacters::isWellFormed (text))
        return std::nullopt;

    return ElementParser (text).parse();
}

std::optional<SavedState::Values> read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return std::nullopt;

    const auto* bytes = static_cast<const unsigned char*> (data);

    if (littleEndianWord (bytes) != SavedState::magicNumber)
        return std::nullopt;

    // The length field is a signed number: zero and negative lengths are refused.
    const auto lengthField = littleEndianWord (bytes + 4);

    if (lengthField == 0 || lengthField > 0x7FFFFFFFu)
        return std::nullopt;

    // The text ends at the data, the length field or the first zero byte, whichever comes first;
    // past the limit only one byte is looked at, enough to refuse the block.
    const auto available = std::min ((size_t) lengthField, (size_t) sizeInBytes - 8);
    const auto searched = std::min (available, maxTextBytes + 1);
    const auto* text = reinterpret_cast<const char*> (bytes + 8);
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, searched));
    // For example, a length field of 100 in a 50-byte block gives available = 42. With a zero byte
    // at offset 30 of the text, the text is 30 bytes long.
    const auto length = zero != nullptr ? (size_t) (zero - text) : searched;

    return readText (std::string_view (text, length));
}
}
