/*
 * Converts dates to and from ISO text and day counts, and does its arithmetic on those counts.
 * PlusSeconds flattens the fields to seconds since 1970-01-01, adds, and splits the sum again
 * through FromDayNumber, so month ends and leap years need no special handling there. Only
 * LocalNow looks at the time zone; the sums ignore clock changes.
 */
#include "platform/core/DateTime.h"

#include <cstdio>
#include <ctime>

namespace {
// Howard Hinnant's civil-date algorithms: exact for every Gregorian date.
long DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March 1 gives day 0 and January 1 gives (153 * 10 + 2) / 5 = 306, the days from March to
  // December.
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}
}  // namespace

std::string DateTime::ToIso() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
  DateTime t;
  int consumed = 0;
  // %n is not counted among the 6 results. It rejects trailing text: with a final "Z", 19
  // characters are consumed out of 20.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &consumed) != 6 ||
      consumed != static_cast<int>(text.size()))
    return std::nullopt;
  // The month must be checked before DaysInMonth uses it as a table index.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour < 0 ||
      t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
    return std::nullopt;
  return t;
}

long DateTime::DayNumber() const { return DaysFromCivil(year, month, day); }

DateTime DateTime::FromDayNumber(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  DateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(static_cast<long>(yoe) + era * 400 + (t.month <= 2));
  return t;
}

DateTime DateTime::PlusSeconds(long long seconds) const {
  long long total = static_cast<long long>(DayNumber()) * 86400 + hour * 3600 + minute * 60 + second + seconds;
  // Rounds down for times before 1970: a total of -1 gives day -1 and rest 86399, which is
  // 23:59:59.
  long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
  long long rest = total - days * 86400;
  DateTime t = FromDayNumber(static_cast<long>(days));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

DateTime DateTime::LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
