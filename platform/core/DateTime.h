#pragma once
// A local calendar date and time, as the device reports it.
#include <compare>
#include <optional>
#include <string>

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;

  auto operator<=>(const DateTime&) const = default;

  // Fixed, locale-independent form: "YYYY-MM-DDTHH:MM:SS".
  std::string ToIso() const;
  static std::optional<DateTime> ParseIso(const std::string& text);
  // Days since 1970-01-01 of the date part (proleptic Gregorian).
  long DayNumber() const;
  DateTime PlusSeconds(long long seconds) const;
  static DateTime FromDayNumber(long days);
  // The system clock in the machine's time zone.
  static DateTime LocalNow();
};
