// Texts of the rules and of the record are Windows-1252 bytes. These convert
// them to and from UTF-8 at the edges of the program.
#pragma once

#include <string>
#include <string_view>

namespace lampo {

std::string Cp1252DaUtf8(std::string_view utf8);  // unrepresentable -> "?"
std::string Utf8DaCp1252(std::string_view cp1252);

}  // namespace lampo
