#pragma once
// The fixed table of the four characters, addressed everywhere by the character index (0 OSTREL,
// 1 SORYAL, 2 FERRIK, 3 HEMVAR), and a few small numeric helpers shared by the carousels and fades.
#include <array>
#include <string>
#include <string_view>

namespace fb {

class KEZUtility {
public:
    static constexpr int pgCount = 4;
    static constexpr std::array<std::string_view, pgCount> pgNames = {"OSTREL", "SORYAL", "FERRIK", "HEMVAR"};
    // The node at which a new campaign with the character begins.
    static constexpr std::array<std::string_view, pgCount> pgStartingNode = {"n0099", "n0098", "n0001",
                                                                             "n0134"};

    // An index outside 0..3 logs an error and gives "" (the table has no such character).
    static std::string GetPgNameByIndex(int pgIndex);
    static std::string GetPgStartingNode(int pgIndex);
    // The index of the name, ignoring case (the last match if several); -1 and an error line if none.
    static int GetPgIndexByName(std::string_view pgName);

    // number - floor(number / mod) * mod: the remainder takes the sign of `mod`, so stepping left from
    // the first item of a carousel wraps to the last (MathMod(-1, 4) == 3).
    static float MathMod(float number, float mod);
    static bool CloseEnoughForMe(float value1, float value2, float acceptableDifference);
};

}  // namespace fb
