#pragma once

// The built-in country-name tables (the shop settings' country lists).
struct CountryNameRow
{
    const char *code; // two upper-case letters
    const char *name; // UTF-8
};

extern const CountryNameRow englishCountryNames[];
extern const CountryNameRow frenchCountryNames[];
extern const int countryNameRowCount;
