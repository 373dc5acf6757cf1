/*
 * Writes numbers, spreadsheet serial dates and ISO dates or durations as short texts, and parses
 * numbers from text. Both kinds of date are rounded to whole seconds, split into a day number and
 * a second of the day, and written by DateAndTimeText; durations meet in DurationText. An empty
 * optional means that the value has no such text or the input was not understood.
 */
#include "platform/workbook/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quorv {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Past it a duration would need more hours than anyone keeps in a cell; such
// a value reads as its number.
constexpr double kMaxDurationSeconds = 1e15;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and
// back (Howard Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // January and February count as the end of the year before, which puts the leap day last in
    // the year.
    y -= m <= 2;
    // Division rounds toward zero, so negative years are shifted first: year -1 belongs to era -1,
    // not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The fraction gives the days before a month counted from March: for April (153 * 1 + 2) / 5
    // is 31, the length of March.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and doe is 135080; 584388 +
    // 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

Civil CivilFromDays(std::int64_t z)
{
    z += 719468;
    // Rounds down for negative days, so that doe stays within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365; without that the last days of an era would
    // fall in a year 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

int DaysInMonth(std::int64_t year, int month)
{
    // The month must be 1 to 12, since it indexes the table. By the leap rule February has 29 days
    // in 2000 but 28 in 1900.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

void AppendClock(ValueText& text, std::int64_t hours, std::int64_t secondsOfHour, bool withSeconds)
{
    // Two digits are a minimum, so durations of 100 hours and more keep all their digits.
    text.AppendDigits(hours, 2);
    text.Append(':');
    text.AppendDigits(secondsOfHour / 60, 2);
    if (withSeconds) {
        text.Append(':');
        text.AppendDigits(secondsOfHour % 60, 2);
    }
}

std::optional<ValueText> DurationText(double seconds)
{
    if (!std::isfinite(seconds) || std::abs(seconds) >= kMaxDurationSeconds)
        return std::nullopt;
    // The limit above keeps the value within 64 bits. The sign is taken after rounding, so -0.4
    // seconds gives 00:00:00 without a minus. 90061.4 seconds gives 25:01:01.
    const std::int64_t rounded = std::llround(seconds);
    ValueText text;
    if (rounded < 0)
        text.Append('-');
    const std::int64_t s = std::abs(rounded);
    AppendClock(text, s / 3600, s % 3600, true);
    return text;
}

// A day and a time of it in whole seconds (0 .. 86399).
std::optional<ValueText> DateAndTimeText(const Civil& date, std::int64_t secondOfDay)
{
    if (date.year < 1 || date.year > 9999)
        return std::nullopt;
    ValueText text;
    text.AppendDigits(date.year, 4);
    text.Append('-');
    text.AppendDigits(date.month, 2);
    text.Append('-');
    text.AppendDigits(date.day, 2);
    // Midnight is left out, so a plain date stays a date. Seconds appear only when they are not
    // zero: 34200 gives 09:30 and 34215 gives 09:30:15.
    if (secondOfDay != 0) {
        text.Append(' ');
        AppendClock(text, secondOfDay / 3600, secondOfDay % 3600, secondOfDay % 60 != 0);
    }
    return text;
}

// Digits at `text[i]`, at least `least` and at most `most` of them, into
// `value`; false when there are fewer.
bool Digits(std::string_view text, std::size_t& i, std::size_t least, std::size_t most, std::int64_t& value)
{
    // The position moves past the digits read even when they are too few, so a caller that wants
    // to try something else must restore it.
    const std::size_t start = i;
    value = 0;
    while (i < text.size() && i - start < most && text[i] >= '0' && text[i] <= '9')
        value = value * 10 + (text[i++] - '0');
    return i - start >= least;
}

bool Expect(std::string_view text, std::size_t& i, char c)
{
    // The position stays put on a mismatch, which lets callers use this to test for an optional
    // part.
    if (i >= text.size() || text[i] != c)
        return false;
    ++i;
    return true;
}

// Seconds with an optional fraction ("05", "05.25").
bool Seconds(std::string_view text, std::size_t& i, std::size_t least, double& seconds)
{
    std::int64_t whole = 0;
    if (!Digits(text, i, least, 15, whole))
        return false;
    seconds = static_cast<double>(whole);
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        const std::size_t start = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            seconds += (text[i] - '0') * scale;
        // A point must be followed by a digit, so "5." is refused.
        if (i == start)
            return false;
    }
    return true;
}

}  // namespace

void ValueText::Append(std::string_view text)
{
    // Adds behind what is already there; chars_ must have room for the longest form written here.
    for (const char c : text)
        chars_[size_++] = c;
}

void ValueText::AppendDigits(std::int64_t value, int width)
{
    // Twenty places hold any 64-bit value. The value must not be negative; callers write the sign
    // themselves. The digits come out last first and are then appended in reverse: 7 with width 2
    // gives 07, and 123 gives 123.
    std::array<char, 20> digits{};
    int count = 0;
    do {
        digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int pad = count; pad < width; ++pad)
        Append('0');
    while (count > 0)
        Append(digits[static_cast<std::size_t>(--count)]);
}

std::optional<ValueText> NumberText(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    ValueText text;
    // Negative zero compares equal too, so it is written without a sign.
    if (value == 0) {
        text.Append('0');
        return text;
    }
    // Whole numbers of up to 15 digits need no rounding and skip the scientific form.
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        std::array<char, 24> digits{};
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<std::int64_t>(value));
        text.Append(std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())));
        return text;
    }

    // The shortest digits that read back as the value, in scientific form
    // ("-1.5e-07"), then split into sign, digits and exponent.
    std::array<char, 40> scientific{};
    std::array<char, 20> digits{};
    std::size_t count = 0;
    int exponent = 0;
    bool negative = false;
    // Runs once or twice, and sets all its results anew each time. "-1.5e-07" gives a minus, the
    // digits 15 and the exponent -7. from_chars takes no plus sign, so that one is stepped over.
    // Trailing zeros go, but one digit stays.
    const auto split = [&](std::to_chars_result written) {
        const char* p = scientific.data();
        negative = *p == '-';
        p += negative;
        count = 0;
        for (; *p != 'e'; ++p)
            if (*p != '.' && count < digits.size())
                digits[count++] = *p;
        std::from_chars(p + 1 + (p[1] == '+'), written.ptr, exponent);
        while (count > 1 && digits[count - 1] == '0')
            --count;
    };
    split(std::to_chars(scientific.data(), scientific.data() + scientific.size(), value, std::chars_format::scientific));
    // More than 15 digits are rounded to 15, one before the point and 14 after. The sum 0.1 + 0.2
    // reads 0.30000000000000004, becomes 3.00000000000000e-01 here and ends as 0.3.
    if (count > 15)
        split(std::to_chars(scientific.data(), scientific.data() + scientific.size(), value,
                            std::chars_format::scientific, 14));

    if (negative)
        text.Append('-');
    const std::string_view all(digits.data(), count);
    // 0.0001 has the exponent -4 and is written out; 0.00001 becomes 1E-05.
    if (exponent < -4 || exponent >= 15) {
        text.Append(all[0]);
        if (count > 1) {
            text.Append('.');
            text.Append(all.substr(1));
        }
        text.Append('E');
        text.Append(exponent < 0 ? '-' : '+');
        text.AppendDigits(std::abs(exponent), 2);
    } else if (exponent >= 0) {
        // For 12.5 the digits are 125 and the exponent 1, so two of them stand before the point.
        // Zeros fill up when rounding left fewer: 123456789012340.1 keeps 14 digits and gets its
        // last 0 here.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        for (std::size_t i = 0; i < whole; ++i)
            text.Append(i < count ? all[i] : '0');
        if (count > whole) {
            text.Append('.');
            text.Append(all.substr(whole));
        }
    } else {
        text.Append("0.");
        // For 0.00125 the exponent is -3, which puts two zeros between the point and the digits.
        for (int i = -1; i > exponent; --i)
            text.Append('0');
        text.Append(all);
    }
    return text;
}

bool ReadsAsWritten(std::string_view number)
{
    // Accepts only whole numbers that NumberText would give back unchanged. Empty text, "-", "-0",
    // "007", a plus sign and more than 15 digits are refused.
    const std::size_t sign = !number.empty() && number[0] == '-';
    const std::size_t digits = number.size() - sign;
    if (digits == 0 || digits > 15 || (number[sign] == '0' && (digits > 1 || sign)))
        return false;
    for (std::size_t i = sign; i < number.size(); ++i)
        if (number[i] < '0' || number[i] > '9')
            return false;
    return true;
}

std::optional<double> ParseNumber(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars takes neither leading blanks nor a plus sign, so both are removed first. The look
    // at the next character keeps "+-5" from being read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12abc" fails. from_chars also reads "inf" and "nan",
    // which the last test refuses.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<ValueText> SerialDateText(double serial, DateKind kind, DateSystem system)
{
    // A time may run past a day: 1.5 gives 36:00:00.
    if (kind == DateKind::Time)
        return DurationText(serial * kSecondsPerDay);
    // Below the first day, or far past the last one (checked exactly below).
    if (!(serial >= 0 && serial < 4e6))
        return std::nullopt;
    // NaN fails the range test above as well, so the product is bounded. Rounding before the split
    // carries into the day: 1.9999999 gives 172800 seconds, which is day 2 at midnight.
    const std::int64_t seconds = std::llround(serial * kSecondsPerDay);
    const std::int64_t days = seconds / kSecondsPerDay;
    const std::int64_t secondOfDay = seconds % kSecondsPerDay;
    if (system == DateSystem::From1904)
        return DateAndTimeText(CivilFromDays(DaysFromCivil(1904, 1, 1) + days), secondOfDay);
    // Day 0 has no date in this system, so only the time is shown: 0.5 gives 12:00:00.
    if (days == 0)
        return DurationText(static_cast<double>(secondOfDay));
    // Written directly, since the calendar functions cannot produce a day that does not exist.
    if (days == 60)
        return DateAndTimeText({1900, 2, 29}, secondOfDay);
    // Serial 1 is 1900-01-01; past the 29th of February that never was, each
    // serial is a day less.
    const std::int64_t zero = DaysFromCivil(1899, 12, days < 60 ? 31 : 30);
    // Serial 59 gives 1900-02-28 and serial 61 gives 1900-03-01.
    return DateAndTimeText(CivilFromDays(zero + days), secondOfDay);
}

std::optional<ValueText> IsoDateText(std::string_view iso)
{
    std::size_t i = 0;
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    // The tests run from left to right, each part starting where the last one stopped. The month
    // is checked before DaysInMonth uses it as an index.
    if (!Digits(iso, i, 4, 4, year) || !Expect(iso, i, '-') || !Digits(iso, i, 2, 2, month) || !Expect(iso, i, '-') ||
        !Digits(iso, i, 2, 2, day) || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, static_cast<int>(month)))
        return std::nullopt;
    double seconds = 0;
    if (i < iso.size()) {
        std::int64_t hour = 0;
        std::int64_t minute = 0;
        if (!Expect(iso, i, 'T') || !Digits(iso, i, 2, 2, hour) || !Expect(iso, i, ':') ||
            !Digits(iso, i, 2, 2, minute) || !Expect(iso, i, ':') || !Seconds(iso, i, 2, seconds) || hour > 23 ||
            minute > 59 || seconds >= 60)
            return std::nullopt;
        // A zone, which says where the time was taken, not which day it is.
        if (i < iso.size() && iso[i] == 'Z')
            ++i;
        else if (i < iso.size() && (iso[i] == '+' || iso[i] == '-')) {
            // The offset is checked for its form and then dropped: 10:00:00+02:00 stays 10:00.
            std::int64_t zoneHour = 0;
            std::int64_t zoneMinute = 0;
            ++i;
            if (!Digits(iso, i, 2, 2, zoneHour) || !Expect(iso, i, ':') || !Digits(iso, i, 2, 2, zoneMinute))
                return std::nullopt;
        }
        if (i != iso.size())
            return std::nullopt;
        seconds += static_cast<double>(hour * 3600 + minute * 60);
    }
    // A fraction can round up into the next day: 2024-12-31T23:59:59.7 becomes 2025-01-01.
    const std::int64_t total =
        DaysFromCivil(year, static_cast<int>(month), static_cast<int>(day)) * kSecondsPerDay + std::llround(seconds);
    // Rounds down for times before 1970: a total of -1 gives day -1 and second 86399, not day 0
    // and a negative second.
    const std::int64_t days = total / kSecondsPerDay - (total % kSecondsPerDay < 0);
    return DateAndTimeText(CivilFromDays(days), total - days * kSecondsPerDay);
}

std::optional<ValueText> IsoDurationText(std::string_view iso)
{
    std::size_t i = 0;
    const bool negative = Expect(iso, i, '-');
    if (!Expect(iso, i, 'P'))
        return std::nullopt;
    double seconds = 0;
    bool any = false;
    std::int64_t value = 0;
    // Digits straight after the P must be days, so "P5" and "P1Y" are refused.
    if (Digits(iso, i, 1, 15, value)) {
        if (!Expect(iso, i, 'D'))
            return std::nullopt;
        seconds += static_cast<double>(value) * kSecondsPerDay;
        any = true;
    }
    // Each of hours, minutes and seconds may be left out; what is there
    // comes in that order.
    if (Expect(iso, i, 'T')) {
        bool anyTime = false;
        // The position after the last part accepted. In "PT30M" the try for hours reads 30 but
        // finds no H, so it goes back here and reads 30 again as minutes.
        std::size_t mark = i;
        if (Digits(iso, i, 1, 15, value) && Expect(iso, i, 'H')) {
            seconds += static_cast<double>(value) * 3600;
            anyTime = true;
            mark = i;
        }
        i = mark;
        if (Digits(iso, i, 1, 15, value) && Expect(iso, i, 'M')) {
            seconds += static_cast<double>(value) * 60;
            anyTime = true;
            mark = i;
        }
        i = mark;
        double part = 0;
        if (Seconds(iso, i, 1, part) && Expect(iso, i, 'S')) {
            seconds += part;
            anyTime = true;
            mark = i;
        }
        i = mark;
        // A T must be followed by at least one part.
        if (!anyTime)
            return std::nullopt;
        any = true;
    }
    // Refuses a bare "P" and anything left over.
    if (!any || i != iso.size())
        return std::nullopt;
    // The sign applies to the whole sum. "P1DT2H30M" adds up to 95400 seconds and gives 26:30:00.
    return DurationText(negative ? -seconds : seconds);
}

}  // namespace quorv
