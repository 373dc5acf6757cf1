// The text a cell that holds a value rather than text reads as, so that a
// number, a date or a truth value is an item like any text: the same value
// gives the same text whichever format the workbook is saved in, and the
// number 7157 reads as the text "7157" does. Used by every workbook reader.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorv {

// A short text kept in place, so that a sheet of numbers costs no allocation
// per cell. The longest is a negative number in scientific notation
// ("-1.23456789012346E-308", 22 characters).
class ValueText {
public:
    static constexpr std::size_t kCapacity = 32;

    std::string_view view() const { return {chars_.data(), size_}; }
    void Append(std::string_view text);
    void Append(char c) { chars_[size_++] = c; }
    // A non-negative `value` in decimal, zero-padded to `width` digits.
    void AppendDigits(std::int64_t value, int width = 1);

private:
    std::array<char, kCapacity> chars_{};
    std::size_t size_ = 0;
};

inline constexpr std::string_view kTrueText = "TRUE";
inline constexpr std::string_view kFalseText = "FALSE";

// A number as a spreadsheet's General format shows it in a column wide enough:
// whole numbers below 10^15 as their digits (7157, 1000000); other numbers in
// the shortest form that reads back as the same value, rounded to 15
// significant digits where it needs more (0.1 + 0.2 reads 0.3, as
// spreadsheets show it), in plain digits from 0.0001 up to below 10^15 and in
// scientific notation outside (1E+16, 1.5E-07, 1.23456789012346E+20): the
// rule of C's %g at 15 digits, with the exponent written as spreadsheets
// write it, E, its sign and at least two digits. Negative zero reads 0.
// nullopt for infinity and NaN, which no cell holds.
std::optional<ValueText> NumberText(double value);

// True for a number written as General shows it already: up to 15 digits
// without a leading zero, perhaps after a minus (but not "-0"). Most numbers
// in lists are such IDs; they need no round trip through a double.
bool ReadsAsWritten(std::string_view number);

// A decimal number as the files write one (xsd:double: "7157", "-1.5E-7",
// "+.5"; blanks around it allowed); nullopt for anything else.
std::optional<double> ParseNumber(std::string_view text);

// Dates and times read as ISO 8601, rounded to the nearest second:
//  - a date: 2024-03-01; with a time of day: 2024-03-01 14:30, and
//    2024-03-01 14:30:05 when the seconds are not zero;
//  - a time (the value of a format without a day, month or year, or an .ods
//    time): 14:30:00, always with seconds; past a day it goes on counting
//    hours (36:00:00), as a duration does, so that no two values read alike;
//    a negative one starts with '-'.
enum class DateSystem : std::uint8_t {
    From1900,  // serial 1 is 1900-01-01; 60 is the 1900-02-29 spreadsheets keep from old files
    From1904,  // serial 0 is 1904-01-01
};
enum class DateKind : std::uint8_t { Date, Time };

// A serial date (days since the system's start, the time of day as the
// fraction). nullopt where the serial is no date, which then reads as its
// number: below the system's first day or past 9999-12-31. In the 1900 system
// a serial below 1 has no day (spreadsheets show day 0 of January 1900) and
// reads as its time.
std::optional<ValueText> SerialDateText(double serial, DateKind kind, DateSystem system);

// An ISO 8601 date or date and time as .ods and .xlsx store them
// ("2024-03-01", "2024-03-01T14:30:00.5"); nullopt when it is none.
std::optional<ValueText> IsoDateText(std::string_view iso);
// An ISO 8601 duration as .ods stores a time ("PT14H30M00S", "-PT1H",
// "P1DT2H"); nullopt when it is none (years and months have no fixed length).
std::optional<ValueText> IsoDurationText(std::string_view iso);

}  // namespace quorv
