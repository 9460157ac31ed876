/*
 * Tests StateBlockReader, which turns either a framed saved-state block or a bare element text
 * into SavedState::Values, or refuses the input as a whole. The helpers build blocks by hand: four
 * magic bytes, a 32-bit length field written least significant byte first, the text, and usually a
 * zero byte. Each text case goes through readText and also through read on a framed block, so the
 * two entry points must agree on every text. The later tests probe the frame fields, every
 * truncated prefix, the text size limit, and a round trip through SavedState::elementText.
 */
#include "SavedStateText.h"
#include "StateBlockReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace tarnquill;

namespace
{
// Holds the values {0, 16, 455, 1, 1} and is 70 bytes long, so a framed block of it is 8 + 70 + 1
// = 79 bytes; the frame tests below use 69, 70 and 73 against that length.
const std::string defaultText = "<TARNQUILL_XML Tooth=\"0\" Cage=\"16\" Aether=\"455\" Focus=\"1\" Aspect=\"1\"/>";

// lengthField is written as given and need not match the text, so tests can build blocks whose
// length lies; for 70 the four bytes are 0x46, 0, 0, 0.
std::string frame (const std::string& text, std::uint32_t lengthField)
{
    std::string block = "\x56\x43\x32\x21";
    // Byte i takes bits 8i to 8i+7, so the field is little-endian, and values of 0x80000000 and
    // above are the negative ones when read as a signed 32-bit field.
    for (int i = 0; i < 4; ++i)
        block += (char) ((lengthField >> (8 * i)) & 0xff);
    return block + text;
}

// The length counts the text only; the zero byte is appended after it, so for defaultText the
// field is 70 and the block is 79 bytes.
std::string frame (const std::string& text) { return frame (text, (std::uint32_t) text.size()) + '\0'; }

std::optional<SavedState::Values> readBlock (const std::string& block)
{
    // The size is cast to int because read takes an int; every block built here is far below
    // INT_MAX.
    return StateBlockReader::read (block.data(), (int) block.size());
}

// Equal values, or NaN where NaN is expected.
void expectValues (const SavedState::Values& actual, const SavedState::Values& expected)
{
    // Each entry of SavedState::attributes pairs a name with a pointer to a member of Values, so
    // an added attribute is compared here with no change to the tests.
    for (const auto& attribute : SavedState::attributes)
    {
        const auto a = actual.*attribute.value, e = expected.*attribute.value;
        // NaN never compares equal to itself, so an expected NaN is matched with isnan; every
        // other value must be exactly equal, with no tolerance.
        EXPECT_TRUE (std::isnan (e) ? std::isnan (a) : a == e) << attribute.name << ": " << a << ", expected " << e;
    }
}

constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();
}

// Element texts written by hand, or by another version of JUCE, that read like the processor's own.
TEST (StateBlockReader, AcceptsTheWellFormedVariantsOfTheElement)
{
    const struct
    {
        const char* description;
        std::string text;
        // Values are in the order Tooth, Cage, Aether, Focus, Aspect; an absent attribute, or a
        // value with no leading number, reads as 0, as in "declaration", where Aether, Focus and
        // Aspect are missing.
        SavedState::Values expected;
    } cases[] = {
        { "the processor's own", defaultText, { 0, 16, 455, 1, 1 } },
        { "declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<TARNQUILL_XML Tooth=\"5\" Cage=\"6\"/>", { 5, 6, 0, 0, 0 } },
        { "declaration, single quotes, standalone", " <?xml version='1.1' encoding='utf-8' standalone='yes' ?><TARNQUILL_XML Cage='6'/>", { 0, 6, 0, 0, 0 } },
        { "single quotes", "<TARNQUILL_XML Tooth='2' Cage='3' Aether='500' Focus='0.5' Aspect='1.5'/>", { 2, 3, 500, 0.5, 1.5 } },
        { "white space everywhere", " \r\n\t<TARNQUILL_XML\n\tTooth = \"2\"\r\n Cage\t=\t'3' \n/>\n\t ", { 2, 3, 0, 0, 0 } },
        { "start and end tag", "<TARNQUILL_XML Tooth=\"1\"></TARNQUILL_XML>", { 1, 0, 0, 0, 0 } },
        { "white space inside and in the end tag", "<TARNQUILL_XML Tooth=\"1\" >\n  \t</TARNQUILL_XML \n>", { 1, 0, 0, 0, 0 } },
        { "tag in lower case", "<tarnquill_xml Cage=\"3\"></tarnquill_xml>", { 0, 3, 0, 0, 0 } },
        { "tag in mixed case", "<Tarnquill_Xml Cage=\"3\"/>", { 0, 3, 0, 0, 0 } },
        { "no attributes", "<TARNQUILL_XML/>", { 0, 0, 0, 0, 0 } },
        { "no attributes, space", "<TARNQUILL_XML />", { 0, 0, 0, 0, 0 } },
        { "reversed order", "<TARNQUILL_XML Aspect=\"1.5\" Focus=\"0.5\" Aether=\"600\" Cage=\"7\" Tooth=\"-3\"/>", { -3, 7, 600, 0.5, 1.5 } },
        { "the first of a repeated attribute counts", "<TARNQUILL_XML Tooth=\"5\" Cage=\"2\" Tooth=\"7\" Cage=\"x\"/>", { 5, 2, 0, 0, 0 } },
        { "names differing in case are other attributes", "<TARNQUILL_XML tooth=\"40\" CAGE=\"3\" Cage=\"4\"/>", { 0, 4, 0, 0, 0 } },
        { "other attributes are ignored", "<TARNQUILL_XML a:b=\"1\" _x.y-z9=\"2\" Tooth=\"4\" Tooths=\"9\"/>", { 4, 0, 0, 0, 0 } },
        { "character references", "<TARNQUILL_XML Tooth=\"&#49;&#x32;.5\" Cage=\"&#x20;&#9;7\" Aether=\"&#x34;&#0000000053;5\"/>", { 12.5, 7, 455, 0, 0 } },
        { "predefined entities", "<TARNQUILL_XML Tooth=\"1&lt;2\" Cage=\"&amp;3\" Aether='&apos;' Focus=\"2&gt;&quot;\"/>", { 1, 0, 0, 2, 0 } },
        { "characters after the number", "<TARNQUILL_XML Tooth=\"12.5abc\" Cage=\"3 \xce\xa9>\" Aether=\"x\" Focus=\"1e\"/>", { 12.5, 3, 0, 1, 0 } },
        { "empty values", "<TARNQUILL_XML Tooth=\"\" Cage=''/>", { 0, 0, 0, 0, 0 } },
        { "quotes of the other kind inside", "<TARNQUILL_XML Tooth=\"'5'\" Cage='\"6\"' Aether=\"7'\"/>", { 0, 0, 7, 0, 0 } },
        { "non-finite and huge numbers", "<TARNQUILL_XML Tooth=\"nan\" Cage=\"-inf\" Aether=\"1e400\" Focus=\"5e-9999532699\" Aspect=\"-1e39\"/>", { notANumber, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0, -1e39 } },
        { "characters from every UTF-8 length", "<TARNQUILL_XML Tooth=\"1 \xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5\xf4\x8f\xbf\xbf\xef\xbf\xbd\"/>", { 1, 0, 0, 0, 0 } },
    };

    // References are resolved before the number is read: Tooth "&#49;&#x32;.5" becomes "12.5",
    // Cage "&#x20;&#9;7" becomes " \t7", where leading white space is skipped to give 7, and
    // Aether "&#x34;&#0000000053;5" becomes "455". A value that starts with a quote character or
    // '&' reads as 0, and "1e400" overflows to infinity.
    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.description);
        // readText takes the element text with no frame and no zero byte.
        const auto text = StateBlockReader::readText (row.text);
        ASSERT_TRUE (text.has_value());
        expectValues (*text, row.expected);

        // The framed form appends the zero byte, so it also checks that a byte after the text ends
        // the text and is not read as part of it.
        const auto block = readBlock (frame (row.text));
        ASSERT_TRUE (block.has_value());
        expectValues (*block, row.expected);
    }
}

// Anything but one well-formed element with attributes is refused as a whole.
TEST (StateBlockReader, RefusesEverythingElse)
{
    // The rows cover everything around the element other than white space and at most one leading
    // declaration, the tag name, which must match in letters but not in case while the end tag
    // must repeat the start tag's spelling, the attribute syntax, references and UTF-8. Leading
    // zeros pass at ten decimal digits in the accepted cases, but nine hex or thirteen decimal
    // digits are refused.
    const struct
    {
        const char* description;
        std::string text;
    } cases[] = {
        { "empty", "" },
        { "white space only", " \n\t" },
        { "not XML", "Tooth=1 Cage=2" },
        { "another tag", "<OTHER_XML Tooth=\"3\" Cage=\"5\"/>" },
        { "a longer tag", "<TARNQUILL_XMLS/>" },
        { "a shorter tag", "<TARNQUILL_XM/>" },
        { "a non-ASCII letter in the tag", "<TARNQU\xc4\xb1LL_XML/>" },
        { "gap after the less-than sign", "< TARNQUILL_XML/>" },
        { "child element", "<TARNQUILL_XML><TARNQUILL_XML/></TARNQUILL_XML>" },
        { "text content", "<TARNQUILL_XML>5</TARNQUILL_XML>" },
        { "reference as content", "<TARNQUILL_XML>&#32;</TARNQUILL_XML>" },
        { "CDATA", "<TARNQUILL_XML><![CDATA[x]]></TARNQUILL_XML>" },
        { "comment before", "<!-- c --><TARNQUILL_XML/>" },
        { "comment inside", "<TARNQUILL_XML><!-- c --></TARNQUILL_XML>" },
        { "comment after", "<TARNQUILL_XML/><!-- c -->" },
        { "document type", "<!DOCTYPE TARNQUILL_XML><TARNQUILL_XML/>" },
        { "processing instruction", "<?pi x?><TARNQUILL_XML/>" },
        { "processing instruction named like the declaration", "<?xml-stylesheet href=\"a\"?><TARNQUILL_XML/>" },
        { "processing instruction inside", "<TARNQUILL_XML><?x?></TARNQUILL_XML>" },
        { "processing instruction after", "<TARNQUILL_XML/><?x?>" },
        { "declaration after the element", "<TARNQUILL_XML/><?xml version=\"1.0\"?>" },
        { "two declarations", "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><TARNQUILL_XML/>" },
        { "declaration without version", "<?xml?><TARNQUILL_XML/>" },
        { "declaration with encoding first", "<?xml encoding=\"UTF-8\" version=\"1.0\"?><TARNQUILL_XML/>" },
        { "declaration version 2", "<?xml version=\"2.0\"?><TARNQUILL_XML/>" },
        { "declaration with another field", "<?xml version=\"1.0\" x=\"1\"?><TARNQUILL_XML/>" },
        { "declaration standalone maybe", "<?xml version=\"1.0\" standalone=\"maybe\"?><TARNQUILL_XML/>" },
        { "declaration not closed", "<?xml version=\"1.0\" <TARNQUILL_XML/>" },
        { "declaration too long", "<?xml version=\"1.0\" encoding=\"" + std::string (300, 'a') + "\"?><TARNQUILL_XML/>" },
        { "end tag of another name", "<TARNQUILL_XML></OTHER>" },
        { "end tag in another case", "<TARNQUILL_XML></tarnquill_xml>" },
        { "end tag missing", "<TARNQUILL_XML Tooth=\"1\">" },
        { "end tag not closed", "<TARNQUILL_XML></TARNQUILL_XML" },
        { "start tag not closed", "<TARNQUILL_XML Tooth=\"1\"" },
        { "text after the element", "<TARNQUILL_XML/>x" },
        { "two elements", "<TARNQUILL_XML/><TARNQUILL_XML/>" },
        { "byte order mark", "\xef\xbb\xbf<TARNQUILL_XML/>" },
        { "attribute without value", "<TARNQUILL_XML Tooth/>" },
        { "attribute without quotes", "<TARNQUILL_XML Tooth=1 Cage=\"2\"/>" },
        { "no space between attributes", "<TARNQUILL_XML Tooth=\"1\"Cage=\"2\"/>" },
        { "attribute name starting with a digit", "<TARNQUILL_XML 1Tooth=\"1\"/>" },
        { "value not closed", "<TARNQUILL_XML Tooth=\"1/>" },
        { "mismatched quotes", "<TARNQUILL_XML Tooth=\"1'/>" },
        { "less-than sign in a value", "<TARNQUILL_XML Tooth=\"<1\"/>" },
        { "bare ampersand", "<TARNQUILL_XML Tooth=\"1 & 2\"/>" },
        { "unknown entity", "<TARNQUILL_XML Tooth=\"&nbsp;1\"/>" },
        { "entity in capitals", "<TARNQUILL_XML Tooth=\"&AMP;1\"/>" },
        { "entity without semicolon", "<TARNQUILL_XML Tooth=\"&amp1\"/>" },
        { "empty character reference", "<TARNQUILL_XML Tooth=\"&#;1\"/>" },
        { "empty hex reference", "<TARNQUILL_XML Tooth=\"&#x;1\"/>" },
        { "reference to zero", "<TARNQUILL_XML Tooth=\"&#0;1\"/>" },
        { "reference to a control character", "<TARNQUILL_XML Tooth=\"&#x1F;1\"/>" },
        { "reference to a surrogate", "<TARNQUILL_XML Tooth=\"&#xD800;1\"/>" },
        { "reference to U+FFFE", "<TARNQUILL_XML Tooth=\"&#65534;1\"/>" },
        { "reference beyond U+10FFFF", "<TARNQUILL_XML Tooth=\"&#x110000;1\"/>" },
        { "decimal reference beyond U+10FFFF", "<TARNQUILL_XML Tooth=\"&#1114112;1\"/>" },
        { "huge reference", "<TARNQUILL_XML Tooth=\"&#99999999999;1\"/>" },
        { "hex reference with nine digits", "<TARNQUILL_XML Tooth=\"&#x000000031;\"/>" },
        { "decimal reference with thirteen digits", "<TARNQUILL_XML Tooth=\"&#0000000000049;\"/>" },
        { "hex reference with a capital X", "<TARNQUILL_XML Tooth=\"&#X31;\"/>" },
        { "reference without semicolon", "<TARNQUILL_XML Tooth=\"&#49\"/>" },
        { "reference cut off", "<TARNQUILL_XML Tooth=\"&#x" },
        { "reference with a letter", "<TARNQUILL_XML Tooth=\"&#4a;\"/>" },
        { "control character", "<TARNQUILL_XML Tooth=\"\x01"
                               "1\"/>" },
        { "form feed between attributes", "<TARNQUILL_XML\fTooth=\"1\"/>" },
        { "overlong slash", "<TARNQUILL_XML Tooth=\"\xc0\xaf\"/>" },
        { "overlong three bytes", "<TARNQUILL_XML Tooth=\"\xe0\x80\xaf\"/>" },
        { "overlong four bytes", "<TARNQUILL_XML Tooth=\"\xf0\x80\x80\xaf\"/>" },
        { "surrogate", "<TARNQUILL_XML Tooth=\"\xed\xa0\x80\"/>" },
        { "beyond U+10FFFF", "<TARNQUILL_XML Tooth=\"\xf4\x90\x80\x80\"/>" },
        { "five-byte lead", "<TARNQUILL_XML Tooth=\"\xf8\x88\x80\x80\x80\"/>" },
        { "invalid byte", "<TARNQUILL_XML Tooth=\"\xff\"/>" },
        { "lone continuation byte", "<TARNQUILL_XML Tooth=\"\x80\"/>" },
        { "sequence cut by the quote", "<TARNQUILL_XML Tooth=\"\xe2\x82\"/>" },
        { "sequence cut by the end", "<TARNQUILL_XML/>\xe2\x82" },
        { "U+FFFF", "<TARNQUILL_XML Tooth=\"\xef\xbf\xbf\"/>" },
    };

    // A refused text must be refused both bare and framed, so the frame never lets through a text
    // that readText rejects.
    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.description);
        EXPECT_FALSE (StateBlockReader::readText (row.text).has_value());
        EXPECT_FALSE (readBlock (frame (row.text)).has_value());
    }
}

// The frame as JUCE reads it: size above 8, the magic, a positive length cut to the data, the text
// ending at the first zero byte.
TEST (StateBlockReader, ReadsTheFrameAsJuceDoes)
{
    // good is 79 bytes: the 8-byte head, the 70 text bytes and the zero byte.
    const auto good = frame (defaultText);
    ASSERT_TRUE (readBlock (good).has_value());

    // A length field above the data is cut to the data, and a zero byte ends the text early.
    // Length 73 = 70 + 1 + 2 still ends the text at the zero. Length 69 drops the closing '>', and
    // the '>' that follows outside the length does not bring it back. Fields of zero, 0x80000000
    // and 0xffffffff are not positive as signed values, so they are refused.
    const struct
    {
        const char* description;
        std::string block;
        bool accepted;
    } cases[] = {
        { "without its zero byte", frame (defaultText, 70), true },
        { "length field beyond the data", frame (defaultText, 1000) + '\0', true },
        { "largest length field", frame (defaultText, 0x7fffffffu), true },
        { "bytes after the zero byte", good + "<garbage \xff", true },
        { "zero byte before the length ends", frame (defaultText + '\0' + "\xff\xfe", 73), true },
        { "length field cuts the text", frame (defaultText, 69) + ">", false },
        { "zero byte inside the text", frame (defaultText.substr (0, 30) + '\0' + defaultText.substr (30)), false },
        { "length field zero", frame (defaultText, 0), false },
        { "negative length field", frame (defaultText, 0x80000000u), false },
        { "length field -1", frame (defaultText, 0xffffffffu), false },
        { "wrong magic", "\x57" + good.substr (1), false },
        { "magic in big-endian order", "\x21\x32\x43\x56" + good.substr (4), false },
        { "nothing after the head", good.substr (0, 8), false },
        { "a zero byte after the head", good.substr (0, 8) + '\0', false },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.description);
        EXPECT_EQ (readBlock (row.block).has_value(), row.accepted);
    }

    // A null pointer is refused even with a size, 79, that matches good.
    EXPECT_FALSE (StateBlockReader::read (nullptr, 79).has_value());
    EXPECT_FALSE (StateBlockReader::read (good.data(), -79).has_value());
    // Negative and zero sizes are refused before any byte is looked at.
    EXPECT_FALSE (StateBlockReader::read (good.data(), 0).has_value());
}

// No block cut short is read: every prefix of the default block is refused, down to the one without
// its zero byte.
TEST (StateBlockReader, RefusesTheDefaultBlockCutAtEveryLength)
{
    const auto block = frame (defaultText);

    // Lengths 0 to 8 hold no text at all. From 9 to 77 the field of 70 is cut to the data, leaving
    // an unfinished element, so only length 78, the whole text without its zero byte, is accepted.
    for (size_t length = 0; length < block.size(); ++length)
    {
        const bool wholeText = length == block.size() - 1;
        EXPECT_EQ (StateBlockReader::read (block.data(), (int) length).has_value(), wholeText) << length;

        // The same prefix with a length field that matches it, and with its own zero byte.
        if (length > 8)
        {
            // block.substr (8, length - 8) is the first length - 8 text bytes, framed with a
            // matching length and a zero byte; only the full 70 bytes, at length 78, form an
            // element.
            EXPECT_EQ (readBlock (frame (block.substr (8, length - 8))).has_value(), wholeText) << length;
        }
    }
}

// Text up to the limit is read; one byte more is refused, however long the block.
TEST (StateBlockReader, RefusesTextBeyondTheLimit)
{
    // limit - defaultText.size() is a size_t, so the test requires maxTextBytes to be at least 70;
    // a smaller limit would wrap around to a huge padding.
    const auto limit = StateBlockReader::maxTextBytes;
    // The padding is trailing white space, which the reader accepts after the element, so atLimit
    // is valid text of exactly maxTextBytes bytes.
    const auto atLimit = defaultText + std::string (limit - defaultText.size(), ' ');
    const auto beyondLimit = atLimit + ' ';

    EXPECT_TRUE (readBlock (frame (atLimit)).has_value());
    // A length field of 0x7fffffff is cut to the data, so the limit applies to the text itself and
    // not to the field.
    EXPECT_TRUE (readBlock (frame (atLimit, 0x7fffffffu)).has_value());
    EXPECT_FALSE (readBlock (frame (beyondLimit)).has_value());
    EXPECT_FALSE (readBlock (frame (beyondLimit, 0x7fffffffu)).has_value());
    // Text that goes past the limit is refused even when the block carries a full MiB more, so the
    // reader does not truncate at the limit and then accept.
    EXPECT_FALSE (readBlock (frame (beyondLimit + std::string (1 << 20, ' '))).has_value());

    // A long block whose text ends early is only as long as its text.
    EXPECT_TRUE (readBlock (frame (defaultText) + std::string (1 << 20, 'x')).has_value());
}

// Whatever the processor writes reads back as the same values.
TEST (StateBlockReader, ReadsBackWhatTheWriterWrites)
{
    // Two rows hold floats widened to double, as the processor stores them. The last row reaches
    // down to -1e-300 and up to the largest finite double. expectValues demands exact equality, so
    // the writer must emit enough digits for each of these to read back unchanged.
    const SavedState::Values cases[] = {
        { 0, 16, 455, 1, 1 },
        { -135, 1, 8008, 0, 2 },
        { (double) -33.3f, (double) 16.5f, 4321.25, (double) 0.3f, (double) 1.99f },
        { (double) 0.00001f, 1e20, -1e-300, 3.0000152587890625, 1.7976931348623157e308 },
    };

    for (const auto& values : cases)
    {
        // The text comes from the writer, not by hand, and SCOPED_TRACE shows it when a value
        // reads back changed.
        const auto text = SavedState::elementText (values);
        SCOPED_TRACE (text);
        const auto read = readBlock (frame (text));
        ASSERT_TRUE (read.has_value());
        expectValues (*read, values);
    }
}
