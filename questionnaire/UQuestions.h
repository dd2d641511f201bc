#pragma once

// The built-in question bank (Dutch): the statements, the names of the twenty
// gifts and two descriptions of each. Filled before any window exists and
// never changed; every element is the default of a lookup under its key.

#include <QString>

#include <array>

constexpr int GiftCount = 20;
constexpr int StatementsPerGift = 5;

// Statement k (1..5) of gift g (1..20) is QuestionTexts[5 * (g - 1) + (k - 1)].
extern const std::array<QString, GiftCount * StatementsPerGift> QuestionTexts;
// Indexed by g - 1.
extern const std::array<QString, GiftCount> GiftNames;
extern const std::array<QString, GiftCount> GiftDescriptions;
extern const std::array<QString, GiftCount> GiftFieldDescriptions;

// Keys in section Misc of a language file.
QString QuestionKey(int k, int g);     // "SQ%d_%0.2d": SQ1_01 .. SQ5_20
QString GiftNameKey(int g);            // "SGift%0.2d"
QString GiftDescriptionKey(int g);     // "SGiftHint%0.2d"
QString GiftFieldDescriptionKey(int g); // "SGiftHint%0.2d_1"
