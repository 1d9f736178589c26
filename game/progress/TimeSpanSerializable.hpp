#pragma once
// A duration edited as days, hours, minutes and seconds (used by the reminder
// notifications). Each part may exceed its usual range; the sum is what counts:
// 0 days 25 hours is one day and one hour.
#include <chrono>
#include <cstdint>

namespace game {

class TimeSpanSerializable {
 public:
  constexpr TimeSpanSerializable() = default;
  constexpr TimeSpanSerializable(int days, int hours, int minutes, int seconds)
      : _days(days), _hours(hours), _minutes(minutes), _seconds(seconds) {}

  constexpr int Days() const { return _days; }
  constexpr int Hours() const { return _hours; }
  constexpr int Minutes() const { return _minutes; }
  constexpr int Seconds() const { return _seconds; }

  static constexpr TimeSpanSerializable Zero() { return {}; }

  // The whole duration (implicit, as the record stands for a duration).
  constexpr operator std::chrono::seconds() const {  // NOLINT(google-explicit-constructor)
    return std::chrono::seconds(std::int64_t{_days} * 86400 + std::int64_t{_hours} * 3600 +
                                std::int64_t{_minutes} * 60 + std::int64_t{_seconds});
  }

 private:
  int _days = 0;
  int _hours = 0;
  int _minutes = 0;
  int _seconds = 0;
};

}  // namespace game
