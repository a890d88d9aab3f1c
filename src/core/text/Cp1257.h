// Code page 1257 (Baltic) text: conversion to and from UTF-8 and the case mapping of that code page.
#pragma once

#include <string>
#include <string_view>

namespace lindar {

// The Unicode code point of a code page 1257 byte; U+FFFD for the bytes the code page leaves undefined.
char32_t Cp1257ToUnicode(unsigned char byte);

// The code page 1257 byte of a code point, or '?' when the code page has none for it.
char UnicodeToCp1257(char32_t codePoint);

// Converts code page 1257 text to UTF-8; undefined bytes become U+FFFD.
std::string Cp1257ToUtf8(std::string_view text);

// Converts UTF-8 text to code page 1257; characters the code page lacks and malformed sequences become '?'.
std::string Utf8ToCp1257(std::string_view text);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Shorthand for the model's texts written in the sources as UTF-8 literals.
inline std::string Cp(std::string_view utf8) { return Utf8ToCp1257(utf8); }

// Upper and lower case as the platform maps them in code page 1257 (ASCII letters, the Latin letters with
// diacritics of the upper half, Ø/ø, Ŗ/ŗ, Æ/æ); other bytes are returned unchanged.
char UpperCase(char c);
char LowerCase(char c);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

}  // namespace lindar
