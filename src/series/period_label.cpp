/*
 * Reads the service's period codes and the period labels of CSV downloads into TPeriod values, and
 * writes and reads the "2021-01" month code. ReadPeriodCode and ReadPeriodLabel both trim, take
 * off up to two provisional stars and trim again before parsing. The label reader then lower-cases
 * a copy and tries, in order, a bare service code, the "2021-01" form and one to three
 * blank-separated words. Every failure gives a default TPeriod, whose Kind is Invalid.
 */
#include "series/period_label.h"

#include <array>
#include <string>
#include <vector>

#include "common/rounding.h"

namespace pc::series {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only ASCII letters change, so the bytes of accented letters in Windows-1252 or UTF-8 pass
// through as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Blank bytes: space, tab, line ends and the no-break space of
// Windows-1252 (0xA0).
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || static_cast<unsigned char>(c) == 0xA0;
}

// The text without blanks around it; the UTF-8 no-break space (C2 A0) counts
// as a blank too.
std::string_view Trim(std::string_view text) {
  // At the front, single blank bytes and the two-byte C2 A0 pair are taken off in any mix until
  // neither is left.
  for (;;) {
    if (!text.empty() && IsBlank(text.front())) {
      text.remove_prefix(1);
    } else if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
               static_cast<unsigned char>(text[1]) == 0xA0) {
      text.remove_prefix(2);
    } else {
      break;
    }
  }
  for (;;) {
    if (!text.empty() && IsBlank(text.back())) {
      // A trailing 0xA0 may be the second byte of a UTF-8 no-break space.
      const bool utf8 = static_cast<unsigned char>(text.back()) == 0xA0 && text.size() >= 2 &&
                        static_cast<unsigned char>(text[text.size() - 2]) == 0xC2;
      // Taking off both bytes of a trailing C2 A0 avoids leaving a lone 0xC2 at the end.
      text.remove_suffix(utf8 ? 2 : 1);
    } else {
      break;
    }
  }
  return text;
}

// Takes one or two trailing "*" off the trimmed text; false when there are
// more than two.
bool TakeProvisionalMark(std::string_view& text, bool& provisional) {
  std::size_t stars = 0;
  // Stars are counted before the text is trimmed again, so "2021 januari *" reads as provisional,
  // while "***" fails the whole read rather than leaving stars in the text.
  while (!text.empty() && text.back() == '*') {
    text.remove_suffix(1);
    ++stars;
  }
  if (stars > 2) return false;
  provisional = stars > 0;
  text = Trim(text);
  return true;
}

// A number of only digits (at most four); -1 otherwise.
int SmallNumber(std::string_view text) {
  // The four-digit cap keeps the value at most 9999, so the sum cannot overflow.
  if (text.empty() || text.size() > 4) return -1;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A year of four digits in 1981..2100; 0 otherwise.
int YearOf(std::string_view text) {
  if (text.size() != 4) return 0;
  const int year = SmallNumber(text);
  return (year >= kFirstYear && year <= kLastYear) ? year : 0;
}

TPeriod MonthPeriod(int year, int month, bool provisional) {
  const TMonthKey key = MonthKeyOfYearMonth(year, month);
  // A key of 0 from MonthKeyOfYearMonth makes the period Invalid.
  if (key == 0) return {};
  return {TPeriodKind::Month, key, provisional};
}

TPeriod QuarterPeriod(int year, int quarter, bool provisional) {
  if (quarter < 1 || quarter > 4) return {};
  // A quarter is keyed by its first month: quarter 3 gives 3 * 2 + 1 = month 7.
  const TMonthKey key = MonthKeyOfYearMonth(year, 3 * (quarter - 1) + 1);
  if (key == 0) return {};
  return {TPeriodKind::Quarter, key, provisional};
}

TPeriod YearPeriod(int year, bool provisional) {
  const TMonthKey key = MonthKeyOfYearMonth(year, 1);
  if (key == 0) return {};
  return {TPeriodKind::Year, key, provisional};
}

// The month 1..12 of a Dutch month name, full or short ("mrt", "sept"), in
// lower case, perhaps with a dot after a short name; 0 otherwise.
int MonthOfName(std::string_view name) {
  // The dot is taken off before the empty test, so a lone "." gives 0. Names must already be in
  // lower case; ReadPeriodLabel lower-cases before calling this.
  if (!name.empty() && name.back() == '.') name.remove_suffix(1);
  struct TName {
    std::string_view Full;
    std::string_view Short;
    std::string_view Other;
  };
  static constexpr std::array<TName, 12> kNames = {{
      {"januari", "jan", ""},
      {"februari", "feb", ""},
      {"maart", "mrt", "mar"},
      {"april", "apr", ""},
      {"mei", "mei", ""},
      {"juni", "jun", ""},
      {"juli", "jul", ""},
      {"augustus", "aug", ""},
      {"september", "sep", "sept"},
      {"oktober", "okt", "oct"},
      {"november", "nov", ""},
      {"december", "dec", ""},
  }};
  if (name.empty()) return 0;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i].Full || name == kNames[i].Short || name == kNames[i].Other)
      return static_cast<int>(i) + 1;
  return 0;
}

// The quarter 1..4 of "1e".."4e"; 0 otherwise.
int QuarterOfOrdinal(std::string_view text) {
  if (text.size() != 2 || text[1] != 'e' || text[0] < '1' || text[0] > '4') return 0;
  return text[0] - '0';
}

// "2021MM01", "2021KW01", "2021JJ00" without blanks and marks, any case.
TPeriod ReadBareCode(std::string_view code, bool provisional) {
  // Layout: the year in bytes 0..3, two kind letters in 4..5 and a two-digit number in 6..7.
  // "2021kw03" gives the quarter starting in July; "2021jj01" is Invalid because a year code must
  // end in 00.
  if (code.size() != 8) return {};
  const int year = YearOf(code.substr(0, 4));
  const int number = SmallNumber(code.substr(6, 2));
  if (year == 0 || number < 0) return {};
  const char a = Lower(code[4]);
  const char b = Lower(code[5]);
  if (a == 'm' && b == 'm') return (number >= 1 && number <= 12) ? MonthPeriod(year, number, provisional) : TPeriod{};
  if (a == 'k' && b == 'w') return QuarterPeriod(year, number, provisional);
  if (a == 'j' && b == 'j') return number == 0 ? YearPeriod(year, provisional) : TPeriod{};
  return {};
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  // Collection stops at five words. More than three never match, so the cap only limits the work
  // on long text.
  while (i < text.size() && words.size() <= 4) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

TPeriod ReadPeriodCode(std::string_view code) {
  std::string_view text = Trim(code);
  bool provisional = false;
  // Stars are accepted after a service code too: "2021MM01*" is a provisional January.
  if (!TakeProvisionalMark(text, provisional)) return {};
  return ReadBareCode(text, provisional);
}

TPeriod ReadPeriodLabel(std::string_view label) {
  std::string_view trimmed = Trim(label);
  bool provisional = false;
  // Labels over 40 bytes are refused before any copy is made. The length is checked after the
  // stars are taken off.
  if (!TakeProvisionalMark(trimmed, provisional) || trimmed.empty() || trimmed.size() > 40) return {};
  std::string lower(trimmed);
  for (char& c : lower) c = Lower(c);
  const std::string_view text(lower);

  if (const TPeriod code = ReadBareCode(text, provisional); code.Kind != TPeriodKind::Invalid) return code;

  // "2021-01" (also "2021-1").
  if (text.size() >= 6 && text.size() <= 7 && text[4] == '-') {
    const int year = YearOf(text.substr(0, 4));
    const int month = SmallNumber(text.substr(5));
    if (year == 0 || month < 1 || month > 12) return {};
    return MonthPeriod(year, month, provisional);
  }

  const std::vector<std::string_view> words = Words(text);
  // A single word can only be a year: "2021" gives a Year period keyed on its January.
  if (words.size() == 1) {
    const int year = YearOf(words[0]);
    return year == 0 ? TPeriod{} : YearPeriod(year, provisional);
  }
  if (words.size() == 2) {
    // "2021 januari" or "januari 2021".
    int year = YearOf(words[0]);
    int month = MonthOfName(words[1]);
    if (year == 0 || month == 0) {
      year = YearOf(words[1]);
      month = MonthOfName(words[0]);
    }
    if (year == 0 || month == 0) return {};
    return MonthPeriod(year, month, provisional);
  }
  if (words.size() == 3) {
    // "2021 1e kwartaal" or "1e kwartaal 2021".
    if (words[2] == "kwartaal") {
      const int year = YearOf(words[0]);
      const int quarter = QuarterOfOrdinal(words[1]);
      if (year != 0 && quarter != 0) return QuarterPeriod(year, quarter, provisional);
    }
    if (words[1] == "kwartaal") {
      const int year = YearOf(words[2]);
      const int quarter = QuarterOfOrdinal(words[0]);
      if (year != 0 && quarter != 0) return QuarterPeriod(year, quarter, provisional);
    }
  }
  return {};
}

std::string MonthCode(TMonthKey key) {
  if (!IsValidMonthKey(key)) return {};
  const int year = YearOfIndex(KeyYearIndex(key));
  const int month = KeyMonth(key);
  std::string code = std::to_string(year);
  code += '-';
  // The month is always written with two digits, so March 2021 becomes "2021-03".
  code += static_cast<char>('0' + month / 10);
  code += static_cast<char>('0' + month % 10);
  return code;
}

TMonthKey ReadMonthCode(std::string_view text) {
  text = Trim(text);
  // Only the exact seven-byte form is taken: "2021-1", which ReadPeriodLabel accepts, gives 0
  // here. The month's range is left to MonthKeyOfYearMonth.
  if (text.size() != 7 || text[4] != '-') return 0;
  const int year = YearOf(text.substr(0, 4));
  const std::string_view monthText = text.substr(5);
  if (year == 0 || !IsDigit(monthText[0]) || !IsDigit(monthText[1])) return 0;
  return MonthKeyOfYearMonth(year, SmallNumber(monthText));
}

double SeriesFigure(double value) { return RoundToCents(value); }

}  // namespace pc::series
