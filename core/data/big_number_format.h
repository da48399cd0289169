// core/data/big_number_format.h: large amounts as "12,345" or "123 K", for the main menu and the result
// panel.
#pragma once

#include <string>

namespace game::BigNumberFormat {

// Up to 100,000: the rounded amount with "," between thousands. Above: divided by 1000 while above
// 100,000, then " " and the suffix of the zeros removed ("123 K", "1,000 K", "150 M"). Not finite: "0".
[[nodiscard]] std::string Format(double amount);
// The suffix for a count of zeros (3 "K", 6 "M", ... 66 "c"); "" for any other count.
[[nodiscard]] std::string SuffixFor(int zeros);

}  // namespace game::BigNumberFormat
