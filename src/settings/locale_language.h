#pragma once
// The interface language a fresh installation starts with, from the locale.

#include <initializer_list>
#include <string>

namespace korv::app {

// The country of the first of the environment variables that is set: the
// two letters after its first "_", upper case; empty when there is none.
std::string LocaleCountryFrom(std::initializer_list<const char*> variables);
// LC_ALL, else LC_ADDRESS, else LANG: the two letters after the first "_",
// upper case; empty when there is none.
std::string GetLocaleCountry();
// RU, BY, KZ, AM, AZ, KG, UZ, TJ, TM, MD.
bool IsRussianLocaleCountry(const std::string& country);
// "Russian.ini" or "English.ini".
std::string PickLanguageFile();

}  // namespace korv::app
