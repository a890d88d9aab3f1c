// Code page 1257 conversion and case mapping.
#include "core/text/Cp1257.h"

#include <array>

namespace lindar {
namespace {

// clang-format off
// Code point of every byte; 0xFFFD marks the twelve bytes the code page leaves undefined.
constexpr std::array<char16_t, 256> kToUnicode = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
    0xFFFD, 0x2030, 0xFFFD, 0x2039, 0xFFFD, 0x00A8, 0x02C7, 0x00B8,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0xFFFD, 0x203A, 0xFFFD, 0x00AF, 0x02DB, 0xFFFD,
    0x00A0, 0xFFFD, 0x00A2, 0x00A3, 0x00A4, 0xFFFD, 0x00A6, 0x00A7,
    0x00D8, 0x00A9, 0x0156, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00C6,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00F8, 0x00B9, 0x0157, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00E6,
    0x0104, 0x012E, 0x0100, 0x0106, 0x00C4, 0x00C5, 0x0118, 0x0112,
    0x010C, 0x00C9, 0x0179, 0x0116, 0x0122, 0x0136, 0x012A, 0x013B,
    0x0160, 0x0143, 0x0145, 0x00D3, 0x014C, 0x00D5, 0x00D6, 0x00D7,
    0x0172, 0x0141, 0x015A, 0x016A, 0x00DC, 0x017B, 0x017D, 0x00DF,
    0x0105, 0x012F, 0x0101, 0x0107, 0x00E4, 0x00E5, 0x0119, 0x0113,
    0x010D, 0x00E9, 0x017A, 0x0117, 0x0123, 0x0137, 0x012B, 0x013C,
    0x0161, 0x0144, 0x0146, 0x00F3, 0x014D, 0x00F5, 0x00F6, 0x00F7,
    0x0173, 0x0142, 0x015B, 0x016B, 0x00FC, 0x017C, 0x017E, 0x02D9,};
// clang-format on

struct ReverseTable {
    // Indexed by code point below 0x2200 (the code page's highest is U+2122); 0 means "none".
    std::array<unsigned char, 0x2200> bytes{};
    // Inverts kToUnicode. Byte 0 is left out because 0 stands for an empty slot, which is why
    // UnicodeToCp1257 answers U+0000 before it looks here.
    constexpr ReverseTable() {
        for (int b = 255; b > 0; --b) {
            // U+FFFD is skipped since it names no byte and, as an index, lies past the 0x2200
            // slots.
            if (kToUnicode[b] != 0xFFFD) bytes[kToUnicode[b]] = static_cast<unsigned char>(b);
        }
    }
};
constexpr ReverseTable kFromUnicode;

// Two full 256-entry tables, so a case change is one lookup by byte. The constructor starts from
// identity and then overwrites the paired letters.
struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    constexpr CaseTables() {
        // Bytes that no pair touches, such as digits, 0xDF and 0xFF, keep mapping to themselves.
        for (int b = 0; b < 256; ++b) upper[b] = lower[b] = static_cast<unsigned char>(b);
        auto pair = [this](int up, int low) {
            upper[low] = static_cast<unsigned char>(up);
            lower[up] = static_cast<unsigned char>(low);
        };
        for (int b = 'a'; b <= 'z'; ++b) pair(b - 0x20, b);
        // The upper half pairs 0xC0..0xDE with 0xE0..0xFE, except the signs × (0xD7) and ÷ (0xF7).
        for (int b = 0xE0; b <= 0xFE; ++b) {
            // Byte 0xE4 gives the pair 0xC4 and 0xE4. Without the exception × would lower to ÷.
            if (b != 0xF7) pair(b - 0x20, b);
        }
        // These three pairs lie 0x10 apart, not 0x20, so the loop above can't reach them.
        pair(0xA8, 0xB8);  // Ø ø
        pair(0xAA, 0xBA);  // Ŗ ŗ
        pair(0xAF, 0xBF);  // Æ æ
    }
};
constexpr CaseTables kCase;

// Picks the shortest UTF-8 form by range: the first byte carries the length marker and the top
// bits, each later byte six more bits.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: 0x20AC >> 12 is 2, the middle six bits are 0x02 and the low six
        // 0x2C.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i; returns U+FFFD for a malformed one.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    // Needs i < text.size(). The lead byte is consumed even when it is bad, so loops over a text
    // always advance.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra;
    char32_t cp;
    // C0 and C1 could only start overlong two-byte forms, so they are refused here and the
    // overlong check below needs no two-byte case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return 0xFFFD;
        const auto next = static_cast<unsigned char>(text[i]);
        // The byte that breaks a sequence is not consumed: in M E4 r t, the r fails here and the
        // next call decodes it as a letter of its own.
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (next & 0x3F);
        ++i;
    }
    // E0 80 AF, for instance, decodes to 0x2F, which is below 0x800.
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    // F4 90 80 80 gives 0x110000 and ED A0 80 gives the surrogate 0xD800. By now i has passed the
    // whole sequence, so each yields a single U+FFFD.
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

}  // namespace

char32_t Cp1257ToUnicode(unsigned char byte) { return kToUnicode[byte]; }

char UnicodeToCp1257(char32_t codePoint) {
    if (codePoint == 0) return '\0';
    // Guards the index, and also turns the U+FFFD of DecodeUtf8 into '?'.
    if (codePoint >= kFromUnicode.bytes.size()) return '?';
    const unsigned char b = kFromUnicode.bytes[codePoint];
    return b == 0 ? '?' : static_cast<char>(b);
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Kept so that the bytes just read can be compared with the three that spell U+FFFD.
        const std::size_t start = i;
        // U+FFFD is what DecodeUtf8 gives for a fault, and also the character itself when it is written.
        if (DecodeUtf8(text, i) == 0xFFFD && text.substr(start, i - start) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

std::string Cp1257ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    // Without the cast, a byte from 0x80 up would be a negative index where char is signed.
    for (char c : text) AppendUtf8(out, kToUnicode[static_cast<unsigned char>(c)]);
    return out;
}

std::string Utf8ToCp1257(std::string_view text) {
    std::string out;
    // Enough for any input, since each pass consumes at least one byte and adds exactly one.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out += UnicodeToCp1257(DecodeUtf8(text, i));
    return out;
}

char UpperCase(char c) { return static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]); }
char LowerCase(char c) { return static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]); }

std::string UpperCase(std::string_view text) {
    std::string out(text);
    // The char argument selects the one-byte overload, so this is no recursion, and the length
    // stays the same.
    for (char& c : out) c = UpperCase(c);
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerCase(c);
    return out;
}

}  // namespace lindar
