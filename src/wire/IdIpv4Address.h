#pragma once

// IPv4 addresses as dotted text: the one parser and the one formatter.
// Addresses as numbers are in host byte order throughout.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Four dot-separated whole numbers 0 to 255 with nothing before, between or
// after them. Each number is read as decimal even with leading zeros
// ("010.001.1.1" is 10.1.1.1), where inet_aton would read octal and
// inet_pton would refuse. Nothing for other text.
std::optional<std::uint32_t> IdParseDottedQuad(std::string_view text);

// Decimal numbers without leading zeros, joined by dots.
std::string IdFormatDottedQuad(std::uint32_t address);
