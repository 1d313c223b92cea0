// Where saved games live: the folder command creates it and both file
// dialogs start in it.
#pragma once

#include <filesystem>

namespace lampo {

// "c:\Lampo_5" on Windows, Lampo_5 in the user's home folder elsewhere.
std::filesystem::path CartellaPartite();

}  // namespace lampo
