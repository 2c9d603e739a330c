/*
 * Byte-level string helpers shared by the program: digit grouping, tolerant integer reading, path
 * splitting, trimming, padding, replacing and filtering, ASCII-only case folding, quoting of user
 * input for messages, and Dutch texts for errno values. The functions take string views and return
 * new values without keeping any state. QuotedInput is the only one that calls another here, using
 * GroupDigits for its length suffix. Case folding touches only the bytes a..z, so no result
 * depends on the locale.
 */
#include "common/text_routines.h"

#include <cerrno>

#include <charconv>
#include <system_error>

namespace pc {

std::string GroupDigits(std::uint64_t value, char separator) {
  const std::string digits = std::to_string(value);
  std::string out;
  // Reserves one extra byte per three digits, which is at least as many separators as the loop
  // adds.
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before digit i when the number of digits from i to the end is a multiple of
    // three. For the 7 digits of "1234567", that happens at i = 1 and i = 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(separator);
    out.push_back(digits[i]);
  }
  return out;
}

std::int32_t ParseInteger(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c == ' ') continue;
    // Only digits, '-' and blanks get past this check. A single other byte, such as a tab or a
    // decimal comma, makes the whole result 0.
    if ((c < '0' || c > '9') && c != '-') return 0;
    compact.push_back(c);
  }
  if (compact.empty()) return 0;
  std::int32_t value = 0;
  const char* first = compact.data();
  const char* last = first + compact.size();
  auto [end, ec] = std::from_chars(first, last, value);
  // from_chars reports an out-of-range value and stops early at a misplaced '-', as in "1-2". Both
  // cases, like a lone "-" or any unread tail, give 0.
  if (ec != std::errc() || end != last) return 0;
  return value;
}

TPathParts SplitPath(std::string_view path) {
  TPathParts parts;
  // Both kinds of separator count, so Windows and POSIX paths split the same way. The dot search
  // below looks only at the part after the separator.
  const std::size_t slash = path.find_last_of("\\/");
  std::string_view rest = path;
  if (slash != std::string_view::npos) {
    parts.Folder = std::string(path.substr(0, slash + 1));
    rest = path.substr(slash + 1);
  }
  const std::size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) {
    parts.Name = std::string(rest);
  } else {
    parts.Name = std::string(rest.substr(0, dot));
    parts.Extension = std::string(rest.substr(dot));
  }
  return parts;
}

std::string FileBaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  // For "C:\data\proj.kvp" the name is "proj.kvp" and the result is "proj". The extension is not
  // checked, so "archive.zip" also loses its last four bytes.
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.size() <= 4) return std::string();
  return std::string(name.substr(0, name.size() - 4));
}

std::string StripLeading(std::string_view text, char c) {
  const std::size_t first = text.find_first_not_of(c);
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string StripTrailing(std::string_view text, char c) {
  const std::size_t last = text.find_last_not_of(c);
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string PadLeft(std::string_view text, std::size_t width, char fill) {
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), fill) + std::string(text);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string RemoveCharacters(std::string_view text, std::string_view set) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (set.find(c) == std::string_view::npos) out.push_back(c);
  }
  return out;
}

bool AllCharactersInSet(std::string_view text, std::string_view set) {
  for (char c : text) {
    // Only the text's letters are folded, so a lower-case letter in `set` never matches anything.
    // The set is expected in upper case.
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (set.find(upper) == std::string_view::npos) return false;
  }
  return true;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string CutText(std::string_view text, std::size_t maxLength) {
  return std::string(text.substr(0, maxLength));
}

std::string QuotedInput(std::string_view text, std::size_t maxLength) {
  const bool cut = text.size() > maxLength;
  // For a 45-byte text and maxLength 40, the first 40 bytes are kept and the suffix reports 45
  // tekens. A text of exactly 40 bytes is not cut.
  std::string quoted(text.substr(0, cut ? maxLength : text.size()));
  for (char& c : quoted)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  if (cut) quoted += "\x85 (" + GroupDigits(text.size(), ' ') + " tekens)";  // \x85: the ellipsis
  return quoted;
}

std::string SystemReasonText(int errorNumber) {
  switch (errorNumber) {
    case ENOENT: return "het bestand of de map bestaat niet";
    case EACCES:
    case EPERM: return "geen toegang";
    case ENOSPC: return "de schijf is vol";
    case EDQUOT: return "de schijfruimte van de gebruiker is op";
    case EROFS: return "de schijf is alleen te lezen";
    case EISDIR: return "het is een map";
    case ENOTDIR: return "een deel van het pad is geen map";
    case ENAMETOOLONG: return "de naam is te lang";
    case EFBIG: return "het bestand wordt te groot";
    case EIO: return "een lees- of schrijffout van de schijf";
    case EEXIST: return "het bestand bestaat al";
    case EBUSY:
    case ETXTBSY: return "het bestand is in gebruik";
    case EMFILE:
    case ENFILE: return "te veel open bestanden";
    case ENXIO:
    case ENODEV: return "het is geen gewoon bestand";
    case ELOOP: return "te veel symbolische koppelingen";
    case ENOMEM: return "te weinig geheugen";
    // Codes without a text of their own, 0 included, get this generic text carrying the number
    // itself.
    default: return "systeemfout " + std::to_string(errorNumber);
  }
}

}  // namespace pc
